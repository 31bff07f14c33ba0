#include "roundedpanel.h"

#include "themecolors.h"

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Room kept under the shape for the shadow: it falls 3 points and softens
// over 6. Beside the shape it stays within the shape's width, so a card's
// edges line up with the boxes without a shadow.
constexpr int shadowSpread = 6;
constexpr int shadowDrop = 3;

} // namespace

RoundedPanel::Look RoundedPanel::outlinedBox(const ThemeColors &colors)
{
    QColor fill = colors.sectionBackground;
    fill.setAlphaF(0.4);
    QColor edge = colors.border;
    edge.setAlphaF(edge.alphaF() * 0.3);
    return {fill, edge, 12, false};
}

RoundedPanel::RoundedPanel(int padding, QWidget *parent) : QWidget(parent), m_content(new QVBoxLayout(this))
{
    m_content->setContentsMargins(padding, padding, padding, padding);
    m_content->setSpacing(4);
}

void RoundedPanel::setLook(const Look &look)
{
    const bool shadowChanged = look.shadow != m_look.shadow;
    m_look = look;
    if (shadowChanged) {
        const QMargins room = look.shadow ? QMargins(0, 0, 0, shadowSpread + shadowDrop) : QMargins();
        setContentsMargins(room);
    }
    update();
}

QRectF RoundedPanel::shape() const { return QRectF(contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5); }

void RoundedPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = shape();
    if (m_look.shadow) {
        // Black at 5%, blurred: rings that widen as they fade.
        painter.setPen(Qt::NoPen);
        for (int ring = shadowSpread; ring >= 1; --ring) {
            const qreal fade = 1.0 - qreal(ring) / (shadowSpread + 1);
            painter.setBrush(QColor(0, 0, 0, int(std::lround(255 * 0.05 * fade * fade))));
            const qreal grow = ring * 0.75;
            painter.drawRoundedRect(panel.translated(0, shadowDrop).adjusted(grow, -grow, -grow, grow), m_look.radius,
                                    m_look.radius);
        }
    }
    painter.setBrush(m_look.fill);
    painter.setPen(m_look.border.isValid() && m_look.border.alpha() > 0 ? QPen(m_look.border, 1) : QPen(Qt::NoPen));
    painter.drawRoundedRect(panel, m_look.radius, m_look.radius);
}
