#include "x11screensampler.h"

#include "magnifierwindow.h"
#include "magnifierwindowpool.h"
#include "platform/log.h"
#include "x11frozenscreen.h"
#include "x11pointer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

constexpr int grabAttempts = 50;
constexpr int grabRetryMs = 20;

} // namespace

X11ScreenSampler::X11ScreenSampler(std::shared_ptr<MagnifierWindowPool> windows, QObject *parent)
    : ScreenSampler(parent), m_pool(std::move(windows))
{ }

X11ScreenSampler::X11ScreenSampler(QObject *parent)
    : X11ScreenSampler(std::make_shared<MagnifierWindowPool>(), parent)
{ }

X11ScreenSampler::~X11ScreenSampler()
{
    if (m_open)
        releaseInput();
    giveWindowsBack();
}

void X11ScreenSampler::giveWindowsBack()
{
    for (auto &window : m_windows) {
        window->disconnect(this);
        m_pool->giveBack(std::move(window));
    }
    m_windows.clear();
    m_grabber = nullptr;
    m_position = {};
}

void X11ScreenSampler::show(std::function<void(std::optional<ColorValue>)> done)
{
    if (m_open || !m_windows.empty())
        return;
    m_done = std::move(done);
    m_open = true;
    // Each screen gets a pixmap in the server, which its window shows.
    std::vector<std::pair<QScreen *, std::unique_ptr<X11FrozenScreen>>> captures;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const QRect device(logical.topLeft(), (QSizeF(logical.size()) * screen->devicePixelRatio()).toSize());
        auto frozen = X11FrozenScreen::create(device);
        if (!frozen)
            Log::failure(QStringLiteral("X11ScreenSampler: could not capture the screen ") + screen->name());
        else
            captures.emplace_back(screen, std::move(frozen));
    }
    if (captures.empty()) {
        // Nothing to pick from: a colour made up here would be a wrong one.
        finish(std::nullopt);
        return;
    }
    for (auto &[screen, frozen] : captures) {
        auto window = m_pool->take(screen, std::move(frozen));
        connect(window.get(), &MagnifierWindow::pressed, this, [this](Qt::MouseButton button) {
            if (button == Qt::LeftButton) {
                followPointer();
                finish(colorUnderLoupe());
            } else if (button == Qt::RightButton) {
                finish(std::nullopt);
            }
        });
        m_windows.push_back(std::move(window));
    }
    followPointer();
    // The pixels under the loupe are read before the server copies the
    // screens: waiting for no copy, as the server makes them while the loupe
    // is painted and the windows shown. Every copy is made before any window
    // of ours covers the screen.
    const QImage screenUnderLoupe = m_position.window ? m_position.window->screenUnderLoupe() : QImage();
    for (const auto &window : m_windows)
        window->copyScreen();
    for (const auto &window : m_windows)
        window->showWithLoupe(window.get() == m_position.window ? screenUnderLoupe : QImage());
    // Keys reach whichever window of the application has the focus; they are
    // all meant for the magnifier while it is open.
    qApp->installEventFilter(this);
    qApp->installNativeEventFilter(this);
    m_grabber = m_position.window ? m_position.window : m_windows.front().get();
    grabInput(grabAttempts);
}

void X11ScreenSampler::grabInput(int attemptsLeft)
{
    if (!m_open)
        return;
    QWindow *window = m_grabber->windowHandle();
    window->requestActivate();
    const bool keyboard = window->setKeyboardGrabEnabled(true);
    const bool pointer = window->setMouseGrabEnabled(true);
    // Another program may hold a grab for a moment (a menu, a key still
    // down): try again shortly, and go on without if it never ends.
    if ((!keyboard || !pointer) && attemptsLeft > 1)
        QTimer::singleShot(grabRetryMs, this, [this, attemptsLeft] { grabInput(attemptsLeft - 1); });
}

void X11ScreenSampler::releaseInput()
{
    qApp->removeEventFilter(this);
    qApp->removeNativeEventFilter(this);
    if (m_grabber && m_grabber->windowHandle()) {
        m_grabber->windowHandle()->setKeyboardGrabEnabled(false);
        m_grabber->windowHandle()->setMouseGrabEnabled(false);
    }
}

void X11ScreenSampler::followPointer()
{
    // Asked of the server rather than taken from the event: its position is
    // exact, and a move that arrives after an arrow key's warp cannot take the
    // loupe back to where the pointer was before.
    const std::optional<QPoint> at = X11Pointer::position();
    if (!at)
        return;
    for (const auto &window : m_windows) {
        const QRect area = window->deviceArea();
        if (area.contains(*at)) {
            placeLoupe({window.get(), *at - area.topLeft()});
            return;
        }
    }
}

std::optional<ColorValue> X11ScreenSampler::colorUnderLoupe() const
{
    if (!m_position.window)
        return std::nullopt;
    return m_position.window->colorAt(m_position.pixel);
}

void X11ScreenSampler::placeLoupe(const Position &position)
{
    for (const auto &window : m_windows) {
        window->setLoupe(window.get() == position.window ? std::optional(position.pixel) : std::nullopt);
    }
    m_position = position;
}

void X11ScreenSampler::moveBy(int dx, int dy)
{
    if (!m_position.window)
        return;
    // One device pixel on, onto the screen beside where the step leaves one;
    // at the desktop's edge the loupe stays where it is.
    const QPoint wanted = m_position.window->deviceArea().topLeft() + m_position.pixel + QPoint(dx, dy);
    for (const auto &window : m_windows) {
        const QRect area = window->deviceArea();
        if (area.contains(wanted)) {
            placeLoupe({window.get(), wanted - area.topLeft()});
            X11Pointer::warp(wanted);
            return;
        }
    }
}

bool X11ScreenSampler::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Escape: finish(std::nullopt); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: finish(colorUnderLoupe()); break;
    case Qt::Key_Left: moveBy(-1, 0); break;
    case Qt::Key_Right: moveBy(1, 0); break;
    case Qt::Key_Up: moveBy(0, -1); break;
    case Qt::Key_Down: moveBy(0, 1); break;
    default: break;
    }
    return true;
}

bool X11ScreenSampler::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType == "xcb_generic_event_t" && X11Pointer::isMotion(message))
        followPointer();
    return false;
}

void X11ScreenSampler::finish(std::optional<ColorValue> color)
{
    if (!m_open)
        return;
    m_open = false;
    releaseInput();
    for (const auto &window : m_windows)
        window->hide();
    // The answer goes out from the event loop: its receiver may delete this
    // sampler, which must not happen inside one of its windows' handlers.
    QTimer::singleShot(0, this, [this, color] {
        giveWindowsBack();
        auto done = std::exchange(m_done, {});
        if (done)
            done(color);
    });
}
