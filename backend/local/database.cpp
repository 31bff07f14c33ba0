#include "database.h"

#include <QDebug>

#include <atomic>

namespace {

// The calling thread's connection name: a connection serves only the thread that opened it, so
// each thread has its own, removed when the thread ends.
class ThreadConnection
{
public:
    ThreadConnection() : m_name(QString("tintora-backend-%1").arg(count++)) { }
    ~ThreadConnection() { QSqlDatabase::removeDatabase(m_name); }
    const QString &name() const { return m_name; }

private:
    static inline std::atomic_int count = 0;
    const QString m_name;
};

const QString &connectionName()
{
    thread_local const ThreadConnection connection;
    return connection.name();
}

} // namespace

Transaction::Transaction(QSqlDatabase connection, bool begun) : m_connection(std::move(connection)), m_active(begun)
{
    if (!begun)
        m_lastError = m_connection.lastError();
}

Transaction::Transaction(Transaction &&other) noexcept
    : m_connection(std::move(other.m_connection)),
      m_active(std::exchange(other.m_active, false)),
      m_lastError(std::move(other.m_lastError))
{ }

Transaction::~Transaction()
{
    if (m_active)
        m_connection.rollback();
}

QSqlQuery Transaction::query() const { return QSqlQuery(m_connection); }

bool Transaction::exec(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!m_active)
        return false;
    if (!query.prepare(sql)) {
        fail(query.lastError());
        return false;
    }
    for (const QVariant &value : values) {
        // The driver writes values into the statement as C strings: a NUL would cut it short.
        if (value.typeId() == QMetaType::QString && value.toString().contains(QChar(0))) {
            fail(QSqlError("NUL character in a value", "invalid byte sequence for encoding \"UTF8\": 0x00",
                           QSqlError::StatementError, "22021"));
            return false;
        }
        query.addBindValue(value);
    }
    if (!query.exec()) {
        fail(query.lastError());
        return false;
    }
    return true;
}

bool Transaction::runScript(const QString &script)
{
    if (!m_active)
        return false;
    QSqlQuery query(m_connection);
    if (!query.exec(script)) {
        fail(query.lastError());
        return false;
    }
    return true;
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    if (!m_connection.commit()) {
        m_lastError = m_connection.lastError();
        m_connection.rollback();
        return false;
    }
    return true;
}

QString Transaction::errorCode() const { return m_lastError.nativeErrorCode(); }

QString Transaction::errorMessage() const
{
    // The driver reports "ERROR:  message\n" followed by detail lines and a "(SQLSTATE)" suffix.
    QString message = m_lastError.databaseText().section('\n', 0, 0).trimmed();
    for (const QString prefix : {"ERROR:", "FATAL:"}) {
        if (message.startsWith(prefix))
            message = message.mid(prefix.size()).trimmed();
    }
    return message.isEmpty() ? m_lastError.text() : message;
}

void Transaction::fail(const QSqlError &error)
{
    m_lastError = error;
    // Only the first line: the driver's context lines may quote the statement with its values.
    qWarning().noquote() << "database:" << errorCode() << errorMessage();
    m_connection.rollback();
    m_active = false;
}

Database::Database(DatabaseSettings settings) : m_settings(std::move(settings)) { }

bool Database::open(QString *error)
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName()) ? QSqlDatabase::database(connectionName(), false)
                                                               : QSqlDatabase::addDatabase("QPSQL", connectionName());
    db.setHostName(m_settings.host);
    db.setPort(m_settings.port);
    db.setDatabaseName(m_settings.name);
    db.setUserName(m_settings.user);
    db.setPassword(m_settings.password);
    db.setConnectOptions(m_settings.options);
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    QSqlQuery session(db);
    // Timestamps then read like the hosted services print them.
    if (!session.exec("set time zone 'UTC'")) {
        *error = session.lastError().text();
        return false;
    }
    return true;
}

QSqlDatabase Database::connection() const { return QSqlDatabase::database(connectionName(), false); }

Transaction Database::begin()
{
    QSqlDatabase db = connection();
    if (db.transaction())
        return Transaction(db, true);
    // The thread's first transaction, or the connection was dropped (a database restart): one
    // fresh attempt.
    db.close();
    QString error;
    const bool opened = open(&error);
    if (!opened)
        qWarning().noquote() << "database:" << error;
    db = connection();
    return Transaction(db, opened && db.transaction());
}

Transaction Database::beginAs(const RequestIdentity &identity)
{
    Transaction transaction = begin();
    QSqlQuery query = transaction.query();
    // The role is one of two fixed names, never text from the request.
    if (transaction.runScript(identity.role == RequestRole::Authenticated ? "set local role authenticated"
                                                                          : "set local role anon"))
        transaction.exec(query, "select set_config('request.jwt.claims', ?, true)",
                         {QString::fromUtf8(identity.claimsJson)});
    return transaction;
}
