/*
 * Keeps a per-user autostart desktop entry under the XDG config folder: enabling writes the entry,
 * disabling deletes it, and isEnabled reads the file anew on each call instead of keeping state.
 * execValue quotes the program for the Exec line, executable chooses that program, and writeEntry
 * assembles and stores the whole entry.
 */
#include "launchatloginmanager.h"

#include "log.h"
#include "wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Quoting of the Exec key: a literal % is doubled (a lone one starts a field
// code), arguments with reserved characters go in double quotes with ", `, $
// and \ escaped, and the value's own backslashes doubled.
QString execValue(const QString &program)
{
    // Any of these characters calls for the quoted form; a path like /usr/bin/tintora comes back
    // unchanged.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const QString literal = QString(program).replace(u'%', QStringLiteral("%%"));
    if (std::none_of(literal.begin(), literal.end(), [](QChar c) { return reserved.contains(c); }))
        return literal;
    QString quoted = QStringLiteral("\"");
    for (QChar c : literal) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    // Traced: a\b c becomes "a\\b c" after escaping and "a\\\\b c" after this doubling, so every
    // backslash in the value is doubled, the escaping ones included.
    return quoted.replace(u'\\', QStringLiteral("\\\\"));
}

} // namespace

LaunchAtLoginManager::LaunchAtLoginManager(QObject *parent) : QObject(parent) { }

LaunchAtLoginManager &LaunchAtLoginManager::shared()
{
    static LaunchAtLoginManager *instance = new LaunchAtLoginManager;
    return *instance;
}

QString LaunchAtLoginManager::autostartFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored as if unset, as the XDG base directory rules require.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/autostart/tintora.desktop");
}

bool LaunchAtLoginManager::isEnabled() const
{
    QFile file(autostartFilePath());
    // A missing or unopenable entry counts as disabled.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            // Only keys inside the [Desktop Entry] group count; any other group header switches
            // matching off until that group appears again.
            inEntry = line == u"[Desktop Entry]";
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // Values are compared lowercased, so Hidden=TRUE also disables, while key names must match
        // exactly.
        const QString value = line.mid(equals + 1).trimmed().toLower();
        if ((key == u"Hidden" && value == u"true") || (key == u"X-GNOME-Autostart-enabled" && value == u"false"))
            return false;
    }
    // An entry with neither key set to its disabling value counts as enabled.
    return true;
}

QString LaunchAtLoginManager::executable() const
{
    if (!m_executable.isEmpty())
        return m_executable;
    if (QCoreApplication::instance()) {
        const QString self = QCoreApplication::applicationFilePath();
        // The running binary is written only when its file is named tintora; otherwise, or with no
        // application object, the bare name is left for the session to find on the PATH.
        if (QFileInfo(self).fileName() == u"tintora")
            return self;
    }
    return QStringLiteral("tintora");
}

bool LaunchAtLoginManager::writeEntry(QString *error) const
{
    const QString path = autostartFilePath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("Cannot create the folder %1").arg(QFileInfo(path).absolutePath());
        return false;
    }
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Tintora\n"
                                         "Comment=Colour picker and contrast checker\n"
                                         "Exec=%1\n"
                                         "Icon=" TINTORA_APP_ID "\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(execValue(executable()));
    if (const auto reason = writeWholeFile(path, entry.toUtf8())) {
        *error = *reason;
        return false;
    }
    return true;
}

void LaunchAtLoginManager::setEnabled(bool enabled)
{
    emit isEnabledChanged();
    QString error;
    if (enabled) {
        if (!writeEntry(&error))
            Log::failure(QStringLiteral("Failed to enable launch at login: ") + error);
        return;
    }
    QFile file(autostartFilePath());
    // Disabling when no entry exists does nothing and logs nothing.
    if (file.exists() && !file.remove())
        Log::failure(QStringLiteral("Failed to disable launch at login: ") + file.errorString());
}
