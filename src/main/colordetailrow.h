#pragma once

#include <QWidget>

class FittingLabel;
class QLabel;
class QToolButton;
class TrailingHint;
struct ThemeColors;

// One row of the details section: a notation's name, the foreground in it,
// the shortcut that copies it and a copy button, on a rounded card. Every
// text stays whole: a hint without room beside the value goes under it, and
// a value without room is set smaller.
class ColorDetailRow : public QWidget
{
    Q_OBJECT

public:
    explicit ColorDetailRow(QWidget *parent = nullptr);

    // `label` is the notation's name ("HEX", "RGB", ...).
    void setLabel(const QString &label);
    void setValue(const QString &value);
    // A shortcut's display text; empty shows none.
    void setShortcut(const QString &shortcut);
    void applyTheme(const ThemeColors &colors);

    QString label() const;
    QString value() const;
    QString shortcutHint() const;
    // Whether the hint sits under the value, for want of room beside it.
    bool isHintBelow() const;
    QToolButton *copyButton() const { return m_copy; }
    bool isHovering() const { return m_hovering; }
    // What the copy button copies: the value, hex without its "#".
    QString copyText() const;

signals:
    void copyRequested(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void updateCopyIcon();
    void updateValueName();

    QLabel *m_label;
    FittingLabel *m_value;
    TrailingHint *m_shortcut;
    QToolButton *m_copy;
    QColor m_fill;
    QColor m_border;
    QColor m_symbol;
    qreal m_borderWidth = 1;
    bool m_hovering = false;
};
