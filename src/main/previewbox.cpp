/*
 * Paints one half of the preview: a box filled with its own colour and rounded on one edge, with
 * the title, hex and name stacked from the bottom left in the other colour and the shortcut hint
 * at the top right. setColors can animate a change. It keeps the previous pair and runs a 300 ms
 * spring from 0 to 1, and while the spring runs, shownOwn and shownOther mix old and new by its
 * value, repainting on each step. The pencil tile in the bottom-right corner is recoloured on each
 * colour change and moved back into place on each resize.
 */
#include "previewbox.h"

#include "shortcutdescription.h"
#include "style/textstyles.h"
#include "style/themecolors.h"
#include "tilebutton.h"

#include "style/focusring.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {

constexpr int padding = 16;
constexpr int hintPadding = 8;
constexpr qreal sectionRadius = 12;
constexpr int editSymbol = 12;

QColor mixed(const ColorValue &from, const ColorValue &to, qreal t)
{
    return toQColor(ColorValue::clipped(from.red + (to.red - from.red) * t, from.green + (to.green - from.green) * t,
                                        from.blue + (to.blue - from.blue) * t,
                                        from.alpha + (to.alpha - from.alpha) * t));
}

QColor withOpacity(QColor color, qreal opacity)
{
    // The alpha is multiplied, not replaced, so a colour at alpha 0.5 given opacity 0.6 ends at
    // 0.3.
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

// A box whose two corners on `edge` are rounded and the others square.
QPainterPath halfRoundedRect(const QRectF &r, Qt::Edge edge, qreal radius)
{
    QPainterPath rounded;
    // The rounded box is stretched past the far side by the radius, so its corners there fall
    // outside r. Intersecting with r cuts them off and leaves those corners square.
    rounded.addRoundedRect(edge == Qt::LeftEdge ? r.adjusted(0, 0, radius, 0) : r.adjusted(-radius, 0, 0, 0), radius,
                           radius);
    QPainterPath clip;
    clip.addRect(r);
    return rounded.intersected(clip);
}

} // namespace

PreviewBox::PreviewBox(const QString &title, Qt::Edge roundedEdge, QWidget *parent)
    : DragButton(parent),
      m_title(title),
      m_roundedEdge(roundedEdge),
      m_edit(new TileButton(editSymbol, 6, this)),
      m_blend(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(boxHeight);

    const QString help = QStringLiteral("Set %1 Color").arg(title);
    m_edit->setToolTip(help);
    m_edit->setAccessibleName(help);
    connect(m_edit, &TileButton::clicked, this, &PreviewBox::editRequested);

    // A short spring: the blend overshoots a little and settles.
    QEasingCurve spring(QEasingCurve::OutBack);
    spring.setOvershoot(0.8);
    m_blend->setDuration(300);
    m_blend->setStartValue(0.0);
    m_blend->setEndValue(1.0);
    m_blend->setEasingCurve(spring);
    connect(m_blend, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    updateEditButton();
    updateAccessibleName();
}

void PreviewBox::setColors(const ColorValue &own, const ColorValue &other, bool animated)
{
    // Equal colours return here, so a repeated call neither restarts the blend nor repaints.
    if (own == m_own && other == m_other)
        return;
    if (animated) {
        // The previous pair is the colours last set, not the mid-blend colours on screen, so a
        // blend interrupted midway starts again from the old target.
        m_previousOwn = m_own;
        m_previousOther = m_other;
        m_blend->stop();
        m_blend->start();
    } else {
        // With the blend stopped, shownOwn and shownOther return the new colours directly on the
        // next paint.
        m_blend->stop();
    }
    m_own = own;
    m_other = other;
    updateEditButton();
    update();
}

void PreviewBox::setHex(const QString &hex)
{
    if (m_hex == hex)
        return;
    m_hex = hex;
    updateAccessibleName();
    update();
}

void PreviewBox::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    updateAccessibleName();
    update();
}

void PreviewBox::setShortcut(const QString &shortcut)
{
    if (m_shortcut == shortcut)
        return;
    m_shortcut = shortcut;
    updateAccessibleName();
    update();
}

QSize PreviewBox::sizeHint() const { return {154, boxHeight}; }

