#include "waylanddatacontrol.h"

#include "platform/log.h"
#include "platform/writeall.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <QSocketNotifier>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>

namespace {

// What programs ask a text for; the first is what Wayland programs ask.
constexpr const char *textTypes[] = {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "TEXT", "STRING"};

// Writes all of `bytes` to the reading program and closes the pipe. Never
// waits for a reader that stalls, and a reader that left early must not end
// Tintora with SIGPIPE.
void writeAndClose(int fd, const QByteArray &bytes)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    writeAll(fd, bytes);
    // Take back a SIGPIPE this write raised before the mask is lifted.
    const timespec now{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &now) == SIGPIPE) { }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::close(fd);
}

} // namespace

struct WaylandDataControl::Source {
    WaylandDataControl *owner;
    QByteArray text;
    zwlr_data_control_source_v1 *proxy = nullptr;
};

WaylandDataControl::WaylandDataControl()
{
    // A socket handed over in WAYLAND_SOCKET belongs to the toolkit; without
    // WAYLAND_DISPLAY no compositor was named (libwayland would guess one).
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return;
    m_display = wl_display_connect(nullptr);
    if (!m_display)
        return;
    listenToRegistry();
    // The globals, then the device's first selection.
    if (wl_display_roundtrip(m_display) < 0 || !m_manager || !m_seat) {
        release();
        return;
    }
    m_device = zwlr_data_control_manager_v1_get_data_device(m_manager, m_seat);
    listenToDevice();
    if (wl_display_roundtrip(m_display) < 0) {
        release();
        return;
    }
    m_notifier = new QSocketNotifier(wl_display_get_fd(m_display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WaylandDataControl::dispatch);
}

WaylandDataControl::~WaylandDataControl() { release(); }

void WaylandDataControl::listenToRegistry()
{
    static const wl_registry_listener listener{
        [](void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t) {
            auto *self = static_cast<WaylandDataControl *>(data);
            if (!self->m_manager && std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
                self->m_manager = static_cast<zwlr_data_control_manager_v1 *>(
                    wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 1));
            } else if (!self->m_seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
                self->m_seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
            }
        },
        // A seat that goes away finishes the device, which says so.
        [](void *, wl_registry *, uint32_t) {},
    };
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &listener, this);
}

void WaylandDataControl::listenToDevice()
{
    static const zwlr_data_control_device_v1_listener listener{
        // Offers of what other programs copied: Tintora reads none.
        [](void *, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *) {},
        [](void *, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer) {
            if (offer)
                zwlr_data_control_offer_v1_destroy(offer);
        },
        [](void *data, zwlr_data_control_device_v1 *) {
            static_cast<WaylandDataControl *>(data)->disconnectFor(QStringLiteral("the seat is gone"));
        },
        [](void *, zwlr_data_control_device_v1 *, zwlr_data_control_offer_v1 *offer) {
            if (offer)
                zwlr_data_control_offer_v1_destroy(offer);
        },
    };
    zwlr_data_control_device_v1_add_listener(m_device, &listener, this);
}

bool WaylandDataControl::setText(const QString &text)
{
    if (!isAvailable())
        return false;
    static const zwlr_data_control_source_v1_listener listener{
        [](void *data, zwlr_data_control_source_v1 *, const char *, int32_t fd) {
            writeAndClose(fd, static_cast<Source *>(data)->text);
        },
        // Another program set the clipboard.
        [](void *data, zwlr_data_control_source_v1 *) {
            auto *source = static_cast<Source *>(data);
            source->owner->drop(source);
        },
    };
    auto source = std::make_unique<Source>(Source{this, text.toUtf8()});
    source->proxy = zwlr_data_control_manager_v1_create_data_source(m_manager);
    zwlr_data_control_source_v1_add_listener(source->proxy, &listener, source.get());
    for (const char *type : textTypes)
        zwlr_data_control_source_v1_offer(source->proxy, type);
    zwlr_data_control_device_v1_set_selection(m_device, source->proxy);
    m_sources.push_back(std::move(source));
    // The compositor has taken it once it answers; a refusal ends the
    // connection instead.
    if (wl_display_roundtrip(m_display) < 0) {
        disconnectFor(QString::fromLocal8Bit(std::strerror(wl_display_get_error(m_display))));
        return false;
    }
    return true;
}

void WaylandDataControl::drop(Source *source)
{
    zwlr_data_control_source_v1_destroy(source->proxy);
    std::erase_if(m_sources, [source](const auto &held) { return held.get() == source; });
}

void WaylandDataControl::dispatch()
{
    // The handlers' own requests (a cancelled source's destroy) go out at once.
    if (wl_display_dispatch(m_display) < 0 || wl_display_flush(m_display) < 0)
        disconnectFor(QString::fromLocal8Bit(std::strerror(wl_display_get_error(m_display))));
}

void WaylandDataControl::disconnectFor(const QString &reason)
{
    if (m_ended)
        return;
    m_ended = true;
    Log::failure(QStringLiteral("Wayland clipboard: the connection to the compositor ended: ") + reason);
    if (m_notifier)
        m_notifier->setEnabled(false);
    // Not inside the dispatch that reported it.
    QMetaObject::invokeMethod(this, &WaylandDataControl::release, Qt::QueuedConnection);
}

void WaylandDataControl::release()
{
    delete m_notifier;
    m_notifier = nullptr;
    for (const auto &source : m_sources)
        zwlr_data_control_source_v1_destroy(source->proxy);
    m_sources.clear();
    if (m_device)
        zwlr_data_control_device_v1_destroy(m_device);
    if (m_manager)
        zwlr_data_control_manager_v1_destroy(m_manager);
    if (m_seat)
        wl_seat_destroy(m_seat);
    if (m_registry)
        wl_registry_destroy(m_registry);
    if (m_display)
        wl_display_disconnect(m_display);
    m_device = nullptr;
    m_manager = nullptr;
    m_seat = nullptr;
    m_registry = nullptr;
    m_display = nullptr;
}
