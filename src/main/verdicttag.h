#pragma once

#include "style/paintedtext.h"

#include <QMargins>
#include <QWidget>

// A WCAG level with its verdict: a symbol and the level's name on a rounded
// wash of green when it passes, of red when it fails; the symbol and name in
// the verdict's colour deepened until they read on the wash. Painted in one pass:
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
        // How much of the wash and outline a failing tag keeps: it recedes
        // while its symbol and name still read.
        qreal failOpacity;
    };

    VerdictTag(const QString &level, const Look &look, QWidget *parent = nullptr);

    void setPass(bool pass);
    // What the level is of ("Normal", "Large"), for the name it is heard by.
    void setGroup(const QString &group);
    bool isPass() const { return m_pass; }
    QString level() const { return m_level; }
    // Of the wash and outline: 1.0 when it passes, the look's fail opacity
    // when it fails.
    qreal fillOpacity() const { return m_pass ? 1.0 : m_look.failOpacity; }
    // The level's name as painted, on the ground of the palette's window.
    PaintedText paintedText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void describe();
    QFont font() const;
    QColor hue() const;
    QColor wash() const;

    QString m_level;
    QString m_group;
    Look m_look;
    bool m_pass = false;
};
