#include "toastwindowcontroller.h"

#include "toastview.h"

#include <QGuiApplication>
#include <QLayout>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSequentialAnimationGroup>
#include <QWindow>

namespace {

QPropertyAnimation *fade(QWidget *window, qreal from, qreal to, int ms)
{
    auto *animation = new QPropertyAnimation(window, "windowOpacity");
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(ms);
    return animation;
}

} // namespace

ToastWindowController &ToastWindowController::shared()
{
    static ToastWindowController instance;
    return instance;
}

void ToastWindowController::closeWindow()
{
    // The animation belongs to the window: stopping and deleting it drops the
    // old toast's pending fade and close, so they cannot reach a newer toast.
    if (m_animation)
        m_animation->stop();
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
    }
    m_window = nullptr;
    m_animation = nullptr;
}

void ToastWindowController::show(const QString &hex, const QPoint &at)
{
    if (!notified(ToastView::copiedText(hex), ToastView::dotColor(hex)))
        present(new ToastView(hex, m_translucent), at);
}

void ToastWindowController::showNotice(const QString &message, const QPoint &at)
{
    if (!notified(message, QColor()))
        present(ToastView::notice(message, m_translucent), at);
}

bool ToastWindowController::notified(const QString &text, const QColor &dot)
{
    if (!m_notify || QGuiApplication::focusWindow())
        return false;
    closeWindow();
    m_notify(text, dot);
    return true;
}

void ToastWindowController::present(ToastView *view, const QPoint &at)
{
    closeWindow();

    // Where the desktop places windows itself, inside the window with the
    // keyboard: a tool tip with a parent is the toolkit's popup of it.
    QWindow *host = m_notify ? QGuiApplication::focusWindow() : nullptr;
    if (host) {
        view->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                             | Qt::WindowTransparentForInput);
        view->winId();
        view->windowHandle()->setTransientParent(host);
    } else {
        // Unmanaged as well: a window manager's frame around the toast would
        // catch the clicks the toast itself lets through.
        view->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                             | Qt::WindowTransparentForInput | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint);
    }
    view->setAttribute(Qt::WA_ShowWithoutActivating);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->layout()->activate();
    const QRect pill = view->pillGeometry();

    // The pill at the bottom centre of the window it shows in, or of the
    // usable area of the screen the pointer is on.
    QRect area = host ? host->geometry() : QRect();
    const int offset = host ? insideOffset : bottomOffset;
    if (!host) {
        QScreen *screen = QGuiApplication::screenAt(at);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen)
            area = screen->availableGeometry();
    }
    if (area.isValid()) {
        const int pillLeft = area.x() + (area.width() - pill.width()) / 2;
        const int pillTop = area.y() + area.height() - offset - pill.height();
        view->move(pillLeft - pill.x(), pillTop - pill.y());
    } else {
        view->move(at - pill.topLeft());
    }

    auto *steps = new QSequentialAnimationGroup(view);
    if (m_fades) {
        view->setWindowOpacity(0);
        steps->addAnimation(fade(view, 0, 1, fadeInMs));
        steps->addPause(holdMs);
        steps->addAnimation(fade(view, 1, 0, fadeOutMs));
    } else {
        steps->addPause(fadeInMs + holdMs + fadeOutMs);
    }
    view->show();
    m_window = view;

    connect(steps, &QAbstractAnimation::finished, this, [this, view] {
        if (m_window == view)
            closeWindow();
    });
    m_animation = steps;
    steps->start();
}
