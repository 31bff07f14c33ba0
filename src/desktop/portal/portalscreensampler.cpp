/*
 * Picks one colour through the portal's Screenshot PickColor method. show sends the request with
 * an empty parent window argument. In the answer, a success is turned into a colour and a cancel
 * stays silent. Any other end is logged and emits failed with a cause chosen from the D-Bus error
 * name, followed by the back-end advice. done gets nothing whenever the call did not succeed.
 */
#include "portalscreensampler.h"

#include "desktop/screencaptureadvice.h"
#include "platform/log.h"
#include "portalnames.h"
#include "portalrequest.h"

#include <QDBusArgument>

namespace {

// The colour of a PickColor answer: "color" as (ddd), each in 0...1.
std::optional<ColorValue> colorOf(const QVariantMap &results)
{
    const QVariant value = results.value(QStringLiteral("color"));
    // A reply without a structure of three doubles gives nothing rather than a colour from unread
    // fields, so done can get nothing even after a success.
    if (!value.canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != u"(ddd)")
        return std::nullopt;
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    return ColorValue::clipped(red, green, blue);
}

// Why a pick that was not cancelled brought no colour, in the user's words.
QString causeOf(const PortalResponse &response)
{
    const QString name = response.errorName;
    // Both names mean that no program owns the portal's bus name.
    if (name == u"org.freedesktop.DBus.Error.ServiceUnknown" || name == u"org.freedesktop.DBus.Error.NameHasNoOwner")
        return QStringLiteral("No desktop portal (xdg-desktop-portal) runs in this session.");
    // These names come back when a portal runs but lacks the Screenshot interface or object.
    if (name == u"org.freedesktop.DBus.Error.UnknownMethod" || name == u"org.freedesktop.DBus.Error.UnknownInterface"
        || name == u"org.freedesktop.DBus.Error.UnknownObject")
        return QStringLiteral("The desktop portal offers no Screenshot interface on this desktop.");
    if (!response.error.isEmpty())
        return QStringLiteral("The desktop portal's Screenshot interface failed: %1").arg(response.error);
    return QStringLiteral("The desktop portal's Screenshot interface could not pick a color.");
}

} // namespace

PortalScreenSampler::PortalScreenSampler(const QDBusConnection &bus, QObject *parent)
    : ScreenSampler(parent), m_bus(bus)
{ }

void PortalScreenSampler::show(std::function<void(std::optional<ColorValue>)> done)
{
    // 0 is a pick; 1 the user cancelled, which stays silent; 2 anything
    // else, which the user is told with what the desktop lacks.
    PortalRequest::send(m_bus, PortalNames::screenshot(), QStringLiteral("PickColor"), {QString()}, {}, this,
                        [this, done = std::move(done)](const PortalResponse &response) {
                            if (!response.succeeded() && !response.cancelled()) {
                                Log::failure(QStringLiteral("PortalScreenSampler: ")
                                             + response.failure(QStringLiteral("PickColor")));
                                emit failed(causeOf(response) + u' ' + ScreenCaptureAdvice::portalBackEnds());
                            }
                            // Results are read only on code 0; a cancel and a failure both give
                            // nothing, and for a failure failed has already been emitted.
                            done(response.succeeded() ? colorOf(response.results) : std::nullopt);
                        });
}
