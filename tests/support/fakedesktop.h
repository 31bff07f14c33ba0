#pragma once

#include "desktop/desktopappearance.h"
#include "desktop/desktopservices.h"
#include "desktop/desktopshortcuttriggers.h"
#include "desktop/globalshortcuts.h"
#include "desktop/screensampler.h"
#include "desktop/shortcutconflicts.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>

// A sampler the test completes by hand, as the user would click or cancel.
class FakeSampler : public ScreenSampler
{
    Q_OBJECT

public:
    using ScreenSampler::ScreenSampler;

    void show(std::function<void(std::optional<ColorValue>)> done) override { m_done = std::move(done); }

    bool isShown() const { return bool(m_done); }
    void complete(const std::optional<ColorValue> &color)
    {
        auto done = std::exchange(m_done, {});
        if (done)
            done(color);
    }
    // As the desktop fails the pick: the explanation, then no colour.
    void fail(const QString &explanation)
    {
        emit failed(explanation);
        complete(std::nullopt);
    }

private:
    std::function<void(std::optional<ColorValue>)> m_done;
};

// Shortcut handlers the test fires by name, as a key release would.
class FakeGlobalShortcuts : public GlobalShortcuts
{
    Q_OBJECT

public:
    using GlobalShortcuts::GlobalShortcuts;

    void setHandler(const QString &name, std::function<void()> handler) override
    {
        if (handler)
            m_handlers.insert(name, std::move(handler));
        else
            m_handlers.remove(name);
        m_order << name;
    }

    bool trigger(const QString &name)
    {
        const auto handler = m_handlers.value(name);
        if (!handler)
            return false;
        handler();
        return true;
    }

    // Every name given to setHandler, in call order.
    QStringList registrationOrder() const { return m_order; }

private:
    QMap<QString, std::function<void()>> m_handlers;
    QStringList m_order;
};

// A desktop colour scheme the test switches, as the user would.
class FakeDesktopAppearance : public DesktopAppearance
{
    Q_OBJECT

public:
    explicit FakeDesktopAppearance(PreferredColorScheme scheme = PreferredColorScheme::noPreference) : m_scheme(scheme)
    { }

    PreferredColorScheme colorScheme() const override { return m_scheme; }
    void setColorScheme(PreferredColorScheme scheme)
    {
        m_scheme = scheme;
        emit colorSchemeChanged();
    }

private:
    PreferredColorScheme m_scheme;
};

// Asks a FakeDesktopServices for Wayland's limits from the start.
struct WaylandLimits { };

// Records what the views and managers ask of the desktop.
class FakeDesktopServices : public DesktopServices
{
public:
    FakeDesktopServices() = default;
    explicit FakeDesktopServices(WaylandLimits) : throughPortal(true), waylandLimits(true) { }
    // A desktop that keeps the shortcuts and reports these keys for them.
    explicit FakeDesktopServices(const QHash<QString, QString> &reportedKeys) : desktopKeepsShortcuts(true)
    {
        desktopTriggers.replace(reportedKeys);
    }

