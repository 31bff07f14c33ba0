#include "preferencesstore.h"

#include "inivalue.h"
#include "log.h"
#include "writeall.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

bool isBytes(const QVariant &v) { return v.typeId() == QMetaType::QByteArray; }

// Another process (the command line, a second start) holds the lock only for
// one write; waiting longer than this means it is stuck, and the write goes
// ahead rather than being lost.
constexpr int lockTimeoutMs = 5000;

// Keeps other processes' writes out until the descriptor is closed: an
// advisory lock on the folder of the file. Taking it writes nothing to the
// disk, where a lock file made and removed for every write cost a flush of a
// frame or more.
int lockFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fd;
    QDeadlineTimer deadline(lockTimeoutMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR) && !deadline.hasExpired())
        ::usleep(2000);
    return fd;
}

// "Tintora.conf.unreadable-20261212-143050", or with "-2" and up when a copy
// of that second exists already.
QString asideName(const QString &filePath, int attempt)
{
    QString name = filePath + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (attempt > 1)
        name += u'-' + QString::number(attempt);
    return name;
}

// Writes the bytes to a new file private to the user; never replaces one.
bool writeNewPrivateFile(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok)
        QFile::remove(path);
    return ok;
}

void flushToDisk(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fdatasync(fd);
        ::close(fd);
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Flushes replaced files and their folders to the disk. That can take a
// tenth of a second on a busy disk, far beyond a frame, so it runs on one
// worker thread: the rename alone already survives the application ending at
// any moment, the flush adds a power loss. Writes in quick succession (a pick
// each) share one flush, which takes the newest file. The worker and its queue
// are never destroyed, as the process may end while it flushes.
class DiskFlusher
{
public:
    static void request(const QByteArray &path)
    {
        static DiskFlusher *flusher = new DiskFlusher;
        const std::lock_guard lock(flusher->m_mutex);
        if (!flusher->m_waiting.contains(path))
            flusher->m_waiting.append(path);
        flusher->m_wake.notify_one();
    }

private:
    DiskFlusher()
    {
        std::thread([this] { run(); }).detach();
    }

    [[noreturn]] void run()
    {
        for (;;) {
            QByteArray path;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_waiting.isEmpty(); });
                path = m_waiting.takeFirst();
            }
            flushToDisk(path);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    QList<QByteArray> m_waiting;
};

} // namespace

PreferencesStore::PreferencesStore(const QString &filePath, QObject *parent) : QObject(parent), m_filePath(filePath)
{
    refresh(nullptr);
}

QString PreferencesStore::defaultFilePath()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Tintora/Tintora.conf");
}

PreferencesStore &PreferencesStore::standard()
{
    static PreferencesStore *store = new PreferencesStore(defaultFilePath());
    return *store;
}

void PreferencesStore::registerDefaults(const QVariantMap &defaults)
{
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        m_defaults.insert(it.key(), it.value());
}

bool PreferencesStore::contains(const QString &key) const
{
    const auto raw = m_document.rawValue(key);
    return raw && IniValue::decode(*raw).kind != IniValue::Decoded::Kind::none;
}

bool PreferencesStore::isUnreadable(const QString &key) const
{
    const auto raw = m_document.rawValue(key);
    return raw && IniValue::decode(*raw).kind == IniValue::Decoded::Kind::unreadable;
}

QVariant PreferencesStore::value(const QString &key) const
{
    if (const auto raw = m_document.rawValue(key)) {
        const IniValue::Decoded decoded = IniValue::decode(*raw);
        switch (decoded.kind) {
        case IniValue::Decoded::Kind::text: return decoded.text;
        case IniValue::Decoded::Kind::bytes: return decoded.bytes;
        case IniValue::Decoded::Kind::none:
        case IniValue::Decoded::Kind::unreadable: break;
        }
    }
    return m_defaults.value(key);
}

std::optional<QString> PreferencesStore::string(const QString &key) const
{
    const QVariant v = value(key);
    if (!v.isValid() || isBytes(v))
        return std::nullopt;
    return v.toString();
}

bool PreferencesStore::boolean(const QString &key) const
{
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::QString: {
        const QString text = v.toString().trimmed().toLower();
        if (text == u"true" || text == u"yes")
            return true;
        bool ok = false;
        const double n = text.toDouble(&ok);
        return ok && n != 0;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return v.toDouble() != 0;
    default: return false;
    }
}

double PreferencesStore::number(const QString &key) const
{
    const QVariant v = value(key);
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: {
        bool ok = false;
        const double n = v.toString().trimmed().toDouble(&ok);
        return ok ? n : 0;
    }
    default: return 0;
    }
}

std::optional<QByteArray> PreferencesStore::bytes(const QString &key) const
{
    const QVariant v = value(key);
    if (!isBytes(v))
        return std::nullopt;
    return v.toByteArray();
}

void PreferencesStore::setString(const QString &key, const QString &value)
{
    write({{key, IniValue::encodeText(value)}});
}

void PreferencesStore::setBool(const QString &key, bool value)
{
    write({{key, IniValue::encodeText(value ? QStringLiteral("true") : QStringLiteral("false"))}});
}

void PreferencesStore::setDouble(const QString &key, double value)
{
    write({{key, IniValue::encodeText(QString::number(value, 'g', QLocale::FloatingPointShortest))}});
}

void PreferencesStore::setBytes(const QString &key, const QByteArray &value)
{
    write({{key, IniValue::encodeBytes(value)}});
}

void PreferencesStore::remove(const QString &key) { write({{key, std::nullopt}}); }

QString PreferencesStore::unreadableKey(const QString &key) { return QStringLiteral("Unreadable/") + key; }

