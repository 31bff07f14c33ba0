/*
 * Builds the sign-in form and drives it: two fields, a main button that signs in or signs up by
 * mode, a guest button, a mode link and a reset link. Submitting calls AuthManager's signIn or
 * signUp and shows a spinner over the blanked button until the answer comes, with failures as red
 * text below the fields. Typed text is stripped of non-ASCII characters as it is edited. Theme
 * colours are reapplied whenever the palette changes.
 */
#include "loginview.h"

#include "account/authmanager.h"
#include "busyindicator.h"
#include "desktop/desktopservices.h"
#include "platform/applinks.h"
#include "style/icons.h"
#include "style/linkbutton.h"
#include "style/textstyles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// HexArgb keeps the alpha, so the 35% dimmed accent reaches the style sheet as #AARRGGBB.
QString colorName(const QColor &color) { return color.name(QColor::HexArgb); }

} // namespace

LoginView::LoginView(AuthManager &auth, DesktopServices &desktop, QWidget *parent)
    : QWidget(parent),
      m_auth(auth),
      m_desktop(desktop),
      m_title(new QLabel(this)),
      m_email(new QLineEdit(this)),
      m_password(new QLineEdit(this)),
      m_reset(linkButton(QStringLiteral("Forgot Password?"), TextStyles::font(TextStyles::Style::caption), this)),
      m_message(new QLabel(this)),
      m_main(new QPushButton(this)),
      m_busy(new BusyIndicator(m_main)),
      m_guest(new QPushButton(QStringLiteral("Continue as Guest"), this)),
      m_mode(linkButton(QString(), TextStyles::font(TextStyles::Style::caption), this))
{
    QFont titleFont = TextStyles::font(TextStyles::Style::title);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    m_email->setPlaceholderText(QStringLiteral("Email"));
    m_email->setAccessibleName(QStringLiteral("Email"));
    m_password->setPlaceholderText(QStringLiteral("Password"));
    m_password->setAccessibleName(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_message->setWordWrap(true);
    // The service's own words: shown as written.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setFont(TextStyles::font(TextStyles::Style::caption));
    m_message->setStyleSheet(QStringLiteral("color: #FF3B30;"));
    m_message->hide();
    m_main->setDefault(true);
    m_main->setMinimumHeight(30);
    m_busy->hide();
    m_guest->setFont(TextStyles::font(TextStyles::Style::headline));
    m_guest->setMinimumHeight(40);

    auto *resetRow = new QHBoxLayout;
    resetRow->addStretch();
    resetRow->addWidget(m_reset);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    auto *info = new QVBoxLayout;
    info->setContentsMargins(0, 4, 0, 0);
    info->setSpacing(6);
    auto *optional = new QLabel(QStringLiteral("Login is optional"), this);
    QFont optionalFont = TextStyles::font(TextStyles::Style::caption);
    optionalFont.setBold(true);
    optional->setFont(optionalFont);
    optional->setForegroundRole(QPalette::PlaceholderText);
    info->addWidget(optional);
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(4, 0, 0, 0);
    rows->setSpacing(2);
    for (const auto &[icon, text] :
         {std::pair{QStringLiteral("arrow-repeat"), QStringLiteral("Sync status across devices")},
          std::pair{QStringLiteral("cloud-fill"), QStringLiteral("Backup user settings")}}) {
        auto *line = new QHBoxLayout;
        line->setSpacing(6);
        auto *symbol = new QLabel(this);
        auto *label = new QLabel(text, this);
        label->setFont(TextStyles::font(TextStyles::Style::smallestCaption));
        label->setForegroundRole(QPalette::PlaceholderText);
        line->addWidget(symbol, 0, Qt::AlignTop);
        line->addWidget(label, 1);
        rows->addLayout(line);
        // The label is kept with its icon name because applyPalette draws the pixmap later, in the
        // current secondary colour.
        m_infoSymbols.append({symbol, icon});
    }
    info->addLayout(rows);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(40, 30, 40, 30);
    column->setSpacing(24);
    column->addStretch();
    column->addWidget(m_title);
    // The fields, the reset row and the message sit closer than the sections.
    auto *fields = new QVBoxLayout;
    fields->setSpacing(10);
    fields->addWidget(m_email);
    fields->addWidget(m_password);
    fields->addLayout(resetRow);
    fields->addWidget(m_message);
    column->addLayout(fields);
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_main);
    buttons->addWidget(m_guest);
    buttons->addWidget(m_mode, 0, Qt::AlignHCenter);
    column->addLayout(buttons);
    column->addWidget(divider);
    column->addLayout(info);
    column->addStretch();

    // textEdited fires only for typing, not for setText, so filterField's own setText does not
    // call it again. textChanged below fires for both and keeps the button state current.
    connect(m_email, &QLineEdit::textEdited, this, [this] { filterField(m_email); });
    connect(m_password, &QLineEdit::textEdited, this, [this] { filterField(m_password); });
    connect(m_email, &QLineEdit::textChanged, this, &LoginView::updateMainButton);
    connect(m_password, &QLineEdit::textChanged, this, &LoginView::updateMainButton);
    connect(m_email, &QLineEdit::returnPressed, this, &LoginView::submit);
    connect(m_password, &QLineEdit::returnPressed, this, &LoginView::submit);
    connect(m_main, &QPushButton::clicked, this, &LoginView::submit);
    connect(m_guest, &QPushButton::clicked, this, [this] { m_auth.enableGuestMode(); });
    connect(m_mode, &QPushButton::clicked, this, [this] { setSignUp(!m_signUp); });
    connect(m_reset, &QPushButton::clicked, this, [this] {
        const QUrl reset = AppLinks::configured().passwordReset;
        // An invalid or empty link means none is configured, and the click does nothing.
        if (reset.isValid() && !reset.isEmpty())
            m_desktop.openUrl(reset);
    });
    // Sets the title, link texts and button label, then the colours, before the view is first
    // shown.
    setSignUp(false);
    applyPalette();
}

