#pragma once

#include <QAbstractAnimation>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

#include "toastview.h"

// Owns the one copy toast: it fades in at the bottom centre of the screen the
// pointer is on, stays two seconds and fades out. It never takes the focus and
// lets clicks through. A new toast replaces the current one at once, together
// with whatever the old one still had to do.
class ToastWindowController : public QObject
{
    Q_OBJECT

public:
    static constexpr int fadeInMs = 300;
    static constexpr int holdMs = 2000;
    static constexpr int fadeOutMs = 300;
    // Distance of the toast above the bottom of the usable screen area.
    static constexpr int bottomOffset = 60;
    // Distance of a popup toast above the bottom of the window it shows in.
    static constexpr int insideOffset = 16;

    static ToastWindowController &shared();

    // `at` in global coordinates, normally the pointer when the copy happened.
    void show(const QString &hex, const QPoint &at);
    // The same pill with a notice in place of a copied colour.
    void showNotice(const QString &message, const QPoint &at);
    // Whether the desktop composites translucent windows (the default);
    // without, toasts are cut to their shape and drawn opaque.
    void setTranslucentWindows(bool translucent) { m_translucent = translucent; }
    // Whether a window may set its own opacity (the default); where it may
    // not, the toast shows as long but without fading.
    void setFadesWindows(bool fades) { m_fades = fades; }
    // Where the desktop places every new window itself and may give it the
    // keyboard (Wayland), a toast of its own would land anywhere and take the
    // keyboard from the program the user types in. There the toast shows as a
    // popup inside the bottom of the Tintora window that has the keyboard,
    // which takes neither; while none has it, `notify` carries the toast's
    // text (and its dot's colour, invalid for a notice) to the desktop's
    // notifications instead. Unset (the default), toasts are windows.
    using Notifier = std::function<void(const QString &text, const QColor &dot)>;
    void setNotifier(Notifier notify) { m_notify = std::move(notify); }

    // The toast on screen, if any.
    ToastView *window() const { return m_window; }
    // Its fade-in, hold and fade-out, while they run.
    QAbstractAnimation *animation() const { return m_animation; }

private:
    // Hands the toast to the desktop's notifications where it cannot be
    // shown here (see setNotifier); true when it did.
    bool notified(const QString &text, const QColor &dot);
    void present(ToastView *view, const QPoint &at);
    void closeWindow();

    QPointer<ToastView> m_window;
    QPointer<QAbstractAnimation> m_animation;
    bool m_translucent = true;
    bool m_fades = true;
    Notifier m_notify;
};
