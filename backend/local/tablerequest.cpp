/*
 * Helpers shared by table endpoints. One maps a "select" list onto the table's own column names,
 * one reads the Prefer header, and one turns a failed statement's SQLSTATE into an HTTP status
 * with the REST error shape.
 */
#include "tablerequest.h"

std::optional<QStringList> TableRequest::selectColumns(const QString &select, const QStringList &tableColumns,
                                                       const QString &table, ApiReply *refusal)
{
    QStringList columns;
    // Items are split on commas and trimmed. For columns {id, name, x}, "name, *, id" collects
    // name, id, name, x, id, and removeDuplicates keeps the first of each: name, id, x.
    for (const QString &item : select.split(',', Qt::SkipEmptyParts)) {
        const QString name = item.trimmed();
        if (name == "*") {
            columns += tableColumns;
            continue;
        }
        // Exact, case-sensitive match. The entry appended is the table's own, never the request's
        // text.
        const qsizetype index = tableColumns.indexOf(name);
        if (index < 0) {
            *refusal = ApiReply::restError(400, "42703", QString("column %1.%2 does not exist").arg(table, name));
            return std::nullopt;
        }
        columns << tableColumns.at(index);
    }
    columns.removeDuplicates();
    // A select of "" or ",," collects nothing and means every column.
    return columns.isEmpty() ? tableColumns : columns;
}

TableRequest::Preferences TableRequest::preferences(const QByteArray &preferHeader)
{
    Preferences preferences;
    // Items are matched exactly after trimming and unknown ones are ignored. A later resolution
    // overrides an earlier one: "resolution=ignore-duplicates, resolution=merge-duplicates" gives
    // MergeDuplicates.
    for (const QByteArray &item : preferHeader.split(',')) {
        const QByteArray preference = item.trimmed();
        if (preference == "resolution=merge-duplicates")
            preferences.resolution = Preferences::Resolution::MergeDuplicates;
        else if (preference == "resolution=ignore-duplicates")
            preferences.resolution = Preferences::Resolution::IgnoreDuplicates;
        else if (preference == "return=representation")
            preferences.returnRepresentation = true;
    }
    return preferences;
}

ApiReply TableRequest::databaseError(const Transaction &transaction, RequestRole role)
{
    const QString code = transaction.errorCode();
    int status = 500;
    // The order matters: 42501 is tested before the whole 42 class, and 23505 and 23503 before the
    // 23 class. So 23505 gives 409, 23502 gives 400, 08006 gives 503 and 40001 falls through to
    // 500.
    if (code == "42501")
        status = role == RequestRole::Anon ? 401 : 403; // refused by privileges or row security
    else if (code == "23505" || code == "23503")
        status = 409;
    else if (code.startsWith("22") || code.startsWith("23") || code.startsWith("42"))
        status = 400;
    else if (code.startsWith("08") || code.isEmpty())
        status = 503;
    // With no SQLSTATE at all, the answer is 503 with the code "PGRST000".
    return ApiReply::restError(status, code.isEmpty() ? "PGRST000" : code, transaction.errorMessage());
}
