#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QLabel;
class QTimer;
class QVariantAnimation;

// A short message in a dark capsule near the bottom of a window: it rises
// in, stays two seconds and sinks out. A second message within those two
// seconds replaces the words; the first one's timer still ends it.
class StatusCapsule : public QWidget
{
    Q_OBJECT

public:
    static constexpr int shownMs = 2000;

    explicit StatusCapsule(QWidget *window);

    void showMessage(const QString &message);
    QString message() const;
    bool isShowing() const { return m_showing; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();
    void animate(bool in);

    QLabel *m_text;
    QGraphicsOpacityEffect *m_fade;
    QVariantAnimation *m_motion;
    QTimer *m_timer;
    bool m_showing = false;
    // 0 hidden at the bottom edge, 1 fully in place.
    qreal m_progress = 0;
};
