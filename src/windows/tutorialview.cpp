/*
 * Builds the onboarding dialog as one column: a header, a setup box holding the screen-capture
 * permission row, a two-column grid of feature cells, and a footer button that accepts the dialog.
 * While the dialog is shown, a timer calls recheck every recheckMs. recheck changes m_granted only
 * when the desktop's answer changes, and that flag drives the permission row, the box's painted
 * edge, and the button's text and colours. Theme changes reach applyTheme through ThemeFollower,
 * which restyles the labels, the divider, the row and the cells. Every way of closing passes
 * through done, which records that the tutorial was seen.
 */
#include "tutorialview.h"

#include "desktop/desktopservices.h"
#include "desktop/screencaptureadvice.h"
#include "featurecell.h"
#include "permissionrow.h"
#include "settings/settingsmanager.h"
#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themefollower.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct Feature {
    const char *icon;
    const char *title;
    const char *description;
};

constexpr Feature featureList[] = {
    {"eyedropper", "Smart Pick", "Pick any color from your screen."},
    {"circle-half", "Contrast Checker", "Ensure text readability (WCAG)."},
    {"palette-fill", "My Palette", "Save and manage your colors."},
    {"stars", "Smart Palettes", "Generate harmonies instantly."},
    {"copy", "Auto Copy", "Click to copy Hex or RGB codes."},
    {"window", "Always on Top", "Keep window floating above apps."},
    {"keyboard-fill", "Custom Shortcuts", "Work faster with hotkeys."},
    {"brush-fill", "Various Themes", "Modern & beautiful themes."},
};

// Both edge colours carry alpha 77 of 255, so whichever edge is drawn shows at about 30% opacity
// over the window.
const QColor grantedEdge(0x34, 0xC7, 0x59, 77);
const QColor missingEdge(0xFF, 0x95, 0x00, 77);

} // namespace

TutorialView::TutorialView(SettingsManager &settings, DesktopServices &desktop, QWidget *parent)
    : QDialog(parent),
      m_settings(settings),
      m_desktop(desktop),
      m_timer(new QTimer(this)),
      m_title(new QLabel(QStringLiteral("Welcome to Tintora"), this)),
      m_subtitle(new QLabel(QStringLiteral("The ultimate color picker for pros"), this)),
      m_setupBox(new QWidget(this)),
      m_divider(new QWidget(this)),
      m_permission(new PermissionRow(ScreenCaptureAdvice::title(desktop.picksThroughPortal()),
                                     ScreenCaptureAdvice::description(desktop.picksThroughPortal(), false))),
      m_final(new QPushButton(this))
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Welcome to Tintora"));
    setFixedSize(550, 700);

    auto *icon = new QLabel(this);
    icon->setPixmap(Icons::appIcon(QSize(48, 48), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    m_title->setFont(TextStyles::system(22, QFont::Bold));
    m_title->setAlignment(Qt::AlignCenter);
    m_subtitle->setFont(TextStyles::font(TextStyles::Style::subheadline));
    m_subtitle->setAlignment(Qt::AlignCenter);
    auto *header = new QVBoxLayout;
    header->setContentsMargins(0, 24, 0, 16);
    header->setSpacing(6);
    header->addWidget(icon);
    header->addWidget(m_title);
    header->addWidget(m_subtitle);

    // Every heading made here is collected in m_headings so that applyTheme can recolour it later.
    const auto heading = [this](const QString &text) {
        auto *label = new QLabel(text, this);
        label->setFont(TextStyles::font(TextStyles::Style::headline));
        label->setContentsMargins(4, 0, 4, 0);
        m_headings << label;
        return label;
    };
    auto *box = new QVBoxLayout(m_setupBox);
    box->setContentsMargins(12, 12, 12, 12);
    box->addWidget(m_permission);
    auto *setup = new QVBoxLayout;
    setup->setSpacing(10);
    setup->addWidget(heading(QStringLiteral("Complete Setup")));
    setup->addWidget(m_setupBox);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    int index = 0;
    for (const Feature &feature : featureList) {
        auto *cell = new FeatureCell(QString::fromLatin1(feature.icon), QString::fromLatin1(feature.title),
                                     QString::fromLatin1(feature.description), this);
        // Fills row by row, two per row: index 5 lands at row 2, column 1, and the eight entries
        // take four rows.
        grid->addWidget(cell, index / 2, index % 2);
        m_features << cell;
        ++index;
    }
    auto *features = new QVBoxLayout;
    features->setSpacing(10);
    features->addWidget(heading(QStringLiteral("Key Features")));
    features->addLayout(grid);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(24, 0, 24, 10);
    body->setSpacing(16);
    body->addLayout(setup);
    body->addLayout(features);

    m_divider->setFixedHeight(1);
    m_final->setFont(TextStyles::font(TextStyles::Style::headline));
    m_final->setCursor(Qt::PointingHandCursor);
    m_final->setDefault(true);
    auto *footer = new QVBoxLayout;
    footer->setContentsMargins(24, 0, 24, 24);
    footer->setSpacing(12);
    footer->addWidget(m_divider);
    footer->addWidget(m_final);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addLayout(body);
    // The stretch takes the spare height of the fixed 700-pixel dialog, which keeps the footer at
    // the bottom.
    column->addStretch();
    column->addLayout(footer);

    // The timer is only configured here; showEvent starts it and hideEvent stops it, so no polling
    // runs while the dialog is hidden.
    m_timer->setInterval(recheckMs);
    connect(m_timer, &QTimer::timeout, this, &TutorialView::recheck);
    connect(m_final, &QPushButton::clicked, this, &QDialog::accept);
    // Styles the button for the initial not-granted state before any theme change or recheck
    // arrives.
    updateFinalButton();
    ThemeFollower::follow(this, m_settings, [this](const ThemeColors &colors) { applyTheme(colors); });
}

void TutorialView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Checks at once so the state is current when the dialog appears, rather than a full interval
    // later.
    recheck();
    m_timer->start();
}

