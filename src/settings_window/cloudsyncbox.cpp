/*
 * Builds the Cloud Sync panel and drives its two transfers through a CloudSync that the panel
 * creates as its own child. Each click goes through run, which counts the transfer in m_running,
 * shows a line saying what is under way, and hands the CloudSync a callback that lowers the count
 * and then replaces the line with how the transfer ended. refresh runs once at construction and
 * again on each sessionChanged from the AuthManager; it enables or dims the buttons by whether
 * there is a session. An upload refused because values here could not be read says why and asks;
 * agreeing runs upload again with the transfer that goes ahead anyway.
 */
#include "cloudsyncbox.h"

#include "account/authmanager.h"
#include "account/gui/uploadconfirmation.h"
#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The upload's ending as a status line. nothingStored gives an empty text, which showStatus turns
// into a hidden line; upload answers unreadableHere itself before it would get here.
QString uploadText(CloudSync::Outcome outcome)
{
    switch (outcome) {
    case CloudSync::Outcome::succeeded: return QStringLiteral("Settings saved to the cloud.");
    case CloudSync::Outcome::failed:
        return QStringLiteral("Could not save to the cloud. Check the connection and try again.");
    case CloudSync::Outcome::notSignedIn: return QStringLiteral("Sign in to sync settings.");
    case CloudSync::Outcome::nothingStored:
    case CloudSync::Outcome::unreadableHere: break;
    }
    return {};
}

// The download's ending as a status line; unreadableHere gives an empty text, so the line is
// hidden.
QString downloadText(CloudSync::Outcome outcome)
{
    switch (outcome) {
    case CloudSync::Outcome::succeeded: return QStringLiteral("Settings loaded from the cloud.");
    case CloudSync::Outcome::nothingStored: return QStringLiteral("No settings are stored in the cloud yet.");
    case CloudSync::Outcome::failed:
        return QStringLiteral("Could not load from the cloud; the settings here are unchanged.");
    case CloudSync::Outcome::notSignedIn: return QStringLiteral("Sign in to sync settings.");
    case CloudSync::Outcome::unreadableHere: break;
    }
    return {};
}

} // namespace

