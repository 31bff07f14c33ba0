/*
 * Turns the local backend's command line into ServerOptions. Each option has a default, numbers
 * must fall within a range, and the database settings go through DatabaseSettings::parse. The
 * first invalid value ends parsing with nullopt and a message in `error`.
 */
#include "serveroptions.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

// Follows the XDG base directory layout: the secret lives under $XDG_STATE_HOME, or under
// ~/.local/state when that variable is unset or empty, giving for example
// ~/.local/state/tintora/backend/jwt-secret.
QString defaultSecretFile()
{
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    if (stateHome.isEmpty())
        stateHome = QDir::homePath() + "/.local/state";
    return stateHome + "/tintora/backend/jwt-secret";
}

// The whole number in `text` if it lies between `minimum` and `maximum` inclusive; otherwise
// nullopt. For a port, "abc", "" and "70000" all give nullopt.
std::optional<int> boundedNumber(const QString &text, int minimum, int maximum)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<ServerOptions> ServerOptions::parse(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Tintora's local backend: the hosted backend's HTTP API on 127.0.0.1 over PostgreSQL.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port("port", "Port on 127.0.0.1; 0 picks a free one.", "N", "0");
    const QCommandLineOption database("database", "libpq-style connection settings (host, port, dbname, user).",
                                      "SETTINGS", "dbname=tintora");
    const QCommandLineOption secretFile("secret-file", "Token signing secret; created when missing.", "PATH",
                                        defaultSecretFile());
    const QCommandLineOption requireConfirmation("require-confirmation",
                                                 "New accounts must open the logged confirmation link.");
    const QCommandLineOption jwtLifetime("jwt-lifetime", "Access token lifetime.", "SECONDS", "3600");
    parser.addOptions({port, database, secretFile, requireConfirmation, jwtLifetime});
    // process() itself ends the program on --help, --version or an unknown option, so past this
    // line every option given is a known one.
    parser.process(arguments);

    // No positional arguments are taken. Only the first one found is named in the message.
    if (!parser.positionalArguments().isEmpty()) {
        *error = "unexpected argument " + parser.positionalArguments().first();
        return std::nullopt;
    }
    ServerOptions options;
    // 0 is allowed and asks for any free port, which is also the default.
    const auto portNumber = boundedNumber(parser.value(port), 0, 65535);
    if (!portNumber) {
        *error = "invalid --port " + parser.value(port);
        return std::nullopt;
    }
    options.port = static_cast<quint16>(*portNumber);
    // From 1 second up to one week, 7 × 24 × 3600 = 604800 seconds. The default of 3600 lies
    // inside that range.
    const auto lifetime = boundedNumber(parser.value(jwtLifetime), 1, 7 * 24 * 3600);
    if (!lifetime) {
        *error = "invalid --jwt-lifetime " + parser.value(jwtLifetime);
        return std::nullopt;
    }
    options.jwtLifetimeSeconds = *lifetime;
    QString databaseError;
    const auto settings = DatabaseSettings::parse(parser.value(database), &databaseError);
    if (!settings) {
        *error = "invalid --database: " + databaseError;
        return std::nullopt;
    }
    options.database = *settings;
    // The path is taken as given. Whether it exists or can be read is not checked here.
    options.secretFile = parser.value(secretFile);
    // A flag without a value: true only when it appears on the command line.
    options.requireConfirmation = parser.isSet(requireConfirmation);
    return options;
}
