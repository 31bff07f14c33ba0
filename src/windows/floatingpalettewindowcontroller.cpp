#include "floatingpalettewindowcontroller.h"

#include "desktop/desktopservices.h"
#include "floatingpalettepanel.h"
#include "floatingpaletteview.h"
#include "settings/settingsmanager.h"

#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QScreen>
#include <QVBoxLayout>

FloatingPaletteWindowController::FloatingPaletteWindowController(DesktopServices &desktop, QObject *parent)
    : QObject(parent), m_desktop(desktop)
{ }

FloatingPaletteWindowController::~FloatingPaletteWindowController() { delete m_panel; }

FloatingPalettePanel *FloatingPaletteWindowController::ensurePanel()
{
    if (m_panel)
        return m_panel;
    m_panel = new FloatingPalettePanel(m_desktop);
    new QVBoxLayout(m_panel);
    m_panel->layout()->setContentsMargins(0, 0, 0, 0);
    // Only where a window may set its opacity; elsewhere it stays opaque.
    if (m_desktop.setsWindowOpacity()) {
        m_fade = new QPropertyAnimation(m_panel, "windowOpacity", m_panel);
        m_fade->setDuration(200);
    }
    connect(m_panel, &FloatingPalettePanel::hoverChanged, this, &FloatingPaletteWindowController::setHover);
    // Asked at every showing, of the window manager that has it by then: it
    // forgets the workspace request when the panel is hidden.
    connect(m_panel, &FloatingPalettePanel::shownOnScreen, this,
            [this] { m_desktop.keepAboveOnEveryWorkspace(m_panel->windowHandle()); });
    connect(m_panel, &FloatingPalettePanel::closed, this, [this] {
        if (m_settings)
            m_settings->setIsFloatingPaletteVisible(false);
    });
    return m_panel;
}

void FloatingPaletteWindowController::show(ColorPickerLogic &logic, SettingsManager &settings)
{
    m_settings = &settings;
    FloatingPalettePanel *panel = ensurePanel();
    delete m_view;
    m_view = new FloatingPaletteView(logic, settings, m_desktop, panel);
    panel->layout()->addWidget(m_view);
    connect(m_view, &FloatingPaletteView::lockToggled, panel,
            [panel](bool locked) { panel->setMovableByBackground(!locked); });
    // Sized without adjustSize(): on a shown window that also resets its
    // window state, and the window manager then dropped "above".
    const QSize size = panel->sizeHint().expandedTo(panel->minimumSizeHint());
    // Where the compositor places the windows, a fixed size is what makes a
    // tiling one (sway) float the panel instead of tiling it. X11 window
    // managers float it for its utility type (and openbox, given a fixed
    // size, ignored the request for every workspace).
    if (m_desktop.decidesWindowStacking())
        panel->setFixedSize(size);
    else
        panel->resize(size);
    if (!m_placed) {
        // Centred on the screen at first; after that where the user leaves it.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        panel->move(screen.center() - QPoint(panel->width() / 2, panel->height() / 2));
        m_placed = true;
    }
    panel->show();
    // Raised as well: without it openbox took a later click on the panel as
    // leaving the window in use, and the keyboard went nowhere (the desktop
    // test catches it).
    panel->raise();
    settings.setIsFloatingPaletteVisible(true);
    panel->setMovableByBackground(!settings.isFloatingPaletteLocked());
}

void FloatingPaletteWindowController::toggle(ColorPickerLogic &logic, SettingsManager &settings)
{
    if (isVisible()) {
        m_panel->hide();
        if (m_settings)
            m_settings->setIsFloatingPaletteVisible(false);
        return;
    }
    show(logic, settings);
}

FloatingPaletteView *FloatingPaletteWindowController::view() const { return m_view; }

bool FloatingPaletteWindowController::isVisible() const { return m_panel && m_panel->isVisible(); }

void FloatingPaletteWindowController::setHover(bool hovering)
{
    if (m_hovering == hovering || !m_panel)
        return;
    m_hovering = hovering;
    if (!m_fade)
        return;
    m_fade->stop();
    m_fade->setStartValue(m_panel->windowOpacity());
    m_fade->setEndValue(hovering ? 0.4 : 1.0);
    m_fade->start();
}
