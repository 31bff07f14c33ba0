/*
 * Turns global shortcut presses and named command-line actions into picker operations.
 * setupMonitors creates the desktop's shortcut object once from the stored shortcut settings, logs
 * each registration failure, and registers one handler per type in registrationOrder.
 * handleShortcut is the single dispatch point: a screen pick through the shared ScreenPick, the
 * always-on-top switch or a notice, or a copy of a slot's notation or a My Palette hex through
 * copyFromShortcutWithToast. handleAction resolves a name to a type and takes the same path,
 * whether or not any handlers were registered.
 */
#include "inputmanager.h"

#include "copytoast.h"
#include "desktop/desktoplimits.h"
#include "desktop/desktopservices.h"
#include "desktop/globalshortcuts.h"
#include "picking/colorpickerlogic.h"
#include "platform/log.h"
#include "screenpick.h"
#include "settings/settingsmanager.h"
#include "toastwindowcontroller.h"

#include <QPointer>

namespace {

// The order in which the handlers are registered.
constexpr ShortcutType registrationOrder[] = {
    ShortcutType::slot1,           ShortcutType::slot2,           ShortcutType::slot3,       ShortcutType::slot4,
    ShortcutType::foregroundColor, ShortcutType::backgroundColor, ShortcutType::alwaysOnTop, ShortcutType::myPalette1,
    ShortcutType::myPalette2,      ShortcutType::myPalette3,      ShortcutType::myPalette4,  ShortcutType::myPalette5,
};

} // namespace

InputManager::InputManager(ColorPickerLogic &logic, SettingsManager &settings, DesktopServices &desktop,
                           ScreenPick &screenPick, QObject *parent)
    : QObject(parent), m_logic(logic), m_settings(settings), m_desktop(desktop), m_screenPick(screenPick)
{ }

InputManager::~InputManager() = default;

void InputManager::setupMonitors()
{
    // Repeated calls do nothing once shortcuts exist; a null result below leaves m_shortcuts
    // unset, so a later call tries to create them again.
    if (m_shortcuts)
        return;
    m_shortcuts = m_desktop.createGlobalShortcuts(m_settings.shortcuts());
    // Without a shortcut object no handler is registered and presses do nothing, but handleAction
    // still works because it never touches m_shortcuts.
    if (!m_shortcuts)
        return;
    connect(m_shortcuts.get(), &GlobalShortcuts::registrationFailed, this,
            [](const QString &name, const QString &reason) {
                Log::failure(QStringLiteral("InputManager: Could not register the shortcut %1: %2").arg(name, reason));
            });
    // Handlers capture a guarded pointer instead of `this`, so a press delivered after this
    // manager is destroyed is dropped.
    const QPointer<InputManager> self(this);
    // Skipping alwaysOnTop only leaves it without a handler; handleShortcut still keeps a case for
    // it, since handleAction can reach it by name.
    for (ShortcutType type : registrationOrder) {
        // A key the desktop's shortcut list would offer for nothing.
        if (type == ShortcutType::alwaysOnTop && m_desktop.decidesWindowStacking())
            continue;
        // Each handler is registered under shortcutName(type), the same name handleAction resolves
        // back with fromName.
        m_shortcuts->setHandler(ShortcutTypes::shortcutName(type), [self, type] {
            if (self)
                self->handleShortcut(type);
        });
    }
}

void InputManager::handleShortcut(ShortcutType type)
{
    switch (type) {
    case ShortcutType::foregroundColor: m_screenPick.pickColor(PickerTarget::foreground); break;
    case ShortcutType::backgroundColor: m_screenPick.pickColor(PickerTarget::background); break;
    // This check is repeated here because a named action can reach this case even where no handler
    // was registered for it.
    case ShortcutType::alwaysOnTop:
        // Where the desktop stacks the windows, the stored choice stays as it
        // is and the command (a key the user bound to it) says why.
        if (m_desktop.decidesWindowStacking())
            ToastWindowController::shared().showNotice(DesktopLimits::stackingReason(), m_desktop.pointerPosition());
        else
            m_settings.setIsAlwaysOnTop(!m_settings.isAlwaysOnTop());
        break;
    // Slot numbers are 1-based while palette indices are 0-based list positions, so myPalette1
    // reads palette[0].
    case ShortcutType::slot1: copySlotValue(1); break;
    case ShortcutType::slot2: copySlotValue(2); break;
    case ShortcutType::slot3: copySlotValue(3); break;
    case ShortcutType::slot4: copySlotValue(4); break;
    case ShortcutType::myPalette1: copyPaletteColor(0); break;
    case ShortcutType::myPalette2: copyPaletteColor(1); break;
    case ShortcutType::myPalette3: copyPaletteColor(2); break;
    case ShortcutType::myPalette4: copyPaletteColor(3); break;
    case ShortcutType::myPalette5: copyPaletteColor(4); break;
    }
}

bool InputManager::handleAction(const QString &name)
{
    // An unknown name yields an empty optional and the call does nothing.
    const auto type = ShortcutTypes::fromName(name);
    if (!type)
        return false;
    handleShortcut(*type);
    return true;
}

void InputManager::copySlotValue(int index)
{
    // Only 1 to 4 are accepted; the switch above passes nothing else.
    if (index < 1 || index > 4)
        return;
    // The slot's choice decides the notation of the current foreground; the toast shows the copied
    // text itself.
    copyFromShortcutWithToast(m_desktop, m_settings.slotChoice(index).copiedText(m_logic.foregroundColor()));
}

void InputManager::copyPaletteColor(int index)
{
    // The palette is read fresh on every press, so edits take effect at once; a palette shorter
    // than five entries makes the later shortcuts do nothing.
    const QList<MyPaletteColor> palette = m_settings.myPalette();
    if (index < 0 || index >= palette.size())
        return;
    const std::optional<QString> hex = palette[index].hex;
    // Unset or empty entries copy nothing and show no toast.
    if (!hex || hex->isEmpty())
        return;
    // The hex is copied exactly as stored, but the toast names it without a leading "#".
    copyFromShortcutWithToast(m_desktop, *hex, hexText(*hex, LeadingHash::without));
}
