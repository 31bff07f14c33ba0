/*
 * Builds AppLinks from build-time defines; an environment variable that is set, even to empty,
 * overrides each one.
 */
#include "applinks.h"

#include <QRegularExpression>

namespace {

QUrl address(const char *variable, const char *built)
{
    // A variable set to empty replaces the built value, so it turns the link off.
    const QString text = qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable)
                                                             : QString::fromUtf8(built);
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // Text with no scheme, such as a bare host name, gives an empty QUrl.
    return url.isValid() && !url.scheme().isEmpty() ? url : QUrl();
}

QString mailbox(const char *variable, const char *built)
{
    const QString text =
        (qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable) : QString::fromUtf8(built)).trimmed();
    // One address, nothing that could add headers or recipients to a message.
    static const QRegularExpression shape(QStringLiteral("^[^@\\s,;?&]+@[^@\\s,;?&]+$"));
    // For example, two addresses joined by a comma do not match and give an empty string.
    return shape.match(text).hasMatch() ? text : QString();
}

} // namespace

AppLinks AppLinks::configured()
{
    return {address("TINTORA_WEBSITE_URL", TINTORA_WEBSITE_URL),
            address("TINTORA_PRIVACY_URL", TINTORA_PRIVACY_URL),
            address("TINTORA_TERMS_URL", TINTORA_TERMS_URL),
            address("TINTORA_HELP_URL", TINTORA_HELP_URL),
            address("TINTORA_PASSWORD_RESET_URL", TINTORA_PASSWORD_RESET_URL),
            mailbox("TINTORA_SUPPORT_EMAIL", TINTORA_SUPPORT_EMAIL)};
}
