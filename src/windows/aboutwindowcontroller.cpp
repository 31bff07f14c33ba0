/*
 * Builds the About dialog lazily through the OwnedWindow factory passed in the constructor, so
 * show() creates and centres it on the first call and reuses it afterwards. setPalette stores the
 * palette for a dialog not yet made, and applies it at once to one that already exists.
 */
#include "aboutwindowcontroller.h"

#include "aboutview.h"

AboutWindowController::AboutWindowController(DesktopServices &desktop, QObject *parent)
    : QObject(parent), m_desktop(desktop), m_window([this] { return createWindow(); })
{ }

QDialog *AboutWindowController::createWindow()
{
    auto *window = new QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setObjectName(QStringLiteral("about"));
    window->setWindowTitle(QStringLiteral("About Tintora"));
    // The stored palette is applied here because a setPalette call made before the first show only
    // records it.
    window->setPalette(m_palette);
    m_view = new AboutView(QStringLiteral(TINTORA_VERSION), QStringLiteral(TINTORA_BUILD_NUMBER),
                           AppLinks::configured(), m_desktop, window);
    frameView(window, m_view);
    connect(m_view, &AboutView::closeRequested, window, &QDialog::close);
    window->adjustSize();
    centerOnScreen(window);
    return window;
}

void AboutWindowController::show() { m_window.show(); }

void AboutWindowController::setPalette(const QPalette &palette)
{
    m_palette = palette;
    if (QDialog *window = m_window.existing())
        window->setPalette(palette);
}