void LoginView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The flag stops a PaletteChange raised while applyPalette is running from starting it again.
    if (event->type() == QEvent::PaletteChange && !m_applyingPalette)
        applyPalette();
}

void LoginView::applyPalette()
{
    // Colours from the window's palette, which carries the theme: the
    // secondary text for the quiet parts, the accent for the main button.
    m_applyingPalette = true;
    const QPalette p = palette();
    const QColor secondary = p.color(QPalette::PlaceholderText);
    for (const auto &[symbol, icon] : std::as_const(m_infoSymbols))
        symbol->setPixmap(Icons::pixmap(icon, secondary, QSize(11, 11), devicePixelRatioF()));
    setLinkColor(m_reset, secondary);
    setLinkColor(m_mode, secondary);
    // The disabled background is the accent at 35% opacity.
    QColor dimmed = p.color(QPalette::Highlight);
    dimmed.setAlphaF(0.35);
    m_main->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 6px;"
                                         " padding: 6px; font-weight: 600; }"
                                         "QPushButton:disabled { background: %3; }"
                                         "QPushButton:focus { border: 2px solid %1; }")
                              .arg(colorName(p.color(QPalette::HighlightedText)),
                                   colorName(p.color(QPalette::Highlight)), colorName(dimmed)));
    // The spinner takes the button's text colour, since it stands where the label was.
    m_busy->setColor(p.color(QPalette::HighlightedText));
    m_applyingPalette = false;
}

// Keeps only UTF-16 units below 128, so "café1" becomes "caf1". A character outside the Basic
// Multilingual Plane is two surrogate units, both at least 0xD800, so both go.
QString LoginView::asciiOnly(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 128)
            kept += c;
    }
    return kept;
}

QString LoginView::title() const { return m_title->text(); }

QString LoginView::message() const { return m_message->text(); }

void LoginView::setSignUp(bool signUp)
{
    m_signUp = signUp;
    m_title->setText(signUp ? QStringLiteral("Create Account") : QStringLiteral("Sign In"));
    m_reset->setVisible(!signUp);
    m_mode->setText(signUp ? QStringLiteral("Already have an account? Sign In")
                           : QStringLiteral("Don't have an account? Sign Up"));
    updateMainButton();
}

void LoginView::submit()
{
    // Empty fields return quietly: the button is disabled then, but Enter in a field still reaches
    // here.
    if (m_email->text().isEmpty() || m_password->text().isEmpty())
        return;
    setLoading(true);
    setMessage(QString());
    // The view may be destroyed before the service answers, and the QPointer then turns each
    // callback into a no-op.
    const QPointer<LoginView> self(this);
    const auto failed = [self](const BackendError &error) {
        if (!self)
            return;
        // AuthManager's own error message, when it has one, wins over the service's text.
        self->setMessage(self->m_auth.errorMessage().value_or(error.readableText()));
    };
    if (m_signUp) {
        m_auth.signUp(m_email->text(), m_password->text(), [self, failed](const Result<Done> &result) {
            if (!self)
                return;
            if (result.ok()) {
                // The fields are kept and the mode switches back to sign-in, so the same e-mail
                // and password can sign in after confirmation. The message is set after, since
                // setSignUp leaves it alone.
                self->setSignUp(false);
                self->setMessage(QStringLiteral("Check your email for confirmation link."));
            } else {
                failed(result.error());
            }
            self->setLoading(false);
        });
        return;
    }
    m_auth.signIn(m_email->text(), m_password->text(), [self, failed](const Result<Done> &result) {
        if (!self)
            return;
        // On success only the spinner is cleared; this view shows no message.
        if (!result.ok())
            failed(result.error());
        self->setLoading(false);
    });
}

void LoginView::setLoading(bool loading)
{
    m_loading = loading;
    m_busy->setVisible(loading);
    // The spinner is centred from the button's current size on each call, so a 16×16 spinner in a
    // button exactly 30 high sits at y = 7.
    m_busy->move((m_main->width() - m_busy->width()) / 2, (m_main->height() - m_busy->height()) / 2);
    updateMainButton();
}

void LoginView::setMessage(const QString &message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

void LoginView::updateMainButton()
{
    // While a request runs the spinner stands in for the label.
    m_main->setText(m_loading ? QString() : m_signUp ? QStringLiteral("Sign Up") : QStringLiteral("Sign In"));
    // The accessible name keeps the action while the visible text is blank during loading.
    m_main->setAccessibleName(m_signUp ? QStringLiteral("Sign Up") : QStringLiteral("Sign In"));
    // The button is enabled only when no request runs and both fields hold text.
    m_main->setEnabled(!m_loading && !m_email->text().isEmpty() && !m_password->text().isEmpty());
}

void LoginView::filterField(QLineEdit *field)
{
    const QString text = field->text();
    const QString kept = asciiOnly(text);
    if (kept == text)
        return;
    // Counts the characters kept before the cursor so it stays after the same text: "aéb" with the
    // cursor at 2 gives asciiOnly("aé") = "a", so the text becomes "ab" with the cursor at 1.
    const int cursor = asciiOnly(text.left(field->cursorPosition())).size();
    field->setText(kept);
    field->setCursorPosition(cursor);
}
