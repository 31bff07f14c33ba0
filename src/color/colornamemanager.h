#pragma once

#include "colornametable.h"
#include "colorvalue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

// Names colours after the nearest entry of a colour-name list (CSV: a header
// line, then "name,hex[,ignored...]" per line).
class ColorNameManager
{
public:
    struct ColorEntry {
        QString name;
        double r = 0; // 0...255, not rounded
        double g = 0;
        double b = 0;
    };

    // The most a list may hold: larger files (and devices that never end)
    // are refused unread.
    static constexpr qsizetype maximumListBytes = 16 * 1024 * 1024;

    // An unloaded manager; loadPalette() reads a list into it.
    ColorNameManager() = default;
    // The table may point into the manager's own storage.
    ColorNameManager(const ColorNameManager &) = delete;
    ColorNameManager &operator=(const ColorNameManager &) = delete;

    // The process-wide instance, loaded from the shipped list (or the file set
    // with setSharedListPath()) on first use. Safe to call from any thread:
    // a call made while another thread loads it waits for that load.
    static ColorNameManager &shared();

    // Sets the file the shared instance will load; only effective before its
    // first use.
    static void setSharedListPath(const QString &path);

    // The shipped list, looked for beside the executable as installed
    // (../share/tintora) and in the build tree; empty when there is none.
    static QString locateShippedList();

    // Loads the list from `path` (the shipped list when empty). Logs the outcome.
    void loadPalette(const QString &path = QString());

    // Takes the entries of list text (UTF-8); unusable lines are skipped.
    void loadText(QByteArrayView utf8);

    // The list as the search reads it.
    const ColorNameTable &table() const { return m_table; }

    bool isLoaded() const { return m_isLoaded; }
    qsizetype size() const { return qsizetype(m_table.entries.size()); }
    // The entry at `position` in file order.
    ColorEntry entry(qsizetype position) const;

    // The name of the closest entry by the squared red-mean distance; on equal
    // distances the entry earlier in the file wins. "Unknown" without a list.
    QString findClosestColorName(const ColorValue &color) const;

private:
    void buildIndex();
    QString nameAt(qsizetype position) const;

    ColorNameTable m_table;
    bool m_isLoaded = false;

    // The table's storage when it was parsed here.
    std::vector<ColorNameTable::Entry> m_entries;
    QByteArray m_names;
    std::vector<quint32> m_byGreen;
};
