#pragma once

#include <QByteArray>
#include <QObject>
#include <memory>
#include <vector>

class QSocketNotifier;
struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_data_control_device_v1;
struct zwlr_data_control_manager_v1;
struct zwlr_data_control_source_v1;

// Sets the clipboard through the compositor's data-control protocol (wlroots
// compositors, KDE), which, unlike the core protocol, does not ask for the
// keyboard focus. On a Wayland connection of its own, beside the toolkit's;
// Tintora keeps running, so it serves the text itself to every program that
// pastes it, until another program sets the clipboard.
class WaylandDataControl : public QObject
{
    Q_OBJECT

public:
    // Connects to the compositor `WAYLAND_DISPLAY` names, if any.
    WaylandDataControl();
    ~WaylandDataControl() override;

    // The compositor offers data-control and the connection holds.
    bool isAvailable() const { return m_device && !m_ended; }
    // False where unavailable, or where the compositor refused the text.
    bool setText(const QString &text);

private:
    struct Source;

    void listenToRegistry();
    void listenToDevice();
    void dispatch();
    // Ends the connection for good, saying why.
    void disconnectFor(const QString &reason);
    void drop(Source *source);
    void release();

    wl_display *m_display = nullptr;
    wl_registry *m_registry = nullptr;
    wl_seat *m_seat = nullptr;
    zwlr_data_control_manager_v1 *m_manager = nullptr;
    zwlr_data_control_device_v1 *m_device = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    bool m_ended = false;
    // Every source not yet cancelled: the compositor may still ask the
    // previous one for its text until it hears of the newer.
    std::vector<std::unique_ptr<Source>> m_sources;
};
