/*
 * Paints a theme preview button entirely by hand: a soft shadow, a two-colour rounded swatch with
 * a faint outline, a check mark while checked, the focus ring, and the theme's name below. The
 * size hint and the name's rectangle come from the same swatch and margin constants, so layout and
 * painting agree. paintedName exposes the name's text, place, colour and font as painted.
 */
#include "themepreviewbutton.h"

#include "style/focusring.h"
#include "style/icons.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QSizeF swatchSize(50, 32);
constexpr qreal swatchRadius = 10;
constexpr int nameGap = 6;
constexpr int nameHeight = 14;
// Room for the shadow and the focus ring around the swatch.
constexpr int margin = 4;

} // namespace

ThemePreviewButton::ThemePreviewButton(AppTheme theme, QWidget *parent) : QAbstractButton(parent), m_theme(theme)
{
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setText(AppThemes::displayName(theme));
    setAccessibleName(AppThemes::displayName(theme) + QStringLiteral(" theme"));
    setToolTip(AppThemes::displayName(theme));
}

void ThemePreviewButton::setSelected(bool selected)
{
    // The check changes only through here, because clicks leave it alone; update repaints the
    // mark.
    setChecked(selected);
    update();
}

QSize ThemePreviewButton::sizeHint() const
{
    // With the constants, the hint is 50 + 8 = 58 wide and 32 + 8 + 6 + 14 = 60 high.
    return QSize(int(swatchSize.width()) + 2 * margin, int(swatchSize.height()) + 2 * margin + nameGap + nameHeight);
}

QRectF ThemePreviewButton::swatchRect() const
{
    // The swatch is centred across whatever width the layout gives and sits margin pixels below
    // the top.
    return QRectF(QPointF((width() - swatchSize.width()) / 2, margin), swatchSize);
}

void ThemePreviewButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown())
        painter.setOpacity(0.7);
    const QRectF swatch = swatchRect();
    const QColor primary = palette().color(QPalette::WindowText);

    painter.setPen(Qt::NoPen);
    // Three rings, widest first, each 2px lower and growing ring * 0.5 per side. Their alphas are
    // 26/4 = 6, 26/3 = 8 and 26/2 = 13, so the shadow darkens toward the swatch.
    for (int ring = 3; ring >= 1; --ring) {
        painter.setBrush(QColor(0, 0, 0, 26 / (ring + 1)));
        painter.drawRoundedRect(swatch.translated(0, 2).adjusted(-ring * 0.5, -ring * 0.5, ring * 0.5, ring * 0.5),
                                swatchRadius + ring * 0.5, swatchRadius + ring * 0.5);
    }
    QPainterPath outline;
    outline.addRoundedRect(swatch, swatchRadius, swatchRadius);
    const ThemeSwatch colors = AppThemes::previewSwatch(m_theme);
    painter.save();
    // Clipped to the rounded outline, plain rectangles can fill it: the whole swatch takes the
    // left colour, then its right half is painted over with the right colour.
    painter.setClipPath(outline);
    painter.fillRect(swatch, toQColor(colors.left.value));
    painter.fillRect(QRectF(swatch.center().x(), swatch.top(), swatch.width() / 2, swatch.height()),
                     toQColor(colors.right.value));
    painter.restore();
    QColor edge = primary;
    edge.setAlphaF(0.1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(outline);

    if (isChecked()) {
        const QSizeF mark(14, 14);
        // The check sits 15 right of and 8 above the swatch's centre, that is, 10 from its right
        // edge and 8 from its top.
        const QPointF centre = swatch.center() + QPointF(15, -8);
        const QRectF at(centre - QPointF(mark.width() / 2, mark.height() / 2), mark);
        // A dark disc under the white check, a little larger, keeps it
        // visible on white swatches.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 110));
        painter.drawEllipse(at.adjusted(-1, -1, 1, 1));
        painter.drawPixmap(
            at.topLeft(),
            Icons::pixmap(QStringLiteral("check-circle-fill"), Qt::white, mark.toSize(), devicePixelRatioF()));
    }
    // The ring lies 3px outside the swatch, and its radius grows by the same 3 so the corners stay
    // concentric.
    paintFocusRing(painter, *this, swatch.adjusted(-3, -3, 3, 3), swatchRadius + 3);

    // Opacity goes back to full so the name is not dimmed while the button is pressed.
    painter.setOpacity(1);
    const PaintedText name = paintedName();
    painter.setFont(name.font);
    painter.setPen(name.color);
    painter.drawText(name.rect, Qt::AlignHCenter | Qt::AlignTop, name.text);
}

PaintedText ThemePreviewButton::paintedName() const
{
    const QRectF swatch = swatchRect();
    // The name's top is margin 4 + swatch 32 + margin 4 + gap 6 = 46. Its 14px height ends at 60,
    // the hint's height.
    return {text(), QRectF(0, swatch.bottom() + margin + nameGap, width(), nameHeight).toRect(),
            isChecked() ? palette().color(QPalette::WindowText) : palette().color(QPalette::PlaceholderText),
            TextStyles::system(10, isChecked() ? QFont::Bold : QFont::Normal)};
}
