#pragma once

#include "color/colorvalue.h"

#include <QWidget>

class DesktopServices;
class QLabel;
class SettingsManager;
class SuggestionChip;
struct ThemeColors;

// "Nearest passing" with the foregrounds nearest in lightness that reach AA
// and AAA for normal text on the background, as chips: a click uses one
// (useRequested), a drag carries its hex, a right click copies it with the
// toast. Only shown while the pair fails AA for normal text; the suggestions
// are worked out then, once per change of colour.
class NearestPassingRow : public QWidget
{
    Q_OBJECT

public:
    NearestPassingRow(const SettingsManager &settings, DesktopServices &desktop, QWidget *parent = nullptr);

    void setColors(const ColorValue &foreground, const ColorValue &background);

    SuggestionChip *aaChip() const { return m_aa; }
    SuggestionChip *aaaChip() const { return m_aaa; }

signals:
    void useRequested(const ColorValue &color);

private:
    void applyTheme(const ThemeColors &colors);

    QLabel *m_title;
    QList<QLabel *> m_levelLabels;
    SuggestionChip *m_aa;
    SuggestionChip *m_aaa;
};
