#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// German, which writes one half as "0,5" as most of Europe's locales do, compiled with localedef into
// a folder of the test's own (LOCPATH), so that no locale has to be installed on the machine.
class DecimalCommaLocale
{
public:
    static constexpr const char *name = "de_DE.UTF-8";

    DecimalCommaLocale()
    {
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                                      QStringLiteral("UTF-8"), m_folder.filePath(QString::fromLatin1(name))});
        // It exits 1 for mere warnings about the sources; what counts is the compiled locale.
        localedef.waitForFinished(120000);
        m_error = QString::fromLocal8Bit(localedef.readAllStandardError());
    }

    bool isReady() const { return QFileInfo::exists(m_folder.filePath(QString::fromLatin1(name) + "/LC_NUMERIC")); }
    QString error() const { return m_error; }
    QString folder() const { return m_folder.path(); }

    // The environment of a program run in this locale.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LOCPATH"), folder());
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(name));
        return environment;
    }

private:
    QTemporaryDir m_folder;
    QString m_error;
};
