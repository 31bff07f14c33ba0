/*
 * Paints one WCAG verdict tag from its Look in a single pass: a rounded wash and optional outline
 * in the verdict's hue, the pass or fail symbol, then the level's name. Wash and outline fade by
 * fillOpacity when the tag fails. The symbol and the name share one ink, chosen against the wash
 * laid over the window colour. describe keeps the tooltip and accessible name in step with group,
 * level and verdict.
 */
#include "verdicttag.h"

#include "style/icons.h"
#include "style/readableink.h"
#include "style/textstyles.h"
#include "verdictcolors.h"

#include <QPainter>

VerdictTag::VerdictTag(const QString &level, const Look &look, QWidget *parent)
    : QWidget(parent), m_level(level), m_look(look)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    describe();
}

void VerdictTag::setPass(bool pass)
{
    // Setting the same verdict again neither re-describes nor repaints.
    if (m_pass == pass)
        return;
    m_pass = pass;
    describe();
    update();
}

QFont VerdictTag::font() const { return TextStyles::system(m_look.textPixels, QFont::Bold); }

QSize VerdictTag::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins &p = m_look.padding;
    // With padding 4 on each side, symbol 12, spacing 4, and a name 30 wide and 14 high, the hint
    // is 54 by 22.
    return {p.left() + m_look.symbolSize + m_look.spacing + metrics.horizontalAdvance(m_level) + p.right(),
            p.top() + qMax(m_look.symbolSize, metrics.height()) + p.bottom()};
}

QColor VerdictTag::hue() const { return m_pass ? VerdictColors::pass : VerdictColors::fail; }

QColor VerdictTag::wash() const
{
    QColor wash = hue();
    // For example, a wash opacity of 0.2 on a failing tag whose fail opacity is 0.5 gives alpha
    // 0.1.
    wash.setAlphaF(m_look.washOpacity * fillOpacity());
    return wash;
}

PaintedText VerdictTag::paintedText() const
{
    const QRect inside = rect().marginsRemoved(m_look.padding);
    // On the washed ground.
    const QColor ground = compositedOver(wash(), palette().color(QPalette::Window));
    return {m_level, inside.adjusted(m_look.symbolSize + m_look.spacing, 0, 0, 0),
            readableInk(hue(), ground, textContrast), font()};
}

void VerdictTag::paintEvent(QPaintEvent *)
{
    const PaintedText text = paintedText();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QColor outline = hue();
    outline.setAlphaF(m_look.outlineOpacity * fillOpacity());
    painter.setPen(m_look.outlineOpacity > 0 ? QPen(outline, 1) : QPen(Qt::NoPen));
    painter.setBrush(wash());
    // The half-pixel inset puts the one-pixel outline on pixel centres, so it stays inside the
    // widget and is drawn sharp.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_look.radius, m_look.radius);

    const QRect inside = rect().marginsRemoved(m_look.padding);
    const int size = m_look.symbolSize;
    painter.drawPixmap(QPoint(inside.left(), inside.top() + (inside.height() - size) / 2),
                       Icons::pixmap(m_pass ? m_look.passSymbol : m_look.failSymbol, text.color, QSize(size, size),
                                     devicePixelRatioF()));
    painter.setFont(text.font);
    painter.setPen(text.color);
    painter.drawText(text.rect, Qt::AlignLeft | Qt::AlignVCenter, text.text);
}

void VerdictTag::setGroup(const QString &group)
{
    m_group = group;
    describe();
}

void VerdictTag::describe()
{
    // With an empty group, "AA" and a pass, the text is " AA passes", and trimming makes it "AA
    // passes".
    const QString verdict = QStringLiteral("%1 %2 %3")
                                .arg(m_group, m_level, m_pass ? QStringLiteral("passes") : QStringLiteral("fails"))
                                .trimmed();
    setToolTip(verdict);
    setAccessibleName(verdict);
}
