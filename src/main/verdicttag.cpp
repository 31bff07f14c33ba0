#include "verdicttag.h"

#include "style/icons.h"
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
    return {p.left() + m_look.symbolSize + m_look.spacing + metrics.horizontalAdvance(m_level) + p.right(),
            p.top() + qMax(m_look.symbolSize, metrics.height()) + p.bottom()};
}

void VerdictTag::paintEvent(QPaintEvent *)
{
    const QColor color = m_pass ? VerdictColors::pass : VerdictColors::fail;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());

    QColor wash = color;
    wash.setAlphaF(m_look.washOpacity);
    QColor outline = color;
    outline.setAlphaF(m_look.outlineOpacity);
    painter.setPen(m_look.outlineOpacity > 0 ? QPen(outline, 1) : QPen(Qt::NoPen));
    painter.setBrush(wash);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_look.radius, m_look.radius);

    const QRect inside = rect().marginsRemoved(m_look.padding);
    const int size = m_look.symbolSize;
    painter.drawPixmap(
        QPoint(inside.left(), inside.top() + (inside.height() - size) / 2),
        Icons::pixmap(m_pass ? m_look.passSymbol : m_look.failSymbol, color, QSize(size, size), devicePixelRatioF()));
    painter.setFont(font());
    painter.setPen(color);
    painter.drawText(inside.adjusted(size + m_look.spacing, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_level);
}

void VerdictTag::describe()
{
    const QString verdict = m_level + (m_pass ? QStringLiteral(" passes") : QStringLiteral(" fails"));
    setToolTip(verdict);
    setAccessibleName(verdict);
}
