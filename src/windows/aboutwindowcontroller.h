#pragma once

#include "ownedwindow.h"

#include <QDialog>
#include <QObject>
#include <QPalette>

class AboutView;
class DesktopServices;

// Owns the About window: made on first use and centred, then brought to the
// front again each time instead of opening a second one.
class AboutWindowController : public QObject
{
    Q_OBJECT

public:
    explicit AboutWindowController(DesktopServices &desktop, QObject *parent = nullptr);

    void show();
    // The window keeps out of the theme's colours: the shell hands it the
    // appearance's plain palette, now and whenever the theme changes.
    void setPalette(const QPalette &palette);
    QDialog *window() const { return m_window.existing(); }
    AboutView *view() const { return m_view; }

private:
    QDialog *createWindow();

    DesktopServices &m_desktop;
    QPalette m_palette;
    AboutView *m_view = nullptr;
    OwnedWindow<QDialog> m_window;
};
