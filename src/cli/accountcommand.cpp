/*
 * Runs the account subcommand: it checks the argument count, then signs up, signs in, signs out or
 * reports the stored session through the shared AuthManager. Each asynchronous AuthManager call is
 * made synchronous with waitFor, which hands the call a completion callback and returns its
 * result. After a successful sign-in, sign-out, or sign-up that ends signed in, a running instance
 * is told through SingleInstance that its preferences changed. A missing password or a wrong
 * command line exits with the usage code, and failed operations exit with failure.
 */
#include "account/authmanager.h"
#include "colorarguments.h"
#include "commands.h"
#include "console.h"
#include "eventwait.h"
#include "passwordprompt.h"
#include "platform/singleinstance.h"
#include "settings/palettes.h"

namespace {

// Every malformed account command line ends here with the usage exit code.
int usageError()
{
    Console::error(QStringLiteral("account: use 'account signup EMAIL', 'account signin EMAIL', 'account signout' or "
                                  "'account status'"));
    return ExitCode::usage;
}

// Waits until the stored session has been restored, then reports it.
std::optional<Session> restoredSession(AuthManager &auth)
{
    // whenRestored signals completion only, so the true handed to done is a placeholder. After
    // restoration the session is read synchronously.
    waitFor<bool>([&auth](const auto &done) { auth.whenRestored([done] { done(true); }); });
    return auth.session();
}

int signUp(AuthManager &auth, const QString &email, Console &console)
{
    // No password means the command stops with the usage code before any request is sent.
    const auto password = readPassword(QStringLiteral("Password for %1: ").arg(email));
    if (!password) {
        Console::error(QStringLiteral("account signup: no password given"));
        return ExitCode::usage;
    }
    const auto result = waitFor<Result<Done>>([&](const auto &done) { auth.signUp(email, *password, done); });
    if (!result.ok()) {
        Console::error(QStringLiteral("sign-up failed: ") + result.error().readableText());
        return ExitCode::failure;
    }
    console.printLine(QStringLiteral("Created the account %1.").arg(email));
    // Without e-mail confirmation the service signs the new account in at once.
    const bool signedIn = auth.client().session().has_value();
    // A running instance is told only when a session now exists; an unconfirmed account changes
    // nothing there.
    if (signedIn)
        SingleInstance::announcePreferencesChanged();
    console.printLine(signedIn ? QStringLiteral("Signed in.")
                               : QStringLiteral("Confirm the address from the e-mail, then sign in."));
    return ExitCode::ok;
}

int signIn(AuthManager &auth, const QString &email, Console &console)
{
    const auto password = readPassword(QStringLiteral("Password for %1: ").arg(email));
    if (!password) {
        Console::error(QStringLiteral("account signin: no password given"));
        return ExitCode::usage;
    }
    const auto result = waitFor<Result<Done>>([&](const auto &done) { auth.signIn(email, *password, done); });
    if (!result.ok()) {
        // AuthManager's own message is preferred when it has one; otherwise the error's
        // description is printed.
        Console::error(auth.errorMessage().value_or(result.error().description));
        return ExitCode::failure;
    }
    // A running Tintora takes the new session at once, rather than go on with
    // (and store again) the one it had.
    SingleInstance::announcePreferencesChanged();
    // The e-mail typed on the command line stands in when the signed-in user has none.
    console.printLine(QStringLiteral("Signed in as %1.").arg(auth.user()->email.value_or(email)));
    return ExitCode::ok;
}

int signOut(AuthManager &auth, Console &console)
{
    // The stored session is restored before signing out, so there is a session to end. The
    // returned value is not needed, and sign-out is attempted either way.
    restoredSession(auth);
    const auto result = waitFor<Result<Done>>([&](const auto &done) { auth.signOut(QStringLiteral("manual"), done); });
    if (!result.ok()) {
        Console::error(QStringLiteral("sign-out failed: ") + result.error().readableText());
        return ExitCode::failure;
    }
    // A running Tintora signs out too, rather than go on as the user.
    SingleInstance::announcePreferencesChanged();
    console.printLine(QStringLiteral("Signed out."));
    return ExitCode::ok;
}

int status(AuthManager &auth, Console &console)
{
    const auto session = restoredSession(auth);
    if (!session) {
        console.printLine(QStringLiteral("Not signed in: working as a guest."));
        // A guest gets exit status 1, so scripts can test for a session from the exit code.
        return ExitCode::failure;
    }
    console.printLine(
        QStringLiteral("Signed in as %1").arg(session->user.email.value_or(QStringLiteral("(no e-mail)"))));
    console.printLine(QStringLiteral("User id %1").arg(Palettes::uuidText(session->user.id)));
    return ExitCode::ok;
}

} // namespace

// Sign-up, sign-in, sign-out and the account's state, shared with the app.
int accountCommand(const Invocation &invocation)
{
    const QStringList &args = invocation.arguments;
    if (args.isEmpty())
        return usageError();
    const QString &action = args.first();
    const bool withEmail = action == u"signup" || action == u"signin";
    // signup and signin need exactly the e-mail after them, and the others take nothing more. So
    // "account status x" and "account signin" are both usage errors.
    if (args.size() != (withEmail ? 2 : 1))
        return usageError();
    AuthManager &auth = AuthManager::shared();
    if (action == u"signup")
        return signUp(auth, args[1], invocation.console);
    if (action == u"signin")
        return signIn(auth, args[1], invocation.console);
    if (action == u"signout")
        return signOut(auth, invocation.console);
    if (action == u"status")
        return status(auth, invocation.console);
    // An action with the right count but an unknown name, such as "account foo", ends here.
    return usageError();
}
