#pragma once

#include <QString>
#include <optional>

class ColorPickerLogic;
class SettingsManager;

// What a confirmed colour input changes: a My Palette slot, or one of the
// two colours.
struct InputTarget {
    enum class Kind { palette, foreground, background };

    Kind kind = Kind::foreground;
    // The slot's position (0 to 4) for a palette target.
    int slot = 0;

    static InputTarget palette(int slot) { return {Kind::palette, slot}; }
    static InputTarget foreground() { return {Kind::foreground, 0}; }
    static InputTarget background() { return {Kind::background, 0}; }

    friend bool operator==(const InputTarget &, const InputTarget &) = default;
};

// The colour-input sheet's title for a target (none: "Input Color").
QString inputTargetTitle(const std::optional<InputTarget> &target);

// Confirms a colour input. An empty text changes nothing and answers false
// (the sheet stays open); otherwise the text, trimmed and without one "#",
// goes to the target and the answer is true (the sheet closes), also when a
// colour target could not read it. A palette slot stores the text as it is;
// a colour needs three or six hex digits.
bool saveInputColor(const QString &inputHex, const std::optional<InputTarget> &target, SettingsManager &settings,
                    ColorPickerLogic &logic);