// Every widget, the CloudSync and the opacity effect are children of the panel, so Qt deletes them
// with it.
CloudSyncBox::CloudSyncBox(SettingsManager &settings, AuthManager &auth, QWidget *parent)
    : RoundedPanel(12, parent),
      m_auth(auth),
      m_sync(new CloudSync(settings, auth, this)),
      m_symbol(new QLabel(this)),
      m_title(new QLabel(QStringLiteral("Cloud Sync"), this)),
      m_signInRequired(new QLabel(QStringLiteral("Sign in required"), this)),
      m_caption(new QLabel(QStringLiteral("Sync settings across devices."), this)),
      m_download(new QPushButton(QStringLiteral("Sync from Cloud"), this)),
      m_upload(new QPushButton(QStringLiteral("Sync to Cloud"), this)),
      m_buttons(new QWidget(this)),
      m_dim(new QGraphicsOpacityEffect(this)),
      m_status(new QLabel(this))
{
    m_title->setFont(TextStyles::font(TextStyles::Style::headline));
    // Statuses name the stored keys that could not be read.
    m_status->setTextFormat(Qt::PlainText);
    m_signInRequired->setFont(TextStyles::font(TextStyles::Style::smallestCaption));
    m_caption->setFont(TextStyles::font(TextStyles::Style::caption));
    m_status->setFont(TextStyles::font(TextStyles::Style::caption));
    m_status->setWordWrap(true);
    // The status line stays hidden until a transfer first shows text in it.
    m_status->hide();
    // The same 16 by 16 that applyTheme draws the cloud pixmap at.
    m_symbol->setFixedSize(16, 16);

    auto *heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(m_symbol);
    heading->addWidget(m_title);
    // The stretch pushes "Sign in required" to the right end of the heading.
    heading->addStretch();
    heading->addWidget(m_signInRequired);

    // Both buttons sit in one widget, so a single setEnabled and a single opacity effect in
    // refresh cover the pair.
    auto *buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    for (QPushButton *button : {m_download, m_upload}) {
        button->setFont(TextStyles::font(TextStyles::Style::body));
        button->setFocusPolicy(Qt::TabFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(QSize(16, 16));
        // A stretch of 1 each splits the row into equal halves.
        buttons->addWidget(button, 1);
    }
    // Half opacity; refresh turns the effect on only while there is no session, so the resting
    // buttons look faded.
    m_dim->setOpacity(0.5);
    m_buttons->setGraphicsEffect(m_dim);

    content()->setSpacing(12);
    content()->addLayout(heading);
    content()->addWidget(m_caption);
    content()->addWidget(m_buttons);
    content()->addWidget(m_status);

    connect(m_download, &QPushButton::clicked, this, [this] {
        run(&CloudSync::loadSettingsFromCloud, QStringLiteral("Loading settings from the cloud…"),
            [this](CloudSync::Outcome outcome) { showStatus(downloadText(outcome)); });
    });
    // The upload goes through upload rather than straight through run, so that it can ask before
    // going ahead.
    connect(m_upload, &QPushButton::clicked, this, [this] { upload(&CloudSync::saveSettingsToCloud); });
    connect(&m_auth, &AuthManager::sessionChanged, this, &CloudSyncBox::refresh);
    // Sets the starting state; after this only sessionChanged calls it.
    refresh();
}

void CloudSyncBox::refresh()
{
    // Any session counts here, with or without an address.
    const bool signedIn = m_auth.session().has_value();
    m_signInRequired->setVisible(!signedIn);
    m_buttons->setEnabled(signedIn);
    m_dim->setEnabled(!signedIn);
    // A line is hidden only when no transfer is waiting: signed out during an upload, m_running is
    // 1, so "Saving settings to the cloud…" stays until the callback shows how it ended.
    if (!signedIn && m_running == 0)
        m_status->hide();
}

void CloudSyncBox::run(Transfer transfer, const QString &underWay, const CloudSync::Callback &ended)
{
    // Counted before the transfer starts, so a sessionChanged that arrives while it runs keeps the
    // line.
    ++m_running;
    showStatus(underWay);
    (m_sync->*transfer)([this, ended](CloudSync::Outcome outcome) {
        // Lowered before `ended` runs, so inside `ended` the count holds only the other transfers.
        --m_running;
        ended(outcome);
    });
}

void CloudSyncBox::upload(Transfer transfer)
{
    run(transfer, QStringLiteral("Saving settings to the cloud…"), [this](CloudSync::Outcome outcome) {
        // Every other ending just gets its text.
        if (outcome != CloudSync::Outcome::unreadableHere)
            return showStatus(uploadText(outcome));
        // Refused, and said so here, until the user chooses otherwise.
        const QStringList keys = m_sync->unreadableSettingsKeys();
        // The line says which stored keys could not be read, by CloudSync's own wording.
        showStatus(QStringLiteral("Not uploaded: ") + CloudSync::unreadableReason(keys));
        // Agreeing runs upload again with saveSettingsToCloudAnyway; its ending comes back through
        // this same callback.
        askToUploadAnyway(this, keys, [this] { upload(&CloudSync::saveSettingsToCloudAnyway); });
    });
}

void CloudSyncBox::showStatus(const QString &text)
{
    m_status->setText(text);
    // Empty text hides the line instead of leaving a blank row.
    m_status->setVisible(!text.isEmpty());
}

void CloudSyncBox::applyTheme(const ThemeColors &colors)
{
    setLook(outlinedBox(colors));
    // The device pixel ratio keeps the pixmap sharp on high-density screens.
    m_symbol->setPixmap(Icons::pixmap(QStringLiteral("cloud"), colors.accentInk, QSize(16, 16), devicePixelRatioF()));
    applyStyleSheet(m_title, textColorRule(colors.text));
    for (QLabel *quiet : {m_signInRequired, m_caption, m_status})
        applyStyleSheet(quiet, textColorRule(colors.secondaryText));
    // The button's fill is the text color at 10% alpha, and 18% while pressed, so it suits light
    // and dark themes alike.
    QColor wash = colors.text;
    wash.setAlphaF(0.1);
    QColor pressed = colors.text;
    pressed.setAlphaF(0.18);
    // HexArgb keeps the alpha in the sheet; the plain name() used for the text and focus colors
    // drops it.
    const QString sheet = QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 6px;"
                                         " padding: 8px 0; }"
                                         "QPushButton:pressed { background: %3; }"
                                         "QPushButton:focus { border: 2px solid %4; }")
                              .arg(colors.text.name(), wash.name(QColor::HexArgb), pressed.name(QColor::HexArgb),
                                   colors.accent.name());
    applyStyleSheet(m_download, sheet);
    applyStyleSheet(m_upload, sheet);
    // The icons take the text color, like the buttons' labels.
    m_download->setIcon(Icons::icon(QStringLiteral("cloud-arrow-down"), colors.text, QSize(16, 16)));
    m_upload->setIcon(Icons::icon(QStringLiteral("cloud-arrow-up"), colors.text, QSize(16, 16)));
}
