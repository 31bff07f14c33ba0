/*
 * Builds the tray icon's context menu at construction and redraws the icon whenever the foreground
 * colour, the icon style or the desktop's light or dark changes. The QSystemTrayIcon itself is
 * created only when the desktop services call back, so m_tray stays null until then, and
 * updateIcon and placePanel both cope with that. A click or double click toggles a panel that
 * m_panel builds from createPanel. The panel's view forwards its requests as this controller's
 * signals, hiding the panel first. Each time the panel opens, it is placed beside the icon, or
 * beside the cursor when the tray gives no geometry, and kept inside the screen's free area.
 */
#include "trayiconcontroller.h"

#include "desktop/desktopservices.h"
#include "main/trayview.h"
#include "picking/colorpickerlogic.h"
#include "settings/settingsmanager.h"
#include "style/icons.h"
#include "style/themecolors.h"
#include "themecontroller.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QSystemTrayIcon>

namespace {

// The foreground as a rounded tile, edged so it shows on any panel colour.
QIcon colorTile(const ColorValue &color)
{
    // Holds one pixmap per size so the tray can take the one that fits its panel. For side 32:
    // inset 4, a 24×24 tile at (4,4), corner radius 6.4 and an outline pen 2 wide.
    QIcon icon;
    for (int side : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal inset = side / 8.0;
        QPainterPath tile;
        tile.addRoundedRect(QRectF(inset, inset, side - 2 * inset, side - 2 * inset), side / 5.0, side / 5.0);
        painter.fillPath(tile, toQColor(color));
        // A light colour gets a translucent dark outline and a dark colour a translucent light
        // one, so the tile stands apart from the panel behind it in either case.
        painter.setPen(QPen(color.isLight() ? QColor(0, 0, 0, 90) : QColor(255, 255, 255, 140), side / 16.0));
        painter.drawPath(tile);
        // Painting is ended before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

// m_menu is created without a parent and deleted in the destructor. m_panel is only given the
// factory here; the panel is built by createPanel.
TrayIconController::TrayIconController(SettingsManager &settings, ColorPickerLogic &logic, DesktopServices &desktop,
                                       const ThemeController &theme, QObject *parent)
    : QObject(parent),
      m_settings(settings),
      m_logic(logic),
      m_desktop(desktop),
      m_theme(theme),
      m_menu(new QMenu),
      m_panel([this] { return createPanel(); })
{
    // Each action only emits this controller's own signal, so whoever connects to the signals
    // decides what the command does.
    m_menu->addAction(QStringLiteral("Show Window"), this, &TrayIconController::showWindowRequested);
    m_menu->addAction(QStringLiteral("Settings"), this, &TrayIconController::settingsRequested);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("About Tintora"), this, &TrayIconController::aboutRequested);
    m_menu->addAction(QStringLiteral("Tintora Help"), this, &TrayIconController::helpRequested);
    m_menu->addAction(QStringLiteral("Check for Updates..."), this, &TrayIconController::checkForUpdatesRequested);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Quit"), this, &TrayIconController::quitRequested);

    // updateIcon returns at once while m_tray is null, so changes that arrive before the tray
    // exists are dropped. createIcon draws the current state itself.
    connect(&m_logic, &ColorPickerLogic::foregroundHexChanged, this, &TrayIconController::updateIcon);
    connect(&m_settings, &SettingsManager::trayIconStyleChanged, this, &TrayIconController::updateIcon);
    connect(&m_theme, &ThemeController::desktopAppearanceChanged, this, &TrayIconController::updateIcon);
    // On Wayland not before a panel shows it, or it would never reach one.
    m_desktop.whenTrayCanShowIcon(this, [this] { createIcon(); });
}

void TrayIconController::createIcon()
{
    // The icon is parented to the controller and dies with it. The menu is owned separately and
    // deleted by the destructor.
    m_tray = new QSystemTrayIcon(this);
    m_tray->setContextMenu(m_menu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Two quick clicks are two toggles, not one lost click.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            togglePanel();
    });
    // The icon and tool tip are set before show(), so the first icon shown already carries the
    // current colour or glyph.
    updateIcon();
    m_tray->show();
}

// m_menu has no QObject parent, so nothing else deletes it.
TrayIconController::~TrayIconController() { delete m_menu; }

bool TrayIconController::showsHex() const { return m_settings.trayIconStyle() == TrayIconStyle::hex; }

QString TrayIconController::hexLabel() const
{
    // An empty foreground gives the fixed "#FFFFFF". Any other text gets exactly one leading "#"
    // through hexText.
    const QString hex = m_logic.foregroundHex();
    if (hex.isEmpty())
        return QStringLiteral("#FFFFFF");
    return hexText(hex, LeadingHash::with);
}

void TrayIconController::updateIcon()
{
    if (!m_tray)
        return;
    if (showsHex()) {
        // The tile is built from the same label text as the tool tip, so an empty foreground gives
        // a white tile next to "#FFFFFF".
        m_tray->setIcon(colorTile(ColorValue::fromHexOrBlack(hexLabel())));
        m_tray->setToolTip(hexLabel());
    } else {
        // Drawn on the desktop's panel, not in a window of ours: in the
        // desktop's light or dark, whatever theme Tintora's windows wear.
        const QColor ink = m_theme.desktopIsDark() ? QColor(0xF8, 0xF9, 0xFA) : QColor(0x21, 0x25, 0x29);
        // The same eyedropper glyph is used in either case, only its ink changes, drawn for a
        // 22×22 size.
        m_tray->setIcon(Icons::icon(QStringLiteral("eyedropper"), ink, QSize(22, 22)));
        m_tray->setToolTip(QStringLiteral("Tintora"));
    }
}

void TrayIconController::togglePanel()
{
    // Only a panel that already exists and is visible gets hidden. A panel that is hidden or not
    // built yet goes on to be placed and shown.
    if (TrayPanel *open = m_panel.existing(); open && open->isVisible()) {
        open->hide();
        return;
    }
    // Shown without taking the keyboard: not OwnedWindow::show().
    placePanel(m_panel.window());
    m_panel.window()->show();
}

TrayPanel *TrayIconController::createPanel()
{
    // The view is a child of the panel, so it goes with the panel. m_panelView keeps it for
    // panelView().
    auto *panel = new TrayPanel(m_desktop);
    m_panelView = new TrayView(m_settings, m_logic, m_desktop, panel);
    frameView(panel, m_panelView);
    // The panel hides itself before forwarding each request, so it does not stay open over the
    // window the request opens. Quit is forwarded without hiding.
    connect(m_panelView, &TrayView::showWindowRequested, this, [this, panel] {
        panel->hide();
        emit showWindowRequested();
    });
    connect(m_panelView, &TrayView::settingsRequested, this, [this, panel] {
        panel->hide();
        emit settingsRequested();
    });
    connect(m_panelView, &TrayView::colorVisionRequested, this, [this, panel] {
        panel->hide();
        emit colorVisionRequested();
    });
    // The panel is shown without the keyboard, so the view asks for it explicitly when it needs
    // typing.
    connect(m_panelView, &TrayView::keyboardWanted, panel, &TrayPanel::activateForTyping);
    connect(m_panelView, &TrayView::quitRequested, this, &TrayIconController::quitRequested);
    return panel;
}

void TrayIconController::placePanel(TrayPanel *panel)
{
    // The size is adjusted first, so the position below is worked out from the current contents.
    panel->adjustSize();
    const QSize size = panel->size();
    // A null tray or an empty geometry falls back to a 1×1 rectangle at the cursor.
    QRect icon = m_tray ? m_tray->geometry() : QRect();
    if (!icon.isValid())
        icon = QRect(QCursor::pos(), QSize(1, 1));
    QScreen *screen = QGuiApplication::screenAt(icon.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, the area is just the panel's own size at the origin, so the clamps
    // pin the panel to (0,0).
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(), size);
    // Under the icon when it sits in the upper half of the screen, else above it.
    QPoint position(icon.center().x() - size.width() / 2,
                    icon.center().y() < area.center().y() ? icon.bottom() + 1 : icon.top() - size.height());
    // The std::max keeps the upper bound at or above the left edge when the panel is wider than
    // the area. Example: icon (1800,1056,24,24) with centre (1811,1067), a 300×400 panel and a
    // 1920×1080 area whose centre y is 539. Then y = 1056 − 400 = 656, and x = 1811 − 150 = 1661,
    // clamped to 1920 − 300 = 1620.
    position.setX(std::clamp(position.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    position.setY(std::clamp(position.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    panel->move(position);
}
