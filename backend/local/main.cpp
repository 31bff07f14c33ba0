/*
 * Starts the local backend. It parses the arguments, loads or creates the installation secret,
 * opens the serving thread's database connection and installs the schema. It then builds the token
 * service, account store, endpoints and router and serves them on the loopback address. Any
 * failure before the event loop prints one line to stderr and exits with 1. Once listening, it
 * prints the URL and the anon key to stdout and runs the event loop.
 */
#include "accountstore.h"
#include "apirouter.h"
#include "authendpoints.h"
#include "backendserver.h"
#include "database.h"
#include "installationsecret.h"
#include "schemainstaller.h"
#include "serveroptions.h"
#include "tokenservice.h"
#include "usersettingsendpoint.h"

#include <QCoreApplication>
#include <QHostAddress>

#include <cstdio>

namespace {

int failure(const QString &message)
{
    std::fprintf(stderr, "tintora-backend: %s\n", qPrintable(message));
    // Returns the exit status, so callers can write return failure(...).
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("tintora-backend");
    QCoreApplication::setApplicationVersion(TINTORA_VERSION);
    // Each log line starts with a millisecond timestamp.
    qSetMessagePattern("%{time yyyy-MM-ddThh:mm:ss.zzz} %{message}");

    QString error;
    const auto options = ServerOptions::parse(app.arguments(), &error);
    if (!options)
        return failure(error);
    const auto secret = InstallationSecret::loadOrCreate(options->secretFile, &error);
    if (!secret)
        return failure(error);

    Database database(options->database);
    // This is the main thread's connection, which is the serving thread's; workers open their own
    // inside Database::begin.
    if (!database.open(&error))
        return failure("cannot connect to the database: " + error);
    // Installed beside the binary, as share/tintora/backend in the build tree and in an install.
    const QString sqlDirectory = QCoreApplication::applicationDirPath() + "/../share/tintora/backend";
    if (!SchemaInstaller::install(database, sqlDirectory, &error))
        return failure("cannot prepare the database: " + error);

    // These objects live on main's stack until app.exec returns.
    const TokenService tokens(*secret, options->jwtLifetimeSeconds);
    AccountStore accounts(database);
    AuthEndpoints auth(accounts, tokens, options->requireConfirmation);
    UserSettingsEndpoint userSettings(database);
    const ApiRouter router(auth, userSettings, tokens);
    BackendServer server(router);
    // listen returns the port actually bound, so the printed URL is right even when the option
    // lets the system choose; 0 means failure.
    const quint16 port = server.listen(QHostAddress::LocalHost, options->port);
    if (port == 0)
        return failure(QString("cannot listen on 127.0.0.1:%1").arg(options->port));

    const QString url = QString("http://127.0.0.1:%1").arg(port);
    // The public URL can only be set once the port is known.
    auth.setPublicUrl(url);
    qInfo().noquote() << "listening on" << url;
    // Exactly these two lines on stdout, so a shell can eval them.
    std::printf("TINTORA_BACKEND_URL=%s\nTINTORA_BACKEND_KEY=%s\n", qPrintable(url), tokens.anonKey().constData());
    // Flushed at once, since stdout to a pipe is block-buffered and the reader would otherwise
    // wait until exit.
    std::fflush(stdout);
    return app.exec();
}
