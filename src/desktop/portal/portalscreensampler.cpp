#include "portalscreensampler.h"

#include "platform/log.h"
#include "portalnames.h"
#include "portalrequest.h"

#include <QDBusArgument>

namespace {

// The colour of a PickColor answer: "color" as (ddd), each in 0...1.
std::optional<ColorValue> colorOf(const QVariantMap &results)
{
    const QVariant value = results.value(QStringLiteral("color"));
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

} // namespace

PortalScreenSampler::PortalScreenSampler(const QDBusConnection &bus, QObject *parent)
    : ScreenSampler(parent), m_bus(bus)
{ }

void PortalScreenSampler::show(std::function<void(std::optional<ColorValue>)> done)
{
    // 0 is a pick; 1 the user cancelled; 2 anything else.
    PortalRequest::send(m_bus, PortalNames::screenshot(), QStringLiteral("PickColor"), {QString()}, {}, this,
                        [done = std::move(done)](const PortalResponse &response) {
                            if (!response.error.isEmpty())
                                Log::failure(QStringLiteral("PortalScreenSampler: ")
                                             + response.failure(QStringLiteral("PickColor")));
                            done(response.succeeded() ? colorOf(response.results) : std::nullopt);
                        });
}
