#pragma once

#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

// The e-mail a user sends to report a problem: a place to describe it, then
// what support needs to know about the program, the system and the account.
struct IssueReport {
    static inline const QString subject = QStringLiteral("[Report] Issue Report for Tintora");

    QString version;
    QString build;
    QString systemVersion;
    // Nothing while signed out.
    std::optional<QUuid> userId;
    std::optional<QString> email;

    QString body() const;
    // A new message to `recipient` with the subject and body, every part
    // percent-encoded, for the user's mail program.
    QUrl mailto(const QString &recipient) const;

    // The running system, as "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64".
    static QString runningSystemVersion();
};
