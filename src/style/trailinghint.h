#pragma once

#include <QObject>
#include <QString>

class QBoxLayout;
class QLabel;
class QWidget;

// Keeps a shortcut hint whole: at the end of its line while the line has room
// for it beside the rest, otherwise on a line of its own under it, broken
// after a "+" where even that line is too narrow. It follows its owner's
// width and the line's texts by itself.
class TrailingHint : public QObject
{
    Q_OBJECT

public:
    // `line` spans the owner's layout from margin to margin; in it the hint
    // sits before `before` (at its end when none). `below` is the hint's own
    // line under it, where it sits aligned to `belowAlignment`.
    TrailingHint(QWidget *owner, QBoxLayout *line, QLabel *hint, QBoxLayout *below,
                 Qt::Alignment belowAlignment = Qt::AlignRight, QWidget *before = nullptr);

    // The hint's text; empty hides it.
    void setText(const QString &text);
    QString text() const { return m_text; }
    bool isBelow() const;
    QLabel *label() const { return m_hint; }
    // Puts the hint where it fits at the owner's current width.
    void place();

signals:
    // The hint went under its line (true) or back into it.
    void movedBelow(bool below);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int lineWidth() const;
    // How wide the line's other items are, with their spacing.
    int restWidth() const;

    QWidget *m_owner;
    QBoxLayout *m_line;
    QLabel *m_hint;
    QBoxLayout *m_below;
    Qt::Alignment m_belowAlignment;
    QWidget *m_before;
    QString m_text;
};
