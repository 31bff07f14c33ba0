/*
 * Keeps at most one hidden, already created MagnifierWindow per screen between picks, matched by
 * the screen the window's geometry put it on. prepare makes the missing ones, take hands one out,
 * frozen, or makes a new one, and giveBack thaws a window and keeps it unless its screen already
 * has one.
 */
#include "magnifierwindowpool.h"

#include "magnifierwindow.h"
#include "x11frozenscreen.h"

#include <QGuiApplication>
#include <algorithm>

MagnifierWindowPool::MagnifierWindowPool() = default;

MagnifierWindowPool::~MagnifierWindowPool() = default;

void MagnifierWindowPool::prepare()
{
    for (QScreen *screen : QGuiApplication::screens()) {
        // Screens that already have a kept window are skipped, so calling prepare again adds only
        // new screens.
        if (std::none_of(m_kept.begin(), m_kept.end(),
                         [screen](const auto &candidate) { return candidate->screen() == screen; })) {
            m_kept.push_back(std::make_unique<MagnifierWindow>());
            m_kept.back()->prepare(screen);
        }
    }
}

std::unique_ptr<MagnifierWindow> MagnifierWindowPool::take(QScreen *screen, std::unique_ptr<X11FrozenScreen> frozen)
{
    std::unique_ptr<MagnifierWindow> window;
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(),
                                   [screen](const auto &candidate) { return candidate->screen() == screen; });
    if (kept != m_kept.end()) {
        window = std::move(*kept);
        m_kept.erase(kept);
    } else {
        // A new window is not prepared; freeze sets its geometry, and the loupe's font loads at
        // its first painting.
        window = std::make_unique<MagnifierWindow>();
    }
    window->freeze(screen, std::move(frozen));
    return window;
}

void MagnifierWindowPool::giveBack(std::unique_ptr<MagnifierWindow> window)
{
    window->thaw();
    const bool screenHasOne = std::any_of(m_kept.begin(), m_kept.end(), [&window](const auto &candidate) {
        return candidate->screen() == window->screen();
    });
    // A second window for the same screen is destroyed here instead of kept.
    if (!screenHasOne)
        m_kept.push_back(std::move(window));
}
