#pragma once

#include "color/contrast.h"
#include "main/suggestionchip.h"
#include "main/verdicttag.h"
#include "settings_window/themepreviewbutton.h"

#include <QCheckBox>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFontInfo>
#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabBar>
#include <QToolButton>

// Every text a window shows, measured as drawn: the text's colour (its alpha
// and any fading of it or its parents composited over the ground) against the
// ground under it, read from the window's picture, so semi-opaque fills and
// painted cards count as they show. Texts of 24 px and larger, or 18.67 px
// bold and larger, need 3:1; all others 4.5:1 (WCAG's 18 pt and 14 pt bold).
namespace TextContrast {

struct Text {
    QString text;
    QRect rect; // in the widget
    QColor color;
    QFont font;
};

inline ColorValue value(const QColor &color)
{
    return ColorValue::clipped(color.redF(), color.greenF(), color.blueF());
}

inline QColor over(const QColor &top, qreal alpha, const QColor &bottom)
{
    return QColor::fromRgbF(float(top.redF() * alpha + bottom.redF() * (1 - alpha)),
                            float(top.greenF() * alpha + bottom.greenF() * (1 - alpha)),
                            float(top.blueF() * alpha + bottom.blueF() * (1 - alpha)));
}

// How much of what the widget paints shows through its and its parents' fading.
inline qreal fading(const QWidget *widget)
{
    qreal opacity = 1;
    for (; widget; widget = widget->parentWidget())
        if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
            effect && effect->isEnabled())
            opacity *= effect->opacity();
    return opacity;
}

// The colour most pixels of the area have: the ground the text sits on (its
// glyphs cover the lesser part, in many shades).
inline QColor ground(const QImage &picture, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb most = 0;
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > best)
            std::tie(most, best) = std::pair(it.key(), it.value());
    return QColor::fromRgb(most);
}

// Whether `widget` lies in a scroll view that shows only part of it.
inline bool cutByScrollView(const QWidget *widget)
{
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<const QAbstractScrollArea *>(up)) {
            const QRect shown = scroll->viewport()->rect();
            const QRect placed(widget->mapTo(scroll->viewport(), QPoint()), widget->size());
            return !shown.contains(placed);
        }
    }
    return false;
}

// The texts one widget draws itself, in the colour it draws them.
inline QList<Text> textsOf(const QWidget *widget)
{
    const QColor foreground = widget->palette().color(widget->foregroundRole());
    if (auto *tag = qobject_cast<const VerdictTag *>(widget)) {
        const PaintedText t = tag->paintedText();
        return {{t.text, t.rect, t.color, t.font}};
    }
    if (auto *chip = qobject_cast<const SuggestionChip *>(widget)) {
        const PaintedText t = chip->paintedText();
        return {{t.text, t.rect, t.color, t.font}};
    }
    if (auto *theme = qobject_cast<const ThemePreviewButton *>(widget)) {
        const PaintedText t = theme->paintedName();
        return {{t.text, t.rect, t.color, t.font}};
    }
    if (auto *label = qobject_cast<const QLabel *>(widget)) {
        if (label->text().isEmpty())
            return {};
        QList<Text> texts{{label->text(), label->contentsRect(), foreground, label->font()}};
        if (label->textFormat() != Qt::PlainText && label->text().contains(QLatin1String("<a ")))
            texts.append({label->text(), label->contentsRect(), label->palette().color(QPalette::Link), label->font()});
        return texts;
    }
    if (auto *field = qobject_cast<const QLineEdit *>(widget)) {
        if (!field->text().isEmpty())
            return {{field->text(), field->rect(), field->palette().color(QPalette::Text), field->font()}};
        if (!field->placeholderText().isEmpty())
            return {{field->placeholderText(), field->rect(), field->palette().color(QPalette::PlaceholderText),
                     field->font()}};
        return {};
    }
    if (auto *tabs = qobject_cast<const QTabBar *>(widget)) {
        QList<Text> texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts.append({tabs->tabText(i), tabs->tabRect(i), foreground, tabs->font()});
        return texts;
    }
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return {{combo->currentText(), combo->rect(), foreground, combo->font()}};
    // Buttons the style draws; the app's own painted buttons carry no text
    // of theirs or report it above.
    const bool styled = qobject_cast<const QPushButton *>(widget) || qobject_cast<const QToolButton *>(widget)
        || qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget);
    if (auto *button = qobject_cast<const QAbstractButton *>(widget); button && styled && !button->text().isEmpty())
        return {{button->text(), button->rect(), foreground, button->font()}};
    return {};
}

// The texts under `root` (shown, of controls that are enabled: WCAG asks
// nothing of inactive ones) short of their ratio, one line each. Widgets in
// `userContent` and under them write on the user's colours, not the theme's,
// and are left out.
inline QStringList lowContrastTexts(QWidget *root, const QList<const QWidget *> &userContent = {})
{
    const QImage picture = root->grab().toImage();
    QStringList failures;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (const QWidget *widget : std::as_const(widgets)) {
        if (!widget->isVisible() || !widget->isEnabled() || widget->window() != root->window())
            continue;
        bool users = false;
        for (const QWidget *up = widget; up && !users; up = up->parentWidget())
            users = userContent.contains(up);
        if (users)
            continue;
        for (const Text &text : textsOf(widget)) {
            // Where it shows: a scrolled-off or covered part is no ground.
            const QRect seen = text.rect.intersected(widget->visibleRegion().boundingRect());
            const QRect area(widget->mapTo(root, seen.topLeft()), seen.size());
            if (text.text.trimmed().isEmpty() || area.isEmpty())
                continue;
            // A control a scrolled page cuts at the view's edge shows a
            // sliver of its frame, no ground: it is judged where it shows whole.
            if (seen.height() < text.rect.height() && cutByScrollView(widget))
                continue;
            // A control's frame is its edge, not the ground its words sit on.
            const bool framed = text.rect == widget->rect() && area.width() > 8 && area.height() > 8;
            const QColor under = ground(picture, framed ? area.adjusted(2, 2, -2, -2) : area);
            const QColor shown = over(text.color, text.color.alphaF() * fading(widget), under);
            const QFontInfo info(text.font);
            const bool bold = info.weight() >= QFont::Bold;
            const double needed = info.pixelSize() >= 24 || (bold && info.pixelSize() * 3 >= 56) ? 3.0 : 4.5;
            const double ratio = contrastRatio(value(shown), value(under));
            if (ratio >= needed)
                continue;
            QString where = QString::fromLatin1(widget->metaObject()->className());
            for (const QWidget *up = widget->parentWidget(); up && up != root; up = up->parentWidget())
                where += QStringLiteral(" in ") + QString::fromLatin1(up->metaObject()->className());
            failures << QStringLiteral("\"%1\" (%2): %3 on %4 is %5:1, needs %6:1")
                            .arg(text.text.left(40), where, shown.name(), under.name())
                            .arg(ratio, 0, 'f', 2)
                            .arg(needed);
        }
    }
    return failures;
}

} // namespace TextContrast
