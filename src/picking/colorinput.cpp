/*
 * Names the colour-input sheet after its target and applies a confirmed input to that target: a My
 * Palette slot, the foreground or the background.
 */
#include "colorinput.h"

#include "color/colorvalue.h"
#include "colorpickerlogic.h"
#include "settings/settingsmanager.h"

QString inputTargetTitle(const std::optional<InputTarget> &target)
{
    if (!target)
        return QStringLiteral("Input Color");
    switch (target->kind) {
    case InputTarget::Kind::palette: return QStringLiteral("Add Color to Palette");
    case InputTarget::Kind::foreground: return QStringLiteral("Set Foreground Color");
    case InputTarget::Kind::background: return QStringLiteral("Set Background Color");
    }
    // Reached only for a kind outside the three listed.
    return QStringLiteral("Input Color");
}

bool saveInputColor(const QString &inputHex, const std::optional<InputTarget> &target, SettingsManager &settings,
                    ColorPickerLogic &logic)
{
    // Only an empty string stops here; text of spaces alone passes this check and reaches the
    // target as an empty string.
    if (inputHex.isEmpty())
        return false;
    // " #1a2b3c " becomes "1a2b3c"; only one leading "#" is taken off.
    QString hex = inputHex.trimmed();
    if (hex.startsWith(u'#'))
        hex.remove(0, 1);
    if (!target)
        return true;
    switch (target->kind) {
    case InputTarget::Kind::palette: settings.saveMyPaletteColor(target->slot, hex); break;
    case InputTarget::Kind::foreground:
        // Text that ColorValue cannot read leaves the colour unchanged, and the sheet still
        // closes.
        if (const auto color = ColorValue::fromHex(hex))
            logic.updateForegroundColor(*color, true);
        break;
    case InputTarget::Kind::background:
        if (const auto color = ColorValue::fromHex(hex))
            logic.updateBackgroundColor(*color, true);
        break;
    }
    return true;
}
