#pragma once

#include "ownedwindow.h"

#include <QDialog>
#include <QObject>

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
    QDialog *window() const { return m_window.existing(); }
    AboutView *view() const { return m_view; }

private:
    QDialog *createWindow();

    DesktopServices &m_desktop;
    AboutView *m_view = nullptr;
    OwnedWindow<QDialog> m_window;
};
