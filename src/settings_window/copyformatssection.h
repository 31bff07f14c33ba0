#pragma once

#include "color/copytemplate.h"
#include "style/themecolors.h"

#include <QWidget>
#include <optional>

class ColorPickerLogic;
class CopyChoicePicker;
class CopyFormatRow;
class CopyFormatSheet;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SettingsCard;
class SettingsManager;

// The Copy Formats part of the Shortcuts tab: what each preview box copies,
// the presets (to duplicate) and one's own formats (to edit, duplicate or
// delete), and "New Format…", which says why it is off once there are as
// many as there can be. Editing happens in a sheet over the window.
class CopyFormatsSection : public QWidget
{
    Q_OBJECT

public:
    CopyFormatsSection(SettingsManager &settings, const ColorPickerLogic &logic, QWidget *parent = nullptr);

    CopyChoicePicker *foregroundPicker() const { return m_foreground; }
    CopyChoicePicker *backgroundPicker() const { return m_background; }
    QPushButton *newButton() const { return m_new; }
    // Why "New Format…" is off; hidden while it is on.
    QLabel *limitNote() const { return m_limit; }
    // The presets, then one's own.
    QList<CopyFormatRow *> rows() const { return m_rows; }
    // Made on first use.
    CopyFormatSheet *sheet();

    void applyTheme(const ThemeColors &colors);

private:
    void rebuild();
    // Opens the sheet on a copy of `format` under a name no format has yet.
    void duplicate(const CopyTemplate &format);

    SettingsManager &m_settings;
    const ColorPickerLogic &m_logic;
    QLabel *m_title;
    QLabel *m_caption;
    QPushButton *m_new;
    QLabel *m_limit;
    QLabel *m_foregroundTitle;
    CopyChoicePicker *m_foreground;
    QLabel *m_backgroundTitle;
    CopyChoicePicker *m_background;
    SettingsCard *m_presetsCard;
    SettingsCard *m_ownCard;
    QLabel *m_noneYet;
    QList<CopyFormatRow *> m_rows;
    CopyFormatSheet *m_sheet = nullptr;
    // The last theme, for rows made after it was applied.
    std::optional<ThemeColors> m_colors;
};
