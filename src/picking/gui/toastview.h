#pragma once

#include <QWidget>

class QLabel;

// The copy toast's content: a colour dot and "<text> loaded." on a dark pill
// with a soft shadow. Where the desktop composites, the widget is transparent
// around the pill so the shadow has room; where it does not (transparent
// pixels would show black), the window is cut to the pill's shape instead.
class ToastView : public QWidget
{
    Q_OBJECT

public:
    explicit ToastView(const QString &hexCode, bool translucent = true, QWidget *parent = nullptr);

    QString hexCode() const { return m_hexCode; }
    QString text() const;
    // Where the pill sits inside the widget.
    QRect pillGeometry() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_translucent;
    QString m_hexCode;
    QWidget *m_pill;
    QLabel *m_label;
};