void TutorialView::done(int result)
{
    // However the sheet is closed (its button, Escape, the title bar), the
    // user has seen it.
    m_settings.setHasSeenTutorial(true);
    // The flag is saved before the base class closes the dialog and reports its result.
    QDialog::done(result);
}

void TutorialView::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    m_timer->stop();
}

QColor TutorialView::setupBoxFill() const
{
    QColor fill = palette().color(QPalette::Base);
    fill.setAlphaF(0.5);
    return fill;
}

void TutorialView::paintEvent(QPaintEvent *)
{
    // The setup box's edge tells the permission's state at a glance.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // m_setupBox is a direct child, so its geometry is already in this widget's coordinates. The
    // half-pixel inset puts the 1-pixel pen on pixel centres, so the edge stays sharp and inside
    // the box.
    const QRectF box = QRectF(m_setupBox->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_granted ? grantedEdge : missingEdge, 1));
    painter.setBrush(setupBoxFill());
    painter.drawRoundedRect(box, 12, 12);
}

void TutorialView::recheck()
{
    const bool granted = m_desktop.canCaptureScreen();
    // Returns early when nothing changed, so the once-a-second poll does not restyle or repaint
    // the dialog.
    if (granted == m_granted)
        return;
    m_granted = granted;
    m_permission->setGranted(granted);
    m_permission->setDescription(ScreenCaptureAdvice::description(m_desktop.picksThroughPortal(), granted));
    updateFinalButton();
    // Schedules a repaint so paintEvent draws the box edge in the colour for the new state.
    update();
}

void TutorialView::applyTheme(const ThemeColors &colors)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colors.mainBackground);
    setPalette(p);
    // Without auto-fill, the Window colour set above would not be painted behind the children.
    setAutoFillBackground(true);
    for (QLabel *label : std::as_const(m_headings))
        label->setStyleSheet(textColorRule(colors.text));
    m_title->setStyleSheet(textColorRule(colors.text));
    m_subtitle->setStyleSheet(textColorRule(colors.secondaryText));
    QColor rule = colors.secondaryText;
    rule.setAlphaF(0.25);
    // HexArgb keeps the 0.25 alpha in the stylesheet; the default name() would drop it and draw a
    // solid line.
    m_divider->setStyleSheet(QStringLiteral("background: %1;").arg(rule.name(QColor::HexArgb)));
    m_permission->applyTheme(colors);
    for (FeatureCell *cell : std::as_const(m_features))
        cell->applyTheme(colors);
    // The button's colours come from the theme stored in the settings, which updateFinalButton
    // reads itself.
    updateFinalButton();
}

void TutorialView::updateFinalButton()
{
    // "Get Started" on the accent once picking can work; "Got it" on grey
    // while it cannot.
    const ThemeColors colors = ThemeColors::of(m_settings.appTheme());
    m_final->setText(m_granted ? QStringLiteral("Get Started") : QStringLiteral("Got it"));
    QColor grey = colors.secondaryText;
    // The grey background is the secondary text colour at 20% alpha, written with HexArgb so the
    // alpha survives. The accent and text colours are written as opaque #RRGGBB.
    grey.setAlphaF(0.2);
    applyStyleSheet(m_final,
                    QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 10px;"
                                   " padding: 8px; font-weight: bold; }"
                                   "QPushButton:focus { border: 2px solid palette(highlight); }")
                        .arg(m_granted ? colors.onAccent.name() : colors.text.name(),
                             m_granted ? colors.accent.name() : grey.name(QColor::HexArgb)));
}
