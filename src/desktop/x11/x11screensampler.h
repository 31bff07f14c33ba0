#pragma once

#include "desktop/screensampler.h"

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <memory>
#include <vector>

class MagnifierWindow;
class MagnifierWindowPool;

// The magnifier on X11: every screen is captured once and shown frozen, one
// full-screen window each, with the loupe under the pointer. Arrow keys move
// the pointer one device pixel; a left click (or Return) picks, Escape or a
// right click cancels. The colour is read from the capture, so it is exact.
// The pointer is read and moved in device pixels, so on a scaled screen every
// pixel can be picked.
// Keyboard and pointer are grabbed while it is open.
class X11ScreenSampler : public ScreenSampler, private QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Takes its windows from `windows` and gives them back there, so the next
    // pick need not make them again.
    explicit X11ScreenSampler(std::shared_ptr<MagnifierWindowPool> windows, QObject *parent = nullptr);
    explicit X11ScreenSampler(QObject *parent = nullptr);
    // Closes a magnifier still open, without an answer.
    ~X11ScreenSampler() override;

    void show(std::function<void(std::optional<ColorValue>)> done) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Every move of the pointer the server reports, also those Qt drops.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    // The loupe's place: a screen and a device pixel on it.
    struct Position {
        MagnifierWindow *window = nullptr;
        QPoint pixel;
    };

    void followPointer();
    void moveBy(int dx, int dy);
    void placeLoupe(const Position &position);
    std::optional<ColorValue> colorUnderLoupe() const;
    void grabInput(int attemptsLeft);
    void releaseInput();
    void finish(std::optional<ColorValue> color);
    void giveWindowsBack();

    std::shared_ptr<MagnifierWindowPool> m_pool;
    std::vector<std::unique_ptr<MagnifierWindow>> m_windows;
    MagnifierWindow *m_grabber = nullptr;
    Position m_position;
    std::function<void(std::optional<ColorValue>)> m_done;
    bool m_open = false;
};
