#pragma once

#include <QLabel>

// Plain text on as many lines as its width needs, broken between words and,
// where one word is longer than the line (a name of one's own without
// spaces), inside it: nothing is ever cut or shortened. It asks its layout
// for the text's width on one line and its height at the width it gets.
class WrappingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrappingLabel(QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The text's lines inside `width`, from the top.
    QList<QString> linesAt(int width) const;
};
