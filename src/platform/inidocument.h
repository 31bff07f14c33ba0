#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The lines of a preferences file: "[Section]" headers and "key=value"
// settings, in the INI dialect QSettings reads and writes. A key of a section
// is addressed as "Section/key"; keys of "[General]" have no prefix. Values
// are kept as the raw text of their line (IniValue reads and writes it), so a
// rewrite leaves every value it was not asked to change byte for byte as it
// was.
class IniDocument
{
public:
    // Takes what it can: a line that is neither a header, a setting nor a
    // comment is skipped and counted as damage; a later setting of a key
    // replaces an earlier one, and counts as damage when the values differ.
    static IniDocument parse(QByteArrayView data);

    QByteArray toBytes() const;

    // The 1-based number of the first line that could not be taken, or that
    // set a key again to another value; 0 when the whole file was read.
    int firstDamagedLine() const { return m_firstDamagedLine; }

    QStringList keys() const;
    bool contains(const QString &key) const { return indexOf(key) >= 0; }
    std::optional<QByteArray> rawValue(const QString &key) const;
    void setRawValue(const QString &key, const QByteArray &raw);
    void remove(const QString &key);

    bool operator==(const IniDocument &other) const { return m_entries == other.m_entries; }

private:
    struct Entry {
        QString key;
        QByteArray raw;
        bool operator==(const Entry &) const = default;
    };

    qsizetype indexOf(const QString &key) const;

    QList<Entry> m_entries;
    // Each key's place in m_entries: files far larger than any Tintora
    // writes still read and write in linear time.
    QHash<QString, qsizetype> m_positions;
    int m_firstDamagedLine = 0;
};
