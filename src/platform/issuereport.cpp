/*
 * Builds the text of an issue e-mail and the link that opens it. body() lays out blank lines for
 * the user's description, then version, build, system, user ID and e-mail between two dashed
 * rules. mailto() percent-encodes the recipient, the subject and that body into a mailto URL.
 */
#include "issuereport.h"

#include <QSysInfo>

namespace {

const QString rule(43, u'-');

QString orUnknown(const QString &text) { return text.isEmpty() ? QStringLiteral("Unknown") : text; }

QByteArray encoded(const QString &text) { return QUrl::toPercentEncoding(text); }

} // namespace

QString IssueReport::body() const
{
    const QString user = userId ? userId->toString(QUuid::WithoutBraces).toUpper() : QStringLiteral("Not Signed In");
    // The e-mail is shown only with a user ID: signed out, the line reads Unknown even when an
    // address is set.
    const QString address = userId && email ? orUnknown(*email) : QStringLiteral("Unknown");
    return QStringLiteral("Please describe the issue you are experiencing here:\n\n\n\n") + rule + u'\n'
        + QStringLiteral("Environment Information (Auto-generated):\n") + QStringLiteral("App Version: ")
        + orUnknown(version) + QStringLiteral(" (") + orUnknown(build) + QStringLiteral(")\n")
        + QStringLiteral("OS Version: ") + systemVersion + u'\n' + QStringLiteral("User ID: ") + user + u'\n'
        + QStringLiteral("Email: ") + address + u'\n' + rule;
}

QUrl IssueReport::mailto(const QString &recipient) const
{
    // Encoded by hand: QUrl's query setter leaves "&", "=" and "+" in a
    // value as they are, which would cut the body short in a mail program.
    const QByteArray address = QUrl::toPercentEncoding(recipient, "@");
    // Every "&", "=" and "+" in the subject and body is already encoded, so only the "&" written
    // here separates the two fields.
    return QUrl::fromEncoded("mailto:" + address + "?subject=" + encoded(subject) + "&body=" + encoded(body()),
                             QUrl::StrictMode);
}

QString IssueReport::runningSystemVersion()
{
    return QSysInfo::prettyProductName() + QStringLiteral(", ") + QSysInfo::kernelType() + u' '
        + QSysInfo::kernelVersion();
}
