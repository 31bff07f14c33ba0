/*
 * Sends brief notifications over the session bus without waiting. `show` builds the hints, adds an
 * optional swatch image and calls Notify with the last id the server returned, so each message
 * replaces the one before. The reply handler stores the new id and emits `shown`. A failure emits
 * `refused` every time but is logged only once per object.
 */
#include "desktopnotifications.h"

#include "platform/log.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");

// The server's raw image form (iiibiiay): a round swatch of the colour on
// transparency, as the toast's dot.
QDBusArgument swatch(const QColor &color)
{
    // A 48-pixel square, with the circle inset by 2.5 so its antialiased one-pixel outline stays
    // inside the image.
    constexpr int size = 48;
    QImage image(size, size, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
    painter.setBrush(color);
    painter.drawEllipse(QRectF(2.5, 2.5, size - 5, size - 5));
    painter.end();

    QDBusArgument argument;
    argument.beginStructure();
    // The fields go in order: width, height, row stride, has-alpha, bits per sample and channel
    // count, then the pixel bytes, matching the RGBA8888 image.
    argument << image.width() << image.height() << int(image.bytesPerLine()) << true << 8 << 4
             << QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    argument.endStructure();
    return argument;
}

} // namespace

void DesktopNotifications::show(const QString &text, const QColor &color)
{
    // Urgency is sent as a byte with value 0. "transient" keeps the message out of the server's
    // history.
    QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(uchar(0))},
                      {QStringLiteral("transient"), true},
                      {QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName()}};
    // An invalid colour sends no image.
    if (color.isValid())
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(swatch(color)));

    // The Notify arguments in order are application name, id to replace (0 before any reply),
    // icon, summary, empty body, no actions, the hints and the timeout in milliseconds.
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, service, QStringLiteral("Notify"));
    // The text is the summary alone: servers read the body as markup.
    call << QStringLiteral("Tintora") << m_lastId << QGuiApplication::desktopFileName() << text << QString()
         << QStringList() << hints << expireMs;
    // The watcher is parented to this object and deleted with `deleteLater` once answered.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *answered) {
        answered->deleteLater();
        const QDBusPendingReply<uint> reply = *answered;
        if (reply.isValid()) {
            // Kept so that the next call replaces this bubble rather than adding one.
            m_lastId = reply.value();
            emit shown(m_lastId);
            return;
        }
        // Said once: without a server every later copy would repeat it.
        if (!std::exchange(m_toldMissing, true))
            Log::failure(QStringLiteral("No notification server answered (%1): copies made while no Tintora "
                                        "window has the keyboard show no confirmation.")
                             .arg(reply.error().message()));
        // Emitted on every failure, even when the log line was skipped.
        emit refused(reply.error().message());
    });
}
