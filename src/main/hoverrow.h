#pragma once

#include <QAbstractButton>

class QHBoxLayout;
class QLabel;
class TrailingHint;
class WrappingLabel;

// A full-width row button of the tray panel: its title on the left (on more
// lines where a long format name needs them), extras on the right; under the pointer it turns the accent colour with text that reads on it.
// A shortcut without room at the end of the row goes on a line under it.
class HoverRow : public QAbstractButton
{
    Q_OBJECT

public:
    explicit HoverRow(QWidget *parent = nullptr);

    // The hover fill and the text on it.
    void setAccentColors(const QColor &fill, const QColor &ink);
    bool isHovering() const { return m_hovering; }

    QString title() const;
    void setTitle(const QString &title);
    // The shortcut's display text on the right; empty hides it.
    void setShortcut(const QString &shortcut);
    QString shortcutHint() const;

protected:
    // Lays out [leading] title, stretch, [trailing], shortcut (or the
    // shortcut on a line of its own under them).
    QHBoxLayout *row() const { return m_row; }
    QLabel *titleLabel() const;
    // Labels that turn white with the title while hovering, and otherwise
    // show in the palette's `role` at `restingOpacity`.
    void addTintedLabel(QLabel *label, QPalette::ColorRole role, qreal restingOpacity);

    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setHovering(bool hovering);
    void applyTextColors();
    QColor hoverFill() const;

    bool m_hovering = false;
    QColor m_accent;
    QColor m_onAccent = Qt::white;
    QHBoxLayout *m_row;
    WrappingLabel *m_title;
    TrailingHint *m_shortcut;
    struct TintedLabel {
        QLabel *label;
        QPalette::ColorRole role;
        qreal opacity;
    };
    QList<TintedLabel> m_tinted;
};
