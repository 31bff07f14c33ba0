/*
 * Installs the database schema by running bootstrap.sql in one transaction, then each .sql file
 * under migrations in name order, each in a transaction of its own. Each migration is recorded in
 * supabase_migrations.schema_migrations under the part of its file name before the first
 * underscore. Every transaction first takes the same transaction-scoped advisory lock. Servers
 * starting at once against one database therefore run these steps one after another, and a
 * migration that another server has just recorded is found and skipped. The first failure stops
 * the install, before that step commits, with `error` set.
 */
#include "schemainstaller.h"

#include "database.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {

// Serialises servers starting at once against the same database.
constexpr auto lockStatement = "select pg_advisory_xact_lock(7366729)";

// The whole file decoded as UTF-8, or nullopt with `error` naming the path and why it could not be
// opened.
std::optional<QString> readFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QString("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

bool applyMigration(Database &database, const QFileInfo &file, QString *error)
{
    const QString name = file.completeBaseName();
    // The version is the name up to its first underscore and the recorded name is the rest:
    // "0002_add_settings.sql" gives version "0002" and name "add_settings". A name without an
    // underscore gives the whole name as its version and an empty name.
    const QString version = name.section('_', 0, 0);
    const auto script = readFile(file.filePath(), error);
    if (!script)
        return false;

    // The lock comes before the lookup, so the lookup sees every migration committed by a server
    // that held the lock first.
    Transaction transaction = database.begin();
    QSqlQuery query = transaction.query();
    if (!transaction.exec(query, lockStatement)
        || !transaction.exec(query, "select 1 from supabase_migrations.schema_migrations where version = ?",
                             {version})) {
        *error = transaction.errorMessage();
        return false;
    }
    // Already recorded: nothing is run and this transaction, which only locked and read, is not
    // committed.
    if (query.next())
        return true;
    // The script and its record are in the one transaction, so a migration whose script fails is
    // not recorded.
    if (!transaction.runScript(*script)
        || !transaction.exec(query,
                             "insert into supabase_migrations.schema_migrations (version, name) "
                             "values (?, ?)",
                             {version, name.section('_', 1)})
        || !transaction.commit()) {
        *error = QString("%1: %2").arg(file.fileName(), transaction.errorMessage());
        return false;
    }
    qInfo().noquote() << "applied migration" << file.fileName();
    return true;
}

} // namespace

bool SchemaInstaller::install(Database &database, const QString &sqlDirectory, QString *error)
{
    const auto bootstrap = readFile(sqlDirectory + "/bootstrap.sql", error);
    if (!bootstrap)
        return false;
    {
        // Runs on every start under the same lock. The block ends this transaction before any
        // migration opens its own.
        Transaction transaction = database.begin();
        QSqlQuery lock = transaction.query();
        if (!transaction.exec(lock, lockStatement) || !transaction.runScript(*bootstrap) || !transaction.commit()) {
            *error = "bootstrap.sql: " + transaction.errorMessage();
            return false;
        }
    }
    // Sorted by name as text, so versions must sort that way: "10_x.sql" comes before "9_x.sql".
    const QFileInfoList migrations =
        QDir(sqlDirectory + "/migrations").entryInfoList({"*.sql"}, QDir::Files, QDir::Name);
    // A missing or empty migrations directory is an error, not an empty schema.
    if (migrations.isEmpty()) {
        *error = "no migrations in " + sqlDirectory + "/migrations";
        return false;
    }
    for (const QFileInfo &migration : migrations) {
        if (!applyMigration(database, migration, error))
            return false;
    }
    return true;
}
