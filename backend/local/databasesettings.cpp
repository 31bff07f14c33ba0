/*
 * Parses a libpq-style connection string into DatabaseSettings with a small cursor that walks the
 * text once. Each pair is a key, optional spaces, '=', optional spaces and a value. The five known
 * keys fill their own fields, with the port checked to lie in 1 to 65535. Every other pair is kept
 * as key=value and joined into options. A malformed pair or an unterminated quote stops the parse,
 * leaving a message in *error and returning no settings.
 */
#include "databasesettings.h"

#include <QStringList>

namespace {

// Holds a reference to the text, so the string must outlive the cursor; position only ever moves
// forward.
struct Cursor {
    const QString &text;
    qsizetype position = 0;

    bool atEnd() const { return position >= text.size(); }
    QChar current() const { return text.at(position); }
    void skipSpaces()
    {
        while (!atEnd() && current().isSpace())
            ++position;
    }
};

QString readKey(Cursor &cursor)
{
    QString key;
    // Stops at '=' or at whitespace, so "port =5432" still reads the key "port"; an empty key is
    // left for parse to reject.
    while (!cursor.atEnd() && cursor.current() != '=' && !cursor.current().isSpace())
        key += cursor.text.at(cursor.position++);
    return key;
}

// A value is a bare word or a single-quoted text in which backslash escapes the next character.
std::optional<QString> readValue(Cursor &cursor)
{
    QString value;
    // A bare word runs to the next whitespace and may itself hold '=' or quotes. At the end of the
    // text it is empty, so "host=" gives an empty host.
    if (cursor.atEnd() || cursor.current() != '\'') {
        while (!cursor.atEnd() && !cursor.current().isSpace())
            value += cursor.text.at(cursor.position++);
        return value;
    }
    // Example: 'it\'s' reads as it's.
    ++cursor.position;
    while (!cursor.atEnd() && cursor.current() != '\'') {
        if (cursor.current() == '\\')
            ++cursor.position;
        // A backslash as the last character ends the loop at the end of the text, so the value
        // counts as unterminated.
        if (cursor.atEnd())
            break;
        value += cursor.text.at(cursor.position++);
    }
    if (cursor.atEnd())
        return std::nullopt;
    ++cursor.position;
    return value;
}

} // namespace

std::optional<DatabaseSettings> DatabaseSettings::parse(const QString &connectionString, QString *error)
{
    DatabaseSettings settings;
    QStringList passedThrough;
    Cursor cursor{connectionString};
    for (cursor.skipSpaces(); !cursor.atEnd(); cursor.skipSpaces()) {
        const QString key = readKey(cursor);
        cursor.skipSpaces();
        // Also rejects a key with nothing after it, such as a lone "host" at the end of the
        // string.
        if (key.isEmpty() || cursor.atEnd() || cursor.current() != '=') {
            *error = QString("expected key=value at \"%1\"").arg(connectionString.mid(cursor.position));
            return std::nullopt;
        }
        ++cursor.position;
        cursor.skipSpaces();
        const auto value = readValue(cursor);
        if (!value) {
            *error = QString("unterminated quoted value for %1").arg(key);
            return std::nullopt;
        }
        if (key == "host") {
            settings.host = *value;
        } else if (key == "port") {
            bool ok = false;
            settings.port = value->toInt(&ok);
            // toInt fails on "54x" and on an empty value; "0" and "70000" parse but fall outside
            // the range.
            if (!ok || settings.port <= 0 || settings.port > 65535) {
                *error = QString("invalid port \"%1\"").arg(*value);
                return std::nullopt;
            }
        } else if (key == "dbname") {
            settings.name = *value;
        } else if (key == "user") {
            settings.user = *value;
        } else if (key == "password") {
            settings.password = *value;
        } else {
            // A quoted value arrives here already unquoted, so sslmode='require' is passed on as
            // sslmode=require.
            passedThrough << key + '=' + *value;
        }
    }
    // With no extra keywords this is an empty string.
    settings.options = passedThrough.join(';');
    return settings;
}
