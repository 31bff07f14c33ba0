#pragma once

#include <QLabel>

// One line of text that may be narrower than its text: what does not fit
// ends in "…", and the whole text is then its tool tip. A screen reader
// always gets the whole text. It asks its layout for the whole text's width
// but lets itself be made as narrow as the ellipsis.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(const QString &text = QString(), QWidget *parent = nullptr);

    void setFullText(const QString &text);
    QString fullText() const { return m_fullText; }
    bool isElided() const { return text() != m_fullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();

    QString m_fullText;
};
