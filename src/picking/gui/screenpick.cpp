#include "screenpick.h"

#include "desktop/desktopservices.h"
#include "desktop/screensampler.h"
#include "desktop/shortcuthints.h"
#include "pickfailurenotice.h"
#include "picking/colorpickerlogic.h"
#include "picking/historymanager.h"
#include "settings/settingsmanager.h"
#include "toastwindowcontroller.h"

#include <QPointer>

ScreenPick::ScreenPick(ColorPickerLogic &logic, HistoryManager &history, SettingsManager &settings,
                       DesktopServices &desktop, QObject *parent)
    : QObject(parent),
      m_logic(logic),
      m_history(history),
      m_settings(settings),
      m_desktop(desktop),
      m_failureNotice(new PickFailureNotice(this))
{ }

ScreenPick::~ScreenPick() = default;

void ScreenPick::pickColor(PickerTarget target)
{
    if (m_currentSampler)
        return;
    m_currentSampler = m_desktop.createSampler();
    if (!m_currentSampler)
        return;
    connect(m_currentSampler.get(), &ScreenSampler::failed, m_failureNotice, &PickFailureNotice::show);
    const QPointer<ScreenPick> self(this);
    m_currentSampler->show([self, target](std::optional<ColorValue> color) {
        if (!self)
            return;
        // The sampler is still running this call: let it unwind first.
        if (self->m_currentSampler)
            self->m_currentSampler.release()->deleteLater();
        if (!color)
            return;
        const QPoint at = self->m_desktop.pointerPosition();
        QMetaObject::invokeMethod(
            self, [self, target, picked = *color, at] { self->finish(target, picked, at); }, Qt::QueuedConnection);
    });
}

void ScreenPick::finish(PickerTarget target, const ColorValue &color, const QPoint &at)
{
    if (target == PickerTarget::background)
        m_logic.updateBackgroundColor(color, true);
    else
        m_logic.updateForegroundColor(color, true);

    const QString hex = color.toHex();
    m_history.addColor(hex);
    // A pick may come from a shortcut while no window of Tintora's has the
    // keyboard: where the desktop then refuses the copy, the toast says so.
    if (m_settings.autoCopyHex() && !m_desktop.setClipboardTextFromShortcut(hexText(hex, LeadingHash::without))) {
        ToastWindowController::shared().showNotice(ShortcutHints::refusedCopyText(), at);
        return;
    }

    // Read after the update: with the complementary rule the other colour
    // changed too, but the toast names the one picked.
    const QString shown = target == PickerTarget::background ? m_logic.backgroundHex() : m_logic.foregroundHex();
    ToastWindowController::shared().show(shown, at);
}
