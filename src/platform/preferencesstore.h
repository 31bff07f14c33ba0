#pragma once

#include "inidocument.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

// The user's preferences: typed values by key in an INI file (the dialect
// QSettings writes), written through at once. Registered defaults answer only
// for keys that hold no readable value.
//
// Nothing stored is lost to a value or a file that cannot be read: a damaged
// file is read as far as it goes and kept beside itself (dated, private)
// before the first write replaces it; values this store cannot decode stay
// in the file untouched until their key is written, and keepUnreadable()
// copies them aside first. Every write re-reads the file under a lock, so
// values another process wrote meanwhile survive, and replaces it atomically
// with a file private to the user (it holds the account session). A write
// that fails is reported, not logged: the process that owns the store tells
// its user (a window, or the command line's exit status).
class PreferencesStore : public QObject
{
    Q_OBJECT

public:
    explicit PreferencesStore(const QString &filePath, QObject *parent = nullptr);

    // $XDG_CONFIG_HOME/Tintora/Tintora.conf (~/.config when unset).
    static QString defaultFilePath();
    // The process-wide store over defaultFilePath().
    static PreferencesStore &standard();

    QString filePath() const { return m_filePath; }

    void registerDefaults(const QVariantMap &defaults);

    // Whether the file holds a value for the key, readable or not.
    bool contains(const QString &key) const;
    // Whether the file holds a value for the key in a form this store cannot
    // take apart (it reads as the default).
    bool isUnreadable(const QString &key) const;
    // No string for a missing key or a byte value.
    std::optional<QString> string(const QString &key) const;
    // False for a missing key.
    bool boolean(const QString &key) const;
    // 0.0 for a missing key or a value that is no number.
    double number(const QString &key) const;
    // No bytes for a missing key or a value of another type.
    std::optional<QByteArray> bytes(const QString &key) const;

    void setString(const QString &key, const QString &value);
    void setBool(const QString &key, bool value);
    void setDouble(const QString &key, double value);
    void setBytes(const QString &key, const QByteArray &value);
    void remove(const QString &key);

    // Copies the stored value of `key`, as it stands in the file, under the
    // [Unreadable] section, so that data a reader could not decode survives
    // the next write of the key. Each different value gets its own copy:
    // unreadableKey(key), then the same with ".2" up to ".10"; beyond ten the
    // oldest goes. Returns the key of the new copy, or nothing when there is
    // no value or the same one is kept already.
    std::optional<QString> keepUnreadable(const QString &key);
    static QString unreadableKey(const QString &key);
    static constexpr int maxUnreadableCopies = 10;

    // Reads values another process has written to the file since, announcing
    // each key whose value changed.
    void reload();

    // Keeps other processes' writes out of the file while it lasts, having
    // taken in (and announced) what they wrote until then: a change worked
    // out from values read under it starts from the file as it is, so that
    // writing it back loses nothing another process changed. Updates nest.
    class Update
    {
    public:
        explicit Update(PreferencesStore &store);
        ~Update();
        Update(const Update &) = delete;
        Update &operator=(const Update &) = delete;

    private:
        PreferencesStore &m_store;
    };

    // Why the file does not hold what this store holds: the reason the last
    // write failed; nothing once a write succeeded (each write puts the whole
    // file, so it also saves what failed before).
    std::optional<QString> writeFailure() const { return m_writeFailure; }

signals:
    void valueChanged(const QString &key);
    // A write failed (writeFailure() says why).
    void writeFailed();

private:
    enum class FileState {
        // Missing, or read whole.
        whole,
        // Read as far as it goes; kept aside before it is replaced.
        damaged,
        // There but not readable; moved aside before it is replaced.
        unreadable,
    };

    QVariant value(const QString &key) const;
    // Applies raw values (nothing removes the key) and announces their keys.
    void write(const QList<std::pair<QString, std::optional<QByteArray>>> &changes);
    // Takes the file as it is now; collects the keys whose value changed.
    void refresh(QStringList *changedKeys);
    // The reason, when the file cannot be written.
    std::optional<QString> keepDamagedFile();
    std::optional<QString> save();
    // The folder lock, held until as many unlock() calls as lock() ones.
    void lock();
    void unlock();

    QString m_filePath;
    IniDocument m_document;
    // The file's bytes as last read or written, to tell another process's
    // writes apart.
    QByteArray m_fileBytes;
    FileState m_fileState = FileState::whole;
    QVariantMap m_defaults;
    std::optional<QString> m_writeFailure;
    int m_lockDepth = 0;
    int m_lockFd = -1;
};