std::optional<QString> PreferencesStore::keepUnreadable(const QString &key)
{
    if (!contains(key))
        return std::nullopt;
    const QByteArray original = *m_document.rawValue(key);
    QStringList copies;
    for (int n = 1; n <= maxUnreadableCopies; ++n)
        copies << (n == 1 ? unreadableKey(key) : unreadableKey(key) + u'.' + QString::number(n));

    QList<QByteArray> kept;
    for (const QString &copy : std::as_const(copies)) {
        const auto raw = m_document.rawValue(copy);
        if (!raw)
            break;
        if (*raw == original)
            return std::nullopt;
        kept << *raw;
    }
    if (kept.size() < maxUnreadableCopies) {
        write({{copies.at(kept.size()), original}});
        return copies.at(kept.size());
    }
    // Bounded, so that a value that keeps arriving damaged cannot grow the
    // file without end: the oldest copy makes room.
    QList<std::pair<QString, std::optional<QByteArray>>> shifted;
    for (int i = 0; i + 1 < maxUnreadableCopies; ++i)
        shifted.append({copies.at(i), kept.at(i + 1)});
    shifted.append({copies.constLast(), original});
    write(shifted);
    Log::failure(QStringLiteral("PreferencesStore: %1 holds %2 unreadable copies of %3; dropped the oldest")
                     .arg(m_filePath)
                     .arg(maxUnreadableCopies)
                     .arg(key));
    return copies.constLast();
}

void PreferencesStore::refresh(QStringList *changedKeys)
{
    QFile file(m_filePath);
    IniDocument document;
    QByteArray bytes;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            // What is in memory stays; the file is moved aside before the next
            // write, as it cannot be copied.
            m_fileState = FileState::unreadable;
            return;
        }
        bytes = file.readAll();
        if (bytes == m_fileBytes && m_fileState != FileState::unreadable)
            return;
        document = IniDocument::parse(bytes);
    }
    const FileState state = document.firstDamagedLine() > 0 ? FileState::damaged : FileState::whole;
    if (changedKeys) {
        QStringList keys = m_document.keys() + document.keys();
        keys.removeDuplicates();
        for (const QString &key : std::as_const(keys)) {
            if (m_document.rawValue(key) != document.rawValue(key))
                *changedKeys << key;
        }
    }
    m_document = document;
    m_fileBytes = bytes;
    m_fileState = state;
}

std::optional<QString> PreferencesStore::keepDamagedFile()
{
    if (m_fileState == FileState::whole)
        return std::nullopt;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString aside = asideName(m_filePath, attempt);
        if (QFileInfo::exists(aside))
            continue;
        if (m_fileState == FileState::unreadable) {
            if (std::rename(QFile::encodeName(m_filePath).constData(), QFile::encodeName(aside).constData()) != 0)
                break;
            Log::failure(QStringLiteral("PreferencesStore: Could not read %1; moved it to %2").arg(m_filePath, aside));
        } else {
            if (!writeNewPrivateFile(aside, m_fileBytes))
                break;
            Log::failure(QStringLiteral("PreferencesStore: Could not take line %1 of %2 (damaged, or a key set "
                                        "twice); kept the file as %3 and the settings that could be read")
                             .arg(m_document.firstDamagedLine())
                             .arg(m_filePath, aside));
        }
        m_fileState = FileState::whole;
        return std::nullopt;
    }
    return QStringLiteral("could not keep a copy of the damaged %1, so it was not replaced").arg(m_filePath);
}

std::optional<QString> PreferencesStore::save()
{
    const QByteArray bytes = m_document.toBytes();
    // A link to the file (a folder of dotfiles) stays a link: the file it
    // points at is the one replaced.
    const QFileInfo info(m_filePath);
    const QByteArray target = QFile::encodeName(info.isSymLink() ? info.symLinkTarget() : m_filePath);
    // The replacement is written beside the file, private from its creation,
    // and renamed over it whole: a reader sees the old file or the new one.
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    bool saved = fd >= 0;
    int error = errno;
    if (saved) {
        saved = writeAll(fd, bytes);
        error = errno;
        saved = ::close(fd) == 0 && saved;
        saved = saved && ::rename(temporary.constData(), target.constData()) == 0;
        if (!saved) {
            error = errno;
            ::unlink(temporary.constData());
        }
    }
    if (!saved)
        return QStringLiteral("could not write %1: %2").arg(m_filePath, qt_error_string(error));
    DiskFlusher::request(target);
    m_fileBytes = bytes;
    return std::nullopt;
}

void PreferencesStore::lock()
{
    if (m_lockDepth++ > 0)
        return;
    const QString folder = QFileInfo(m_filePath).absolutePath();
    QDir().mkpath(folder);
    m_lockFd = lockFolder(folder);
}

void PreferencesStore::unlock()
{
    if (--m_lockDepth > 0)
        return;
    // Closing the folder releases the lock.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

PreferencesStore::Update::Update(PreferencesStore &store) : m_store(store)
{
    m_store.lock();
    m_store.reload();
}

PreferencesStore::Update::~Update() { m_store.unlock(); }

void PreferencesStore::write(const QList<std::pair<QString, std::optional<QByteArray>>> &changes)
{
    QStringList announced;
    lock();
    refresh(&announced);
    std::optional<QString> failure = keepDamagedFile();
    for (const auto &[key, raw] : changes) {
        if (raw)
            m_document.setRawValue(key, *raw);
        else
            m_document.remove(key);
        announced << key;
    }
    if (!failure)
        failure = save();
    unlock();
    m_writeFailure = failure;
    announced.removeDuplicates();
    for (const QString &key : std::as_const(announced))
        emit valueChanged(key);
    if (failure)
        emit writeFailed();
}

void PreferencesStore::reload()
{
    QStringList changed;
    refresh(&changed);
    for (const QString &key : std::as_const(changed))
        emit valueChanged(key);
}
