/*
 * Serves select and upsert on public.user_settings. Each request is first checked against a fixed
 * column list and the few query parameters supported here. It then runs as a single statement in a
 * transaction begun as the caller, and the database itself builds the JSON answer. An upsert sends
 * the client's body on as jsonb, jsonb_populate_recordset turns it into rows, and an on-conflict
 * clause is chosen from the Prefer header. A failed statement is answered through
 * TableRequest::databaseError.
 */
#include "usersettingsendpoint.h"

#include "tablerequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

using TableRequest::Preferences;

namespace {

const QString table = "user_settings";
// The only column names that reach SQL, and the order in which written columns are listed.
const QStringList tableColumns{"id", "palette_library", "app_configuration", "updated_at"};

// Any parameter not handled below is refused, not ignored.
ApiReply unsupportedParameter(const QString &name)
{
    return ApiReply::restError(400, "PGRST100", QString("unsupported query parameter \"%1\"").arg(name));
}

ApiReply invalidBody(const QString &message) { return ApiReply::restError(400, "PGRST102", message); }

// The rows a statement yields, as one JSON array built by the database.
QString asJsonArray(const QString &rowsStatement, const QString &name)
{
    // Example: asJsonArray("select id from t", "r") gives "select
    // coalesce(json_agg(row_to_json(r)), '[]')::text from (select id from t) r". coalesce is
    // needed because json_agg over zero rows yields null.
    return QString("select coalesce(json_agg(row_to_json(%1)), '[]')::text from (%2) %1").arg(name, rowsStatement);
}

// None adds no clause, so a duplicate id fails with 23505 and is answered 409. Merge sets every
// written column except id from `excluded`: written {id, app_configuration} gives "on conflict
// (id) do update set app_configuration = excluded.app_configuration". When only id is written, "id
// = excluded.id" keeps the update valid SQL, since "set" cannot be empty.
QString conflictClause(Preferences::Resolution resolution, const QStringList &written)
{
    switch (resolution) {
    case Preferences::Resolution::None: return {};
    case Preferences::Resolution::IgnoreDuplicates: return "on conflict (id) do nothing";
    case Preferences::Resolution::MergeDuplicates: break;
    }
    QStringList assignments;
    for (const QString &column : written) {
        if (column != "id")
            assignments << QString("%1 = excluded.%1").arg(column);
    }
    if (assignments.isEmpty())
        assignments << "id = excluded.id";
    return "on conflict (id) do update set " + assignments.join(", ");
}

// An upsert body: one object or an array of objects with the same keys, checked here but sent on to
// the database as the client wrote it, since a number read here keeps only what a 64-bit integer or
// a double holds, where the database keeps its every digit.
struct Upload {
    // The parsed rows, used only to check keys and choose columns.
    QJsonArray rows;
    QByteArray asArray; // the client's text, an object wrapped into an array of one
};

std::optional<Upload> readUpload(const QByteArray &body, ApiReply *refusal)
{
    QJsonParseError error;
    // An empty or malformed body yields a null document or a parse error, and is refused.
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || document.isNull()) {
        *refusal = invalidBody("Empty or invalid json");
        return std::nullopt;
    }
    const QJsonArray rows = document.isObject() ? QJsonArray{document.object()} : document.array();
    for (const QJsonValue &row : rows) {
        // Each row is compared with the first. QJsonObject keys come back sorted, so key order
        // within an object does not matter, but {"a":1} next to {"a":1,"b":2} is refused.
        if (!row.isObject() || row.toObject().keys() != rows.first().toObject().keys()) {
            *refusal = invalidBody("All object keys must match");
            return std::nullopt;
        }
    }
    // Brackets added around the text of one valid object make a valid array of one while keeping
    // the client's digits. An empty array passes with no rows.
    return Upload{rows, document.isObject() ? '[' + body + ']' : body};
}

// The body's columns in the table's spelling and order.
std::optional<QStringList> writtenColumns(const QJsonObject &row, ApiReply *refusal)
{
    // Any key outside the table is refused, with PGRST204.
    for (const QString &key : row.keys()) {
        if (!tableColumns.contains(key)) {
            *refusal = ApiReply::restError(
                400, "PGRST204", QString("Could not find the '%1' column of '%2' in the schema cache").arg(key, table));
            return std::nullopt;
        }
    }
    QStringList written;
    // Listed in table order, not body order: a body {"updated_at": …, "id": …} gives "id,
    // updated_at". An empty object writes nothing and is refused.
    for (const QString &column : tableColumns) {
        if (row.contains(column))
            written << column;
    }
    if (written.isEmpty()) {
        *refusal = invalidBody("Empty or invalid json");
        return std::nullopt;
    }
    return written;
}

} // namespace

