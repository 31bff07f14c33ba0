/*
 * Shows one suggested colour as a chip and handles its input. setSuggestion stores the optional
 * colour and sets the accessible name, tool tip, description and cursor for either the colour case
 * or the "None" case. paintEvent draws the fill and outline, then the face from paintedText, then
 * the focus ring. The mouse handlers allow drags and right-click copies only while a colour is
 * set, and the clicked connection emits useRequested only then.
 */
#include "suggestionchip.h"

#include "color/contrast.h"
#include "style/focusring.h"
#include "style/readableink.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr qreal chipRadius = 6;
// A "None" chip recedes; its text still reads.
constexpr qreal noneOpacity = 0.6;

// Black or white, whichever stands out more on the colour: at least 4.58:1.
QColor inkOn(const ColorValue &color)
{
    // On a tie, black is chosen.
    return contrastRatio(color, ColorValue::black()) >= contrastRatio(color, ColorValue::white()) ? QColor(Qt::black)
                                                                                                  : QColor(Qt::white);
}

} // namespace

SuggestionChip::SuggestionChip(const QString &level, double requiredRatio, QWidget *parent)
    : DragButton(parent), m_level(level), m_requiredRatio(requiredRatio)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Starts from an empty suggestion, so the "None" name, tool tip and cursor are in place before
    // the first real one arrives.
    setSuggestion({});
    connect(this, &QAbstractButton::clicked, this, [this] {
        // clicked also fires on keyboard activation, so a "None" chip ignores both mouse and keys
        // here.
        if (m_color)
            emit useRequested(*m_color);
    });
}

void SuggestionChip::setSuggestion(const PassingColor &suggestion)
{
    m_color = suggestion.color;
    if (m_color) {
        const QString name = QStringLiteral("Use ") + hex() + QStringLiteral(" for ") + m_level;
        setAccessibleName(name);
        setToolTip(name + QStringLiteral(" (") + contrastRatioText(suggestion.ratio) + QStringLiteral(":1)"));
        // Clears the description the "None" case sets, since a chip can move between the two
        // states.
        setAccessibleDescription(QString());
        setCursor(Qt::PointingHandCursor);
    } else {
        // Names the required ratio and the best ratio this hue can reach, both formatted by
        // contrastRatioText.
        const QString why = QStringLiteral("No lightness of this hue reaches ") + m_level + QStringLiteral(" (")
            + contrastRatioText(m_requiredRatio) + QStringLiteral(":1) on this background; the most is ")
            + contrastRatioText(suggestion.ratio) + QStringLiteral(":1");
        setAccessibleName(QStringLiteral("None for ") + m_level);
        setToolTip(why);
        setAccessibleDescription(why);
        setCursor(Qt::ArrowCursor);
    }
    update();
}

QString SuggestionChip::hex() const { return m_color ? m_color->toHex() : QString(); }

PaintedText SuggestionChip::paintedText() const
{
    // The window colour is the ground that readableFade blends the "None" text against.
    const QColor ground = palette().color(QPalette::Window);
    if (m_color)
        return {hex(), rect(), inkOn(*m_color), TextStyles::monospaced(11, QFont::Bold)};
    return {QStringLiteral("None"), rect(), readableFade(palette().color(QPalette::WindowText), noneOpacity, ground),
            TextStyles::system(11, QFont::Medium)};
}

QSize SuggestionChip::sizeHint() const { return {74, 24}; }

void SuggestionChip::mousePressEvent(QMouseEvent *event)
{
    // Taken here, so that the release comes here too and copies.
    if (event->button() == Qt::RightButton) {
        // The base handler is not called, so a right press neither sets the button down nor starts
        // a drag.
        event->accept();
        return;
    }
    DragButton::mousePressEvent(event);
}

void SuggestionChip::mouseMoveEvent(QMouseEvent *event)
{
    // Without a colour, DragButton's move handling is skipped, so no drag can start.
    if (m_color)
        DragButton::mouseMoveEvent(event);
    else
        QAbstractButton::mouseMoveEvent(event);
}

void SuggestionChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // The copy happens only if the release falls inside the chip; moving off it before
        // releasing cancels.
        if (m_color && rect().contains(event->position().toPoint()))
            emit copyRequested(hex());
        event->accept();
        return;
    }
    DragButton::mouseReleaseEvent(event);
}

void SuggestionChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A half-point inset puts the 1 point pen on pixel centres, so the outline is not clipped at
    // the edges.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor text = palette().color(QPalette::WindowText);
    QColor outline = text;
    // With no fill, the "None" outline is stronger and dashed so the empty chip still shows its
    // shape.
    outline.setAlphaF(m_color ? 0.15 : 0.35);
    QPen pen(outline, 1);
    if (!m_color)
        pen.setStyle(Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(m_color ? QBrush(toQColor(*m_color)) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(shape, chipRadius, chipRadius);

    const PaintedText face = paintedText();
    painter.setPen(face.color);
    painter.setFont(face.font);
    painter.drawText(face.rect, Qt::AlignCenter, face.text);
    // The ring is drawn last, over the face.
    paintFocusRing(painter, *this, rect(), chipRadius);
}
