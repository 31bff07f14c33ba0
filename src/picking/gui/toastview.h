#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

// The copy toast's content: a colour dot and "<text> loaded." on a dark pill
// with a soft shadow, or a notice alone in the same pill. Where the desktop
// composites, the widget is transparent around the pill so the shadow has
// room; where it does not (transparent pixels would show black), the window
// is cut to the pill's shape instead.
class ToastView : public QWidget
{
    Q_OBJECT

public:
    explicit ToastView(const QString &hexCode, bool translucent = true, QWidget *parent = nullptr);
    // A notice: its words alone, without a colour dot.
    static ToastView *notice(const QString &message, bool translucent = true);
    // What a toast for a copied `hexCode` says, and the colour of its dot.
    static QString copiedText(const QString &hexCode);
    static QColor dotColor(const QString &hexCode);

    // Empty for a notice.
    QString hexCode() const { return m_hexCode; }
    QString text() const { return m_text; }
    // Where the pill sits inside the widget.
    QRect pillGeometry() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ToastView(const QString &hexCode, const QString &text, bool withDot, bool translucent, QWidget *parent);

    bool m_translucent;
    QString m_hexCode;
    QString m_text;
    QWidget *m_pill;
    QLabel *m_label;
};
