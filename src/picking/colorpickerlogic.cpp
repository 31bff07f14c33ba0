/*
 * Keeps the foreground and background and every text derived from them. Each update goes through
 * setForegroundFields or setBackgroundFields, which store the colour and each derived value
 * through assign, so listeners hear only about fields that really changed. Only the foreground
 * carries RGB, LAB and HSB texts and the two tone lists. With propagate set and the settings'
 * automatic complement on, an update also sets the other colour to the complement, and that second
 * step never propagates back.
 */
#include "colorpickerlogic.h"

#include "color/colornamemanager.h"
#include "color/contrast.h"
#include "color/copyallreport.h"
#include "color/harmonies.h"
#include "settings/settingsmanager.h"

namespace {

// Assigns and announces only real changes.
template <typename T, typename Signal>
void assign(ColorPickerLogic *owner, T &field, const T &value, Signal changed)
{
    // Setting the same colour twice emits nothing the second time.
    if (field == value)
        return;
    field = value;
    // The signal fires after the field is stored, so a listener that reads the getter sees the new
    // value.
    emit(owner->*changed)();
}

} // namespace

ColorPickerLogic::ColorPickerLogic(QObject *parent) : QObject(parent) { }

SettingsManager *ColorPickerLogic::settings() const { return m_settings; }

void ColorPickerLogic::setSettings(SettingsManager *settings) { m_settings = settings; }

// With no settings attached, or once they are destroyed, the automatic complement counts as off.
bool ColorPickerLogic::autoApplyComplementary() const { return m_settings && m_settings->autoApplyComplementary(); }

void ColorPickerLogic::setForegroundFields(const ColorValue &color)
{
    assign(this, m_foregroundColor, color, &ColorPickerLogic::foregroundColorChanged);
    assign(this, m_foregroundHex, color.toHex(), &ColorPickerLogic::foregroundHexChanged);
    assign(this, m_foregroundRgb, color.toRGBString(), &ColorPickerLogic::foregroundRgbChanged);
    assign(this, m_foregroundLab, color.toLABString(), &ColorPickerLogic::foregroundLabChanged);
    assign(this, m_foregroundHsb, color.toHSBString(), &ColorPickerLogic::foregroundHsbChanged);
    assign(this, m_foregroundColorName, ColorNameManager::shared().findClosestColorName(color),
           &ColorPickerLogic::foregroundColorNameChanged);
    generateToneOnTone(color);
    generateToneAndTone(color);
}

void ColorPickerLogic::setBackgroundFields(const ColorValue &color)
{
    assign(this, m_backgroundColor, color, &ColorPickerLogic::backgroundColorChanged);
    assign(this, m_backgroundHex, color.toHex(), &ColorPickerLogic::backgroundHexChanged);
    assign(this, m_backgroundColorName, ColorNameManager::shared().findClosestColorName(color),
           &ColorPickerLogic::backgroundColorNameChanged);
}

void ColorPickerLogic::generateToneOnTone(const ColorValue &color)
{
    // The leading :: calls the free function of the same name, not this member, which would call
    // itself.
    assign(this, m_toneOnToneColors, ::generateToneOnTone(color), &ColorPickerLogic::toneOnToneColorsChanged);
}

void ColorPickerLogic::generateToneAndTone(const ColorValue &color)
{
    assign(this, m_toneAndToneColors, ::generateToneAndTone(color), &ColorPickerLogic::toneAndToneColorsChanged);
}

void ColorPickerLogic::updateForegroundColor(const ColorValue &color, bool propagate)
{
    setForegroundFields(color);
    if (propagate && autoApplyComplementary())
        setBackgroundFields(calculateComplementaryColor(color));
}

void ColorPickerLogic::updateBackgroundColor(const ColorValue &color, bool propagate)
{
    setBackgroundFields(color);
    // The complement is applied once, without coming back.
    if (propagate && autoApplyComplementary())
        setForegroundFields(calculateComplementaryColor(color));
}

void ColorPickerLogic::setCustomHex(const QString &text, bool isForeground)
{
    const QString hex = hexText(text.trimmed().toUpper(), LeadingHash::without);
    // For example, "#ABC" arrives as "ABC" and passes; "ABCD" is four digits and is dropped.
    if (hex.size() != 6 && hex.size() != 3)
        return;
    const auto color = ColorValue::fromHex(hex);
    // Three or six characters that are not hex digits fail here and change nothing.
    if (!color)
        return;
    if (isForeground)
        updateForegroundColor(*color, true);
    else
        updateBackgroundColor(*color, true);
}

void ColorPickerLogic::swapColors()
{
    // Both colours are copied first, because the first update overwrites m_foregroundColor.
    const ColorValue foreground = m_foregroundColor;
    const ColorValue background = m_backgroundColor;
    // No propagation: the complement would otherwise overwrite the swapped background.
    updateForegroundColor(background, false);
    setBackgroundFields(foreground);
}

double ColorPickerLogic::contrastRatio() const { return ::contrastRatio(m_foregroundColor, m_backgroundColor); }

// The stored hex and name are used as they are, not computed again from the colour.
CopyAllReport::ReportedColor ColorPickerLogic::reportedForeground() const
{
    return {m_foregroundColor, m_foregroundHex, m_foregroundColorName};
}

CopyAllReport::ReportedColor ColorPickerLogic::reportedBackground() const
{
    return {m_backgroundColor, m_backgroundHex, m_backgroundColorName};
}

QString ColorPickerLogic::generateCopyAllText() const
{
    return CopyAllReport::text(reportedForeground(), reportedBackground());
}

QString ColorPickerLogic::generateCopyAllJson() const
{
    return CopyAllReport::json(reportedForeground(), reportedBackground());
}
