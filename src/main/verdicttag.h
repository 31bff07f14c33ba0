#pragma once

#include <QMargins>
#include <QWidget>

// A WCAG level with its verdict: a symbol and the level's name on a rounded
// wash of green when it passes, of red when it fails. Painted in one pass:
// the verdict flips as colours are picked, and restyling child labels for it
// would cost a frame.
class VerdictTag : public QWidget
{
    Q_OBJECT

public:
    struct Look {
        int textPixels;
        QString passSymbol;
        QString failSymbol;
        int symbolSize;
        QMargins padding;
        int spacing;
        qreal radius;
        qreal washOpacity;
        // 0 draws no outline.
        qreal outlineOpacity;
        // The whole tag's opacity while it fails.
        qreal failOpacity;
    };

    VerdictTag(const QString &level, const Look &look, QWidget *parent = nullptr);

    void setPass(bool pass);
    bool isPass() const { return m_pass; }
    QString level() const { return m_level; }
    // 1.0 when it passes, the look's fail opacity when it fails.
    qreal opacity() const { return m_pass ? 1.0 : m_look.failOpacity; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void describe();
    QFont font() const;

    QString m_level;
    Look m_look;
    bool m_pass = false;
};
