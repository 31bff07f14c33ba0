#pragma once

#include <QWidget>

class FittingLabel;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;
class TrailingHint;
class WrappingLabel;
struct ThemeColors;

// One row of the details section: a notation's or copy format's name, the
// foreground in it, the shortcut that copies it and a copy button, on a
// rounded card. Every text stays whole: a name wider than the label column
// goes on a line of its own above the value (on more lines where it needs
// them), a hint without room beside the value goes under it, and a value
// without room is set smaller.
class ColorDetailRow : public QWidget
{
    Q_OBJECT

public:
    explicit ColorDetailRow(QWidget *parent = nullptr);

    // `label` is the notation's name ("HEX", "RGB", ...) or the format's.
    void setLabel(const QString &label);
    void setValue(const QString &value);
    // What the copy button copies (hex without its "#", a format's text).
    void setCopyText(const QString &text);
    // The width of the label column, which the section makes the same in
    // every row; a label wider than it goes above the value.
    void setLabelWidth(int width);
    // How wide `label` is on one line.
    static int labelWidth(const QString &label);
    // Whether the label sits above the value, for want of room beside it.
    bool isLabelAbove() const;
    // How much taller the row is at its width than with its label on one
    // line beside the value.
    int extraHeight() const;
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
    QString copyText() const { return m_copyText; }

signals:
    void copyRequested(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void updateCopyIcon();
    void updateValueName();
    void placeLabel();
    void updatePadding();

    QVBoxLayout *m_lines;
    QHBoxLayout *m_row;
    QSpacerItem *m_belowIndent;
    WrappingLabel *m_label;
    int m_labelWidth = 0;
    QString m_copyText;
    FittingLabel *m_value;
    TrailingHint *m_shortcut;
    QToolButton *m_copy;
    QColor m_fill;
    QColor m_border;
    QColor m_symbol;
    qreal m_borderWidth = 1;
    bool m_hovering = false;
};
