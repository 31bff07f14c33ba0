#pragma once

#include "main/dragbutton.h"

#include <QWidget>
#include <optional>

class ElidedLabel;
class HexEditorPopup;

// The colour disc of one library colour: a click opens its editor, a drag
// carries its hex text.
class LibraryColorDot : public DragButton
{
    Q_OBJECT

public:
    explicit LibraryColorDot(QWidget *parent = nullptr);

    void setHex(const std::optional<QString> &hex);
    QSize sizeHint() const override { return {28, 28}; }

protected:
    QString dragText() const override { return m_hex.value_or(QString()); }
    ColorValue dragColor() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QString> m_hex;
};

// One colour of a saved palette: the disc with its hex under it. It takes
// text dropped from any program, and edits its colour in a small popup.
class LibraryColorDotView : public QWidget
{
    Q_OBJECT

public:
    LibraryColorDotView(int position, const std::optional<QString> &hex, QWidget *parent = nullptr);

    LibraryColorDot *dot() const { return m_dot; }
    ElidedLabel *hexLabel() const { return m_label; }
    // The editor while it is open.
    HexEditorPopup *editor() const { return m_editor; }
    void openEditor();

signals:
    // The store is to hold `hex` at this position.
    void changeRequested(int position, const QString &hex);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int m_position;
    std::optional<QString> m_hex;
    LibraryColorDot *m_dot;
    ElidedLabel *m_label;
    HexEditorPopup *m_editor = nullptr;
};
