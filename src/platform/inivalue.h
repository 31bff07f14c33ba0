#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The value half of a preferences line, in the INI dialect that QSettings
// reads and writes, so files written by earlier versions read back unchanged:
// bare or quoted text with C escapes, "@ByteArray(...)" for bytes, "@@" for
// text that begins with "@", "@Invalid()" for no value.
namespace IniValue {

struct Decoded {
    enum class Kind {
        text,
        bytes,
        // "@Invalid()": the key is there but holds nothing.
        none,
        // A form this store cannot take apart (a serialised Qt type such as
        // "@Variant(...)", bytes beyond Latin-1): kept as it stands, read as
        // if the key were absent.
        unreadable,
    };
    Kind kind = Kind::none;
    QString text;
    QByteArray bytes;
};

Decoded decode(QByteArrayView raw);

QByteArray encodeText(const QString &text);
QByteArray encodeBytes(const QByteArray &bytes);
// A key that holds nothing.
QByteArray encodeNone();

// A key or section name: letters, digits, "_", "-" and "." as they are, "/"
// as "\", anything else as "%XX" or "%UXXXX".
QByteArray encodeKey(const QString &key);
QString decodeKey(QByteArrayView raw);

} // namespace IniValue
