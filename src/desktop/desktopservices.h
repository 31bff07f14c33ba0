#pragma once

#include <QPoint>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class DesktopAppearance;
class QColor;
class DesktopShortcutTriggers;
class QObject;
class QWidget;
class QWindow;
class GlobalShortcuts;
class ScreenSampler;
class ShortcutConflicts;
class ShortcutStore;

// The desktop facilities views and managers use, behind one interface so that
// tests can give fakes and views never see which desktop they run on.
class DesktopServices
{
public:
    virtual ~DesktopServices() = default;

    // Replaces the clipboard's contents with one plain text.
    virtual void setClipboardText(const QString &text) = 0;
    // Copies asked for from outside Tintora's windows (a global shortcut,
    // `tintora --action`), when none of them may have the keyboard. Wayland
    // gives the clipboard only to the program with the keyboard, unless the
    // compositor offers a data-control protocol. Whether such copies reach
    // the clipboard whichever window has the keyboard; and one such copy,
    // false where the desktop refused it.
    virtual bool copiesWithoutFocus() { return true; }
    virtual bool setClipboardTextFromShortcut(const QString &text)
    {
        setClipboardText(text);
        return true;
    }
    // The pointer in global (virtual desktop) coordinates.
    virtual QPoint pointerPosition() const = 0;
    // Opens an address in the default browser or mail program.
    virtual bool openUrl(const QUrl &url) = 0;
    // Whether the screen may be captured without asking the user.
    virtual bool canCaptureScreen() const = 0;
    // Whether picks go through the desktop's screenshot portal, which the
    // desktop answers (Wayland), rather than reading the screen here (X11).
    virtual bool picksThroughPortal() const { return false; }
    // A new sampler for one pick (X11 magnifier, or the desktop portal).
    virtual std::unique_ptr<ScreenSampler> createSampler() = 0;
    // Readies what the first pick needs (the X11 magnifier's windows), once
    // start-up has shown its first frame.
    virtual void prepareSampler() { }
    // Whether the shortcuts can take keys system-wide. Where they cannot
    // (Wayland), the desktop binds the keys.
    virtual bool grabsGlobalShortcuts() const { return true; }
    // Where the desktop keeps the shortcuts itself and Tintora registers its
    // actions there (the portal's GlobalShortcuts), the keys it reports for
    // each. Nothing where keys are grabbed here, or where the desktop's
    // keyboard settings bind `tintora --action`.
    virtual const DesktopShortcutTriggers *desktopShortcutTriggers() { return nullptr; }
    // Where keys are grabbed here, the shortcuts whose keys another program
    // holds, as the global shortcuts made here find them. Nothing elsewhere.
    virtual const ShortcutConflicts *shortcutConflicts() const { return nullptr; }
    // The system-wide shortcuts over this store.
    virtual std::unique_ptr<GlobalShortcuts> createGlobalShortcuts(ShortcutStore &store) = 0;
    // The desktop's preferred colour scheme, followed as it changes.
    virtual std::unique_ptr<DesktopAppearance> createAppearance() = 0;
    // Asks that a shown window stay above other windows and appear on every
    // workspace. Sessions without the notion (Wayland gives apps no say)
    // leave it as it is.
    virtual void keepAboveOnEveryWorkspace(QWindow *) { }
    // Shows a window in front, with the keyboard, for a start the desktop
    // gave `launchToken` (an X11 startup id or a Wayland activation token;
    // empty when it gave none): with it the desktop lets the window take the
    // focus and ends its launch feedback (the busy pointer), which a second
    // start that hands over to the running one never ends itself.
    virtual void bringForward(QWidget *window, const QByteArray &launchToken);
    // The desktop's file dialogs (through the portal where one runs): a file
    // to read, a file to write (`suggested` is the name offered; when asked,
    // `chosenFilter` gets the one of `filter`'s file types the user chose),
    // a folder. Empty when the user cancels.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &filter);
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &suggested, const QString &filter,
                                 QString *chosenFilter);
    virtual QString folderName(QWidget *parent, const QString &title);
    // Whether windows can be partly transparent (a compositing manager runs);
    // without one, transparent pixels show black.
    virtual bool drawsTranslucentWindows() const { return true; }

    // What the desktop keeps to itself (Wayland's compositor does): views
    // offer no control for it and make no request it would ignore, and each
    // such request would cost a warning line.
    // Whether the desktop alone stacks windows: no window asks to stay on top.
    virtual bool decidesWindowStacking() const { return false; }
    // Whether a window may set its own opacity.
    virtual bool setsWindowOpacity() const { return true; }
    // Whether a window may take the pointer for itself, as a menu does.
    virtual bool grabsPointer() const { return true; }
    // Whether a window may choose its place and appear without taking the
    // keyboard, as the copy toast does. Where it may not, the compositor
    // places each new window and may give it the keyboard.
    virtual bool placesWindows() const { return true; }
    // A brief message among the desktop's notifications, with the colour it
    // is about when valid, replacing the one shown before; said once on
    // standard error where no notification server answers.
    virtual void notify(const QString &text, const QColor &color) = 0;
    // Whether a tray would show Tintora's icon now (a StatusNotifier host,
    // or an X11 tray): without one, a closed window cannot be brought back.
    virtual bool showsTrayIcon() const;
    // Calls `ready` (while `context` lives) once a tray icon can be made: at
    // once where the toolkit's icon finds a tray that comes later by itself
    // (X11's system tray), else when a StatusNotifier host is there.
    virtual void whenTrayCanShowIcon(QObject *context, std::function<void()> ready);
};

// Settles what the toolkit needs to know of the session before it starts;
// called before the QApplication is made.
void prepareToolkit();

// The implementation for the running session (X11, or Wayland through the
// desktop portals). Needs a QGuiApplication.
std::unique_ptr<DesktopServices> createDesktopServices();
