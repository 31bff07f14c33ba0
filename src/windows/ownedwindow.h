#pragma once

#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

// How every window of the app is built: its controller makes it the first
// time it is needed (a frame around one view that reads the shared objects
// itself), keeps it for the life of the app, and brings that same window
// forward whenever it is asked for again, never a second one.
template <typename Window>
class OwnedWindow
{
public:
    using Factory = std::function<Window *()>;

    explicit OwnedWindow(Factory create) : m_create(std::move(create)) { }
    ~OwnedWindow() { delete m_window; }
    OwnedWindow(const OwnedWindow &) = delete;
    OwnedWindow &operator=(const OwnedWindow &) = delete;

    // The window, made now if it was not yet.
    Window *window()
    {
        if (!m_window)
            m_window = m_create();
        return m_window;
    }
    // The window if it has been made, else nothing.
    Window *existing() const { return m_window; }

    // On screen, in front, with the keyboard.
    void show()
    {
        Window *shown = window();
        shown->show();
        shown->raise();
        shown->activateWindow();
    }

private:
    Factory m_create;
    QPointer<Window> m_window;
};

// Places a window in the middle of the primary screen's free area.
inline void centerOnScreen(QWidget *window)
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

// Lays a window's one view into it edge to edge; the view decides the size.
inline void frameView(QWidget *window, QWidget *view)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
