#pragma once

#include "color/copychoice.h"

#include <QComboBox>
#include <functional>

class SettingsManager;

// Where a copy choice is kept: a quick-copy slot or a preview box.
struct CopyChoiceTarget {
    std::function<CopyChoice()> current;
    std::function<void(CopyFormat)> chooseNotation;
    // By id, a preset's or one's own.
    std::function<void(const QString &)> chooseFormat;
    // Sent when the choice changes, a format's choice included.
    void (SettingsManager::*changed)();

    static CopyChoiceTarget slot(SettingsManager &settings, int slot);
    static CopyChoiceTarget foregroundBox(SettingsManager &settings);
    static CopyChoiceTarget backgroundBox(SettingsManager &settings);
};

// The choice of what one target copies: the nine notations, then, after a
// line, the presets and one's own formats by name. It shows the target's
// choice and follows it (and the list of formats) as they change, here or in
// another process. It is as wide as the choice shown; its list as wide as the
// longest name in it.
class CopyChoicePicker : public QComboBox
{
    Q_OBJECT

public:
    CopyChoicePicker(SettingsManager &settings, CopyChoiceTarget target, QWidget *parent = nullptr);

    // The format's id of an entry, empty for a notation.
    QString formatId(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void rebuild();
    void showCurrent();
    void choose(int index);

    SettingsManager &m_settings;
    CopyChoiceTarget m_target;
};