// The hint area is the box inset by 8 on every side, so a 154-wide box gives an area 138 wide.
QRect PreviewBox::shortcutArea() const { return rect().adjusted(hintPadding, hintPadding, -hintPadding, -hintPadding); }

QFont PreviewBox::shortcutFont() const
{
    // The font is fitted again on each paint from the current shortcut text and the current area
    // width.
    return TextStyles::fitted(TextStyles::system(11, QFont::Bold), m_shortcut, shortcutArea().width(), 8);
}

QColor PreviewBox::shownOwn() const
{
    // The mix is used only while the animation runs. Otherwise the target colour is shown as it
    // is.
    return m_blend->state() == QAbstractAnimation::Running
        ? mixed(m_previousOwn, m_own, m_blend->currentValue().toReal())
        : toQColor(m_own);
}

QColor PreviewBox::shownOther() const
{
    return m_blend->state() == QAbstractAnimation::Running
        ? mixed(m_previousOther, m_other, m_blend->currentValue().toReal())
        : toQColor(m_other);
}

void PreviewBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill uses the possibly mid-blend colour, so each animation step repaints the whole box.
    painter.fillPath(halfRoundedRect(rect(), m_roundedEdge, sectionRadius), shownOwn());

    const QColor ink = shownOther();
    if (!m_shortcut.isEmpty()) {
        painter.setFont(shortcutFont());
        painter.setPen(withOpacity(ink, 0.6));
        painter.drawText(shortcutArea(), Qt::AlignTop | Qt::AlignRight, m_shortcut);
    }

    // Title, hex and name from the bottom-left corner up, two apart.
    const QFont titleFont = TextStyles::system(10, QFont::DemiBold);
    const QFont hexFont = TextStyles::monospaced(24, QFont::Bold);
    const QFont nameFont = TextStyles::system(14, QFont::Medium);
    const int textWidth = width() - 2 * padding;
    const QFontMetrics titleMetrics(titleFont), hexMetrics(hexFont), nameMetrics(nameFont);
    int bottom = height() - padding;
    // Each call draws one line whose bottom is the running bottom, then moves bottom up by the
    // line height plus 2. The call order below therefore stacks the name lowest, then the hex,
    // then the title.
    const auto line = [&](const QFont &font, const QFontMetrics &metrics, const QString &text, qreal opacity) {
        const int top = bottom - metrics.height();
        painter.setFont(font);
        painter.setPen(withOpacity(ink, opacity));
        painter.drawText(QRect(padding, top, textWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, textWidth));
        bottom = top - 2;
    };
    line(nameFont, nameMetrics, m_name, 1.0);
    line(hexFont, hexMetrics, m_hex, 1.0);
    line(titleFont, titleMetrics, m_title, 0.6);

    // The focus ring is drawn last so it sits over the fill and the text.
    paintFocusRing(painter, *this, rect(), 0);
}

void PreviewBox::resizeEvent(QResizeEvent *event)
{
    DragButton::resizeEvent(event);
    // Keeps the pencil 8 from the right and bottom edges as the width stretches.
    m_edit->move(width() - hintPadding - m_edit->width(), height() - hintPadding - m_edit->height());
}

void PreviewBox::updateEditButton()
{
    // The pencil's tile is the box colour a tenth darker on a bright box and
    // a tenth lighter on a dark one.
    const QColor tile = brightened(QColor(toQColor(m_own).rgb()), m_own.isBright() ? -0.1 : 0.1);
    m_edit->setLook(QStringLiteral("pencil-square"), withOpacity(toQColor(m_other), 0.8), tile);
}

void PreviewBox::updateAccessibleName()
{
    // trimmed removes only the spaces left at the ends. A missing middle part still leaves two
    // spaces together.
    setAccessibleName(QStringLiteral("%1 %2 %3").arg(m_title, m_hex, m_name).trimmed());
    // The hint it shows, then what it does.
    const QString uses = QStringLiteral("Click to copy, drag to carry the hex text");
    const QString keys = shortcutDescription(m_shortcut);
    // With no shortcut description, only the usage text is set.
    setAccessibleDescription(keys.isEmpty() ? uses : keys + QStringLiteral(". ") + uses);
}