    void setClipboardText(const QString &text) override { clipboard << text; }
    bool copiesWithoutFocus() override { return shortcutCopiesReachClipboard; }
    bool setClipboardTextFromShortcut(const QString &text) override
    {
        if (!shortcutCopiesReachClipboard)
            return false;
        clipboard << text;
        return true;
    }
    QPoint pointerPosition() const override { return pointer; }
    bool openUrl(const QUrl &url) override
    {
        openedUrls << url;
        return opensUrls;
    }
    bool canCaptureScreen() const override { return captureAllowed; }
    bool picksThroughPortal() const override { return throughPortal; }
    bool grabsGlobalShortcuts() const override { return grabsKeys; }
    const DesktopShortcutTriggers *desktopShortcutTriggers() override
    {
        return desktopKeepsShortcuts ? &desktopTriggers : nullptr;
    }
    const ShortcutConflicts *shortcutConflicts() const override { return grabsKeys ? &conflicts : nullptr; }
    // The test sets what the "dialogs" answer; each asks is recorded.
    QString openFileName(QWidget *, const QString &title, const QString &) override
    {
        dialogs << title;
        return chosenFile;
    }
    QString saveFileName(QWidget *, const QString &title, const QString &suggested, const QString &filter,
                         QString *chosenFilter) override
    {
        dialogs << title;
        suggestedNames << suggested;
        offeredFilters << filter;
        if (chosenFilter)
            *chosenFilter = filter.split(QStringLiteral(";;")).value(chosenFilterIndex);
        return chosenFile;
    }
    QString folderName(QWidget *, const QString &title) override
    {
        dialogs << title;
        return chosenFile;
    }
    std::unique_ptr<ScreenSampler> createSampler() override
    {
        auto sampler = std::make_unique<FakeSampler>();
        samplers << sampler.get();
        return sampler;
    }
    std::unique_ptr<GlobalShortcuts> createGlobalShortcuts(ShortcutStore &) override
    {
        auto created = std::make_unique<FakeGlobalShortcuts>();
        shortcuts = created.get();
        ++shortcutObjectsCreated;
        return created;
    }
    std::unique_ptr<DesktopAppearance> createAppearance() override { return std::make_unique<FakeDesktopAppearance>(); }
    bool decidesWindowStacking() const override { return waylandLimits; }
    bool setsWindowOpacity() const override { return !waylandLimits; }
    bool grabsPointer() const override { return !waylandLimits; }
    bool placesWindows() const override { return !waylandLimits; }
    void notify(const QString &text, const QColor &color) override { notifications << qMakePair(text, color); }
    bool showsTrayIcon() const override { return trayShown; }
    // At once while a tray shows icons; else kept for the test to call.
    void whenTrayCanShowIcon(QObject *, std::function<void()> ready) override
    {
        if (trayShown)
            return ready();
        trayReady = std::move(ready);
    }

    // The most recent sampler that is still open, or nothing.
    FakeSampler *openSampler() const
    {
        for (auto it = samplers.crbegin(); it != samplers.crend(); ++it) {
            if (*it && (*it)->isShown())
                return *it;
        }
        return nullptr;
    }
    int openSamplerCount() const
    {
        int count = 0;
        for (const auto &sampler : samplers)
            count += sampler && sampler->isShown();
        return count;
    }
    QString lastClipboardText() const { return clipboard.isEmpty() ? QString() : clipboard.last(); }

    QStringList clipboard;
    // The messages given to the desktop's notifications, with their colours.
    QList<QPair<QString, QColor>> notifications;
    QPoint pointer{100, 100};
    QList<QUrl> openedUrls;
    bool captureAllowed = true;
    // Picks go through the desktop's portal, as on Wayland.
    bool throughPortal = false;
    // False: no program is there to open an address.
    bool opensUrls = true;
    bool grabsKeys = true;
    // False: a desktop that lets no program without the keyboard set the
    // clipboard (Wayland without data-control), Tintora's windows in the back.
    bool shortcutCopiesReachClipboard = true;
    // The desktop stacks windows and sets their opacity itself, and keeps the
    // pointer from them, as Wayland's compositor does.
    bool waylandLimits = false;
    // False: no tray shows the icon.
    bool trayShown = true;
    // What waits for a tray, while there is none.
    std::function<void()> trayReady;
    // The desktop keeps the shortcuts and reports these keys for them.
    bool desktopKeepsShortcuts = false;
    DesktopShortcutTriggers desktopTriggers;
    // Where keys are grabbed: those another program holds.
    ShortcutConflicts conflicts;
    QString chosenFile;
    // The save dialog's file type the user chooses, by its place in the filter.
    int chosenFilterIndex = 0;
    QStringList dialogs;
    QStringList suggestedNames;
    QStringList offeredFilters;
    QList<QPointer<FakeSampler>> samplers;
    QPointer<FakeGlobalShortcuts> shortcuts;
    int shortcutObjectsCreated = 0;
};
