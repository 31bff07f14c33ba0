#pragma once

#include "color/colorvalue.h"
#include "color/copyformat.h"
#include "platform/keycombination.h"
#include "platform/shortcuttype.h"
#include "settings/settingsmanager.h"
#include "support/plaintext.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

Q_DECLARE_METATYPE(CopyFormat)

// Where a widget sits under `root`, so a failure says which one.
inline QString placeOf(const QWidget *widget, const QWidget *root)
{
    QString where = QString::fromLatin1(widget->metaObject()->className());
    for (const QWidget *up = widget->parentWidget(); up && up != root; up = up->parentWidget())
        where += QStringLiteral(" in ") + QString::fromLatin1(up->metaObject()->className());
    return where;
}

// The texts under `root` (its shown labels and push buttons) that their
// widget cuts: wider or taller than the room the widget has for them. A text
// shortened to end in "…" counts as cut unless the widget carries the whole
// text as its tool tip and accessible name.
inline QStringList cutTexts(const QWidget *root)
{
    // As the user sees it: once the layouts have caught up with the last change.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList cut;
    const QString ellipsis = QStringLiteral("…");
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(root) || label->text().isEmpty())
            continue;
        const QString text = label->text();
        const QString where = placeOf(label, root) + QStringLiteral(" \"%1\"").arg(text);
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
        const QFontMetrics metrics(label->font());
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height())
                cut << where + QStringLiteral(": wrapped lines taller than the label");
            continue;
        }
        const QSize needed = metrics.size(0, text);
        if (needed.width() > room.width())
            cut << where + QStringLiteral(": %1 wide in %2").arg(needed.width()).arg(room.width());
        if (needed.height() > room.height())
            cut << where + QStringLiteral(": %1 high in %2").arg(needed.height()).arg(room.height());
        // Inside every widget it lies in, across: a scroll area's viewport
        // clips what sticks out at its side as any other widget does.
        for (const QWidget *up = label->parentWidget(); up; up = up->parentWidget()) {
            const int left = label->mapTo(up, QPoint()).x();
            if (left < 0 || left + label->width() > up->width()) {
                cut << where + QStringLiteral(": sticks out of %1").arg(placeOf(up, root));
                break;
            }
            if (up == root)
                break;
        }
        if (text.endsWith(ellipsis)) {
            const QString shown = text.chopped(ellipsis.size());
            const QString whole = shownToolTip(label->toolTip());
            if (!whole.startsWith(shown) || whole.size() <= shown.size() || label->accessibleName() != whole)
                cut << where + QStringLiteral(": shortened without its whole text as tool tip and name");
        }
    }
    for (const QPushButton *button : root->findChildren<QPushButton *>()) {
        if (!button->isVisibleTo(root) || button->text().isEmpty())
            continue;
        const QSize needed = button->sizeHint();
        if (needed.width() > button->width() || needed.height() > button->height())
            cut << placeOf(button, root)
                    + QStringLiteral(" \"%1\": needs %2×%3, has %4×%5")
                          .arg(button->text())
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(button->width())
                          .arg(button->height());
    }
    return cut;
}

// The longest display text a shortcut can have.
inline const QString longestShortcut = QStringLiteral("Ctrl+Alt+Shift+Super+F12");

// Gives all twelve actions the shortcut with the longest display text.
inline void bindLongestShortcuts(SettingsManager &settings)
{
    for (ShortcutType type : ShortcutTypes::allCases)
        settings.shortcuts().setCombination(ShortcutTypes::shortcutName(type),
                                            KeyCombination::fromDisplayText(longestShortcut));
}

// A test table of one row per notation, in the column "format".
inline void addNotationRows()
{
    QTest::addColumn<CopyFormat>("format");
    for (CopyFormat format : CopyFormats::all)
        QTest::newRow(qPrintable(CopyFormats::rawValue(format))) << format;
}

// Every quick-copy slot in `format`.
inline void showOnEverySlot(SettingsManager &settings, CopyFormat format)
{
    for (int slot = 1; slot <= 4; ++slot)
        settings.saveSlotFormat(slot, format);
}

// The colour whose text in `format` is the longest, found over the sRGB cube
// in steps of 15 (every channel 0, 15 … 255, so all-0 and all-255 corners
// and the three-digit negative Lab values included).
inline ColorValue longestTextColor(CopyFormat format)
{
    ColorValue longest = ColorValue::black();
    qsizetype length = 0;
    for (int r = 0; r <= 255; r += 15) {
        for (int g = 0; g <= 255; g += 15) {
            for (int b = 0; b <= 255; b += 15) {
                const ColorValue color{r / 255.0, g / 255.0, b / 255.0, 1};
                const qsizetype size = color.getFormattedString(format).size();
                if (size > length) {
                    length = size;
                    longest = color;
                }
            }
        }
    }
    return longest;
}
