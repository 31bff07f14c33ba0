#pragma once

#include <QLabel>

// One line of text that keeps all of it: where its width is short of the
// text at its font's size, the text is set smaller, down to a floor. It asks
// its layout for the width at the full size, so a layout can plan with that.
class FittingLabel : public QLabel
{
    Q_OBJECT

public:
    FittingLabel(const QFont &font, int smallestPixelSize, QWidget *parent = nullptr);

    void setFullFont(const QFont &font);
    QFont fullFont() const { return m_fullFont; }
    // Sets the text and fits it (QLabel's own setText would not fit it).
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QSize sizeAt(const QFont &font) const;
    void fit();

    QFont m_fullFont;
    int m_smallest;
};
