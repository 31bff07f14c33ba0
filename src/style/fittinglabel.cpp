/*
 * Keeps all of one line visible by lowering the font's pixel size to fit the width, never below
 * m_smallest. setText, setFullFont and each resize call fit. fit always starts from m_fullFont, so
 * widening the label grows the text back.
 */
#include "fittinglabel.h"

#include "textstyles.h"

FittingLabel::FittingLabel(const QFont &font, int smallestPixelSize, QWidget *parent)
    : QLabel(parent), m_fullFont(font), m_smallest(smallestPixelSize)
{
    setTextFormat(Qt::PlainText);
    setFont(font);
}

void FittingLabel::setFullFont(const QFont &font)
{
    m_fullFont = font;
    updateGeometry();
    fit();
}

void FittingLabel::setText(const QString &text)
{
    QLabel::setText(text);
    fit();
}

QSize FittingLabel::sizeAt(const QFont &font) const
{
    const QMargins margins = contentsMargins();
    const QFontMetrics metrics(font);
    return {metrics.size(0, text()).width() + margins.left() + margins.right() + 2 * margin(),
            metrics.height() + margins.top() + margins.bottom() + 2 * margin()};
}

QSize FittingLabel::sizeHint() const { return sizeAt(m_fullFont); }

QSize FittingLabel::minimumSizeHint() const
{
    QFont smallest = m_fullFont;
    smallest.setPixelSize(m_smallest);
    // As high as at the full size, so that the line does not jump.
    return {sizeAt(smallest).width(), sizeHint().height()};
}

void FittingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void FittingLabel::fit()
{
    // The room is the contents width less the label margin on each side.
    const QFont font = TextStyles::fitted(m_fullFont, text(), contentsRect().width() - 2 * margin(), m_smallest);
    // Comparing first keeps repeated resizes at the same fit from setting the same font again.
    if (font != this->font())
        setFont(font);
}
