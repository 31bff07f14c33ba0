/*
 * Lays plain text out with QTextLayout at a given width, breaking between words or anywhere. The
 * same line breaking drives the height given to layouts and the painting, so the height reserved
 * matches the lines drawn. The size hint is the text's width on one line, and the minimum is the
 * widest single character. Every size adds the label's contents margins plus its margin.
 */
#include "wrappinglabel.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>

namespace {

// Contents margins plus the label's uniform margin on all four sides; every size computation here
// adds or removes exactly these.
QMargins around(const QLabel &label)
{
    return label.contentsMargins() + QMargins(label.margin(), label.margin(), label.margin(), label.margin());
}

} // namespace

WrappingLabel::WrappingLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Read by layouts and checks as a label that wraps, which it is.
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QList<QString> WrappingLabel::linesAt(int width) const
{
    QTextLayout layout(text(), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<QString> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Clamped to at least one pixel, so a zero or negative width still gives a positive line
        // width.
        line.setLineWidth(std::max(1, width));
        lines << text().mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

int WrappingLabel::heightForWidth(int width) const
{
    const QMargins margins = around(*this);
    // At least one line, so an empty text still reserves a line's height: two lines at a line
    // spacing of 17 with top and bottom margins of 2 each give 2*17+4 = 38.
    const qsizetype count = std::max<qsizetype>(1, linesAt(width - margins.left() - margins.right()).size());
    return int(count) * fontMetrics().lineSpacing() + margins.top() + margins.bottom();
}

QSize WrappingLabel::sizeHint() const
{
    const QMargins margins = around(*this);
    const int oneLine = fontMetrics().size(0, text()).width() + margins.left() + margins.right();
    return {oneLine, heightForWidth(oneLine)};
}

QSize WrappingLabel::minimumSizeHint() const
{
    // As narrow as its widest letter: the rest goes on further lines.
    const QMargins margins = around(*this);
    int widest = 0;
    for (const QChar letter : text())
        widest = std::max(widest, fontMetrics().horizontalAdvance(letter));
    const int width = widest + margins.left() + margins.right();
    return {width, fontMetrics().lineSpacing() + margins.top() + margins.bottom()};
}

void WrappingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect room = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const QList<QString> lines = linesAt(room.width());
    const int height = int(lines.size()) * fontMetrics().lineSpacing();
    int top = room.top();
    // Only vertical centring is honoured; otherwise lines start at the top and any spare height
    // stays below them.
    if (alignment() & Qt::AlignVCenter)
        top += std::max(0, (room.height() - height) / 2);
    for (const QString &line : lines) {
        const QRect lineRect(room.left(), top, room.width(), fontMetrics().lineSpacing());
        painter.drawText(lineRect, int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter, line);
        top += fontMetrics().lineSpacing();
    }
}
