#pragma once

#include <QWidget>

class DesktopServices;

// The floating palette's window: borderless, above other windows (where the
// desktop lets a window ask) and never taking the keyboard from the window in
// use, not even when clicked. Its size is fixed, which is also what makes a
// tiling compositor float it rather than tile it. While movable, dragging its
// background moves it. It reports the pointer coming and going, for the fade.
class FloatingPalettePanel : public QWidget
{
    Q_OBJECT

public:
    explicit FloatingPalettePanel(const DesktopServices &desktop, QWidget *parent = nullptr);

    void setMovableByBackground(bool movable) { m_movable = movable; }
    bool isMovableByBackground() const { return m_movable; }

signals:
    void hoverChanged(bool inside);
    void closed();
    // The first paint after being shown: the window manager has the panel.
    void shownOnScreen();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_movable = true;
    bool m_justShown = false;
    // Where the pointer took the panel, while a manual move runs.
    std::optional<QPoint> m_grab;
};
