#pragma once

#include <QWidget>

// The floating palette's window: borderless, above other windows and never
// taking the keyboard from the window in use, not even when clicked. While
// movable, dragging its background moves it. It reports the pointer coming
// and going, for the fade.
class FloatingPalettePanel : public QWidget
{
    Q_OBJECT

public:
    // `translucent`: the desktop composites, so rounded corners may be soft.
    explicit FloatingPalettePanel(bool translucent, QWidget *parent = nullptr);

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
