#pragma once

#include <memory>
#include <vector>

class MagnifierWindow;
class QScreen;
class X11FrozenScreen;

// Magnifier windows kept, hidden, from one pick to the next: making a window
// costs more than all the rest of opening the magnifier. One per screen.
class MagnifierWindowPool
{
public:
    MagnifierWindowPool();
    ~MagnifierWindowPool();

    // Makes a window for every screen that has none, ahead of the first pick,
    // with what the loupe's first painting loads.
    void prepare();
    // A hidden window on `screen` showing `frozen`: a kept one, or a new one.
    std::unique_ptr<MagnifierWindow> take(QScreen *screen, std::unique_ptr<X11FrozenScreen> frozen);
    // Hides the window, lets its frozen screen go, and keeps it.
    void giveBack(std::unique_ptr<MagnifierWindow> window);

private:
    std::vector<std::unique_ptr<MagnifierWindow>> m_kept;
};
