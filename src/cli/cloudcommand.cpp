/*
 * Checks that the arguments name exactly one direction and one record, waits for the account's
 * sign-in state to be restored, then runs one CloudSync operation and waits for its outcome.
 * Uploads switch to a forced variant under --force, while downloads have none. Each outcome
 * becomes one message and an exit code, and a successful download tells a running app that the
 * preferences changed.
 */
#include "account/authmanager.h"
#include "account/cloudsync.h"
#include "colorarguments.h"
#include "commands.h"
#include "console.h"
#include "eventwait.h"
#include "platform/singleinstance.h"
#include "settings/settingsmanager.h"

// Copies the settings or the library to or from the signed-in account, as
// the app's buttons do.
int cloudCommand(const Invocation &invocation)
{
    const QStringList &args = invocation.arguments;
    // Exactly two words are accepted, since library and settingsRecord both need a size of two:
    // 'cloud push' alone, or 'cloud push settings extra', is a usage error.
    const bool push = !args.isEmpty() && args[0] == u"push";
    const bool pull = !args.isEmpty() && args[0] == u"pull";
    const bool library = args.size() == 2 && args[1] == u"library";
    const bool settingsRecord = args.size() == 2 && args[1] == u"settings";
    if (!(push || pull) || !(library || settingsRecord)) {
        Console::error(
            QStringLiteral("cloud: use 'cloud push settings', 'cloud push library', 'cloud pull settings' or "
                           "'cloud pull library'"));
        return ExitCode::usage;
    }

    AuthManager &auth = AuthManager::shared();
    // CloudSync is only built and run after AuthManager reports through this callback that its
    // stored state is restored.
    waitFor<bool>([&auth](const auto &done) { auth.whenRestored([done] { done(true); }); });
    SettingsManager settings;
    CloudSync cloud(settings, auth);
    using Operation = void (CloudSync::*)(const CloudSync::Callback &);
    // --force swaps in the Anyway variants for uploads only; a pull ignores it.
    const Operation upload = library
        ? (invocation.force ? &CloudSync::saveLibraryToCloudAnyway : &CloudSync::saveLibraryToCloud)
        : (invocation.force ? &CloudSync::saveSettingsToCloudAnyway : &CloudSync::saveSettingsToCloud);
    const Operation operation = push ? upload
                                     : (library ? &CloudSync::loadLibraryFromCloud : &CloudSync::loadSettingsFromCloud);
    // The chosen member function is handed the completion callback, and the outcome it reports is
    // what the switch below reads.
    const auto outcome = waitFor<CloudSync::Outcome>([&](const auto &done) { (cloud.*operation)(done); });

    const QString what = library ? QStringLiteral("library") : QStringLiteral("settings");
    switch (outcome) {
    case CloudSync::Outcome::succeeded:
        // A running Tintora reads the downloaded palettes and keys at once.
        if (pull)
            SingleInstance::announcePreferencesChanged();
        invocation.console.printLine(push ? QStringLiteral("Uploaded the %1.").arg(what)
                                          : QStringLiteral("Downloaded the %1.").arg(what));
        return ExitCode::ok;
    case CloudSync::Outcome::nothingStored:
        Console::error(QStringLiteral("the account holds no %1 yet").arg(what));
        return ExitCode::failure;
    case CloudSync::Outcome::notSignedIn:
        Console::error(QStringLiteral("not signed in; run 'tintora account signin EMAIL' first"));
        return ExitCode::failure;
    case CloudSync::Outcome::unreadableHere:
        Console::error(QStringLiteral("not uploaded: %1 Run it again with --force to upload anyway.")
                           .arg(CloudSync::unreadableReason(library ? cloud.unreadableLibraryKeys()
                                                                    : cloud.unreadableSettingsKeys())));
        return ExitCode::failure;
    case CloudSync::Outcome::failed:
        // The reason is already on standard error.
        return ExitCode::failure;
    }
    // Reached only for a value outside the listed outcomes.
    return ExitCode::failure;
}