UserSettingsEndpoint::UserSettingsEndpoint(Database &database) : m_database(database) { }

ApiReply UserSettingsEndpoint::select(const QUrlQuery &query, const RequestIdentity &identity)
{
    ApiReply refusal;
    QStringList selected = tableColumns;
    std::optional<QString> id;
    for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (name == "select") {
            const auto columns = TableRequest::selectColumns(value, tableColumns, table, &refusal);
            if (!columns)
                return refusal;
            selected = *columns;
        } else if (name == "id" && value.startsWith("eq.") && !id) {
            id = value.mid(3);
        } else {
            return unsupportedParameter(name);
        }
    }

    // The id reaches SQL only as a bound parameter cast to uuid. A value that is not a uuid fails
    // in the database with 22P02 and is answered 400.
    const QString rows = QString("select %1 from public.user_settings%2")
                             .arg(selected.join(", "), id ? " where id = cast(? as uuid)" : "");
    Transaction transaction = m_database.beginAs(identity);
    QSqlQuery result = transaction.query();
    // The aggregate always yields exactly one row, so a missing row means the statement failed.
    if (!transaction.exec(result, asJsonArray(rows, "r"), id ? QVariantList{*id} : QVariantList{}) || !result.next())
        return TableRequest::databaseError(transaction, identity.role);
    transaction.commit();
    // The database's JSON text is passed on without being parsed here.
    return ApiReply::rawJson(200, result.value(0).toString().toUtf8());
}

ApiReply UserSettingsEndpoint::upsert(const QUrlQuery &query, const QByteArray &preferHeader, const QByteArray &body,
                                      const RequestIdentity &identity)
{
    ApiReply refusal;
    const Preferences preferences = TableRequest::preferences(preferHeader);
    QStringList returned = tableColumns;
    for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded)) {
        // "on_conflict" is accepted only as "id", which the conflict clause already names, so that
        // value changes nothing.
        if (name == "on_conflict" && value != "id") {
            return ApiReply::restError(400, "42P10",
                                       "on_conflict names no unique or exclusion constraint: only \"id\" is one");
        } else if (name == "select") {
            const auto columns = TableRequest::selectColumns(value, tableColumns, table, &refusal);
            if (!columns)
                return refusal;
            returned = *columns;
        } else if (name != "on_conflict") {
            return unsupportedParameter(name);
        }
    }
    const auto upload = readUpload(body, &refusal);
    if (!upload)
        return refusal;
    // An empty array writes nothing and opens no transaction.
    if (upload->rows.isEmpty())
        return preferences.returnRepresentation ? ApiReply::rawJson(201, "[]") : ApiReply::empty(201);
    // Every row has the same keys, so the first row decides the columns.
    const auto written = writtenColumns(upload->rows.first().toObject(), &refusal);
    if (!written)
        return refusal;

    const QString columnList = written->join(", ");
    // Only the written columns are inserted and merged, so columns absent from the body take their
    // defaults on insert and keep their values on a merge. For a body with id and
    // app_configuration this gives "insert into public.user_settings (id, app_configuration)
    // select id, app_configuration from jsonb_populate_recordset(…) on conflict (id) do update set
    // app_configuration = excluded.app_configuration returning …".
    const QString insert = QString("insert into public.user_settings (%1) select %1 from "
                                   "jsonb_populate_recordset(null::public.user_settings, cast(? as jsonb)) %2 "
                                   "returning %3")
                               .arg(columnList, conflictClause(preferences.resolution, *written), returned.join(", "));
    Transaction transaction = m_database.beginAs(identity);
    QSqlQuery result = transaction.query();
    // The insert sits inside a with-clause, so one statement both writes and returns its rows as a
    // JSON array. Success also requires the commit.
    if (!transaction.exec(result, "with w as (" + insert + ") " + asJsonArray("select * from w", "r"),
                          {QString::fromUtf8(upload->asArray)})
        || !result.next() || !transaction.commit())
        return TableRequest::databaseError(transaction, identity.role);
    // Without "return=representation" the answer is an empty 201, even though the statement
    // returned rows.
    return preferences.returnRepresentation ? ApiReply::rawJson(201, result.value(0).toString().toUtf8())
                                            : ApiReply::empty(201);
}
