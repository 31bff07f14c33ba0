/*
 * Keeps user accounts and refresh tokens in the database's auth schema, and the SQL does the work:
 * it hashes and checks passwords and builds the user JSON. Each method opens a transaction from
 * the shared Database, runs one or more statements on a single query, and turns the rows into a
 * Result whose outcome the caller branches on. userJson expects the users table aliased as u and
 * is always the first selected column, so it is read at value(0) and parsed by parseUser. Sessions
 * live only as refresh-token rows. startSession creates one, rotate hands it on to a new token,
 * signOut revokes tokens, and findSessionUser checks that the session still has an unrevoked
 * token.
 */
#include "accountstore.h"

#include "database.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace {

// The user object as the hosted auth service prints it, built where the row is.
const QString userJson = R"(json_build_object(
    'id', u.id, 'aud', 'authenticated', 'role', 'authenticated', 'email', u.email,
    'email_confirmed_at', u.email_confirmed_at, 'confirmed_at', u.email_confirmed_at,
    'created_at', u.created_at, 'updated_at', u.updated_at,
    'app_metadata', json_build_object('provider', 'email', 'providers', json_build_array('email')),
    'user_metadata', '{}'::json)::text)";

// Cost 10, as the hosted auth service uses.
const QString hashPassword = "crypt(?, gen_salt('bf', 10))";

// Reads the text column made by userJson. A null or unparsable value gives an empty object rather
// than an error.
QJsonObject parseUser(const QVariant &text) { return QJsonDocument::fromJson(text.toString().toUtf8()).object(); }

// Every result other than Ok carries no user and no session id.
AccountStore::Result outcome(AccountStore::Outcome outcome) { return {outcome, {}, {}}; }

// sessionId stays empty for the calls that start no session: createUser, checkPassword and
// confirm.
AccountStore::Result found(const QVariant &userText, const QString &sessionId = {})
{
    return {AccountStore::Outcome::Ok, parseUser(userText), sessionId};
}

// A null of string type binds as SQL NULL rather than as empty text. A NULL confirmation_token can
// never satisfy the `confirmation_token = ?` test in confirm.
QVariant nullText() { return QVariant(QMetaType(QMetaType::QString)); }

} // namespace

// Keeps a reference only, so the Database must outlive the store.
AccountStore::AccountStore(Database &database) : m_database(database) { }

// The values bind in placeholder order: email, password (into crypt), confirmed, token. `case when
// ? then now() end` has no else branch, so an unconfirmed user gets a NULL email_confirmed_at. The
// `on conflict (email) do nothing` clause makes a taken address insert nothing and return no row.
AccountStore::Result AccountStore::createUser(const QString &email, const QString &password, bool confirmed,
                                              const QString &confirmationToken)
{
    Transaction transaction = m_database.begin();
    QSqlQuery query = transaction.query();
    if (!transaction.exec(query,
                          "insert into auth.users as u (email, encrypted_password, "
                          "email_confirmed_at, confirmation_token) values (?, "
                              + hashPassword
                              + ", case when ? then now() end, ?) "
                                "on conflict (email) do nothing returning "
                              + userJson,
                          {email, password, confirmed, confirmationToken.isEmpty() ? nullText() : confirmationToken})
        || !transaction.commit())
        return outcome(Outcome::Failed);
    // No returned row can only mean the conflict clause skipped the insert, so it is reported as
    // Duplicate rather than as a failure.
    return query.next() ? found(query.value(0)) : outcome(Outcome::Duplicate);
}

// crypt() is called with the stored hash as its salt argument, which reuses that hash's salt and
// cost. Equality with the stored hash therefore means the password matches. The columns are 0 user
// JSON, 1 password match, 2 confirmed. Password binds before email because its placeholder comes
// first in the text. The transaction only reads, so it is not committed.
AccountStore::Result AccountStore::checkPassword(const QString &email, const QString &password)
{
    Transaction transaction = m_database.begin();
    QSqlQuery query = transaction.query();
    if (!transaction.exec(query,
                          "select " + userJson
                              + ", u.encrypted_password = crypt(?, u.encrypted_password), "
                                "u.email_confirmed_at is not null from auth.users u where u.email = ?",
                          {password, email}))
        return outcome(Outcome::Failed);
    if (!query.next()) {
        // Hash anyway, so an unknown address takes as long to refuse as a wrong password.
        transaction.exec(query, "select " + hashPassword, {password});
        return outcome(Outcome::InvalidCredentials);
    }
    // The password is checked before confirmation. A wrong password on an unconfirmed account
    // answers InvalidCredentials, which does not reveal whether the address is confirmed.
    if (!query.value(1).toBool())
        return outcome(Outcome::InvalidCredentials);
    if (!query.value(2).toBool())
        return outcome(Outcome::NotConfirmed);
    return found(query.value(0));
}

// Confirming is single-use. The update clears the token and requires email_confirmed_at to be
// NULL, so opening the same link a second time matches no row.
AccountStore::Result AccountStore::confirm(const QString &confirmationToken)
{
    Transaction transaction = m_database.begin();
    QSqlQuery query = transaction.query();
    if (!transaction.exec(query,
                          "update auth.users u set email_confirmed_at = now(), "
                          "confirmation_token = null, updated_at = now() "
                          "where confirmation_token = ? and email_confirmed_at is null returning "
                              + userJson,
                          {confirmationToken})
        || !transaction.commit())
        return outcome(Outcome::Failed);
    // An unknown token and an already used one both end here as NotFound.
    return query.next() ? found(query.value(0)) : outcome(Outcome::NotFound);
}

// sessionId binds first because the subquery's placeholder comes before the user id in the text.
// Column 1 is true while any refresh token of that session is unrevoked. A missing user is
// reported before a missing session.
AccountStore::Result AccountStore::findSessionUser(const QString &userId, const QString &sessionId)
{
    Transaction transaction = m_database.begin();
    QSqlQuery query = transaction.query();
    if (!transaction.exec(query,
                          "select " + userJson
                              + ", exists (select from auth.refresh_tokens t "
                                "where t.session_id = cast(? as uuid) and not t.revoked) "
                                "from auth.users u where u.id = cast(? as uuid)",
                          {sessionId, userId}))
        return outcome(Outcome::Failed);
    if (!query.next())
        return outcome(Outcome::NotFound);
    if (!query.value(1).toBool())
        return outcome(Outcome::NoSession);
    return found(query.value(0), sessionId);
}

// The database makes the session id with gen_random_uuid and returns it as text. The Result
// carries that id but no user.
AccountStore::Result AccountStore::startSession(const QString &userId, const QString &refreshToken)
{
    Transaction transaction = m_database.begin();
    QSqlQuery query = transaction.query();
    if (!transaction.exec(query,
                          "insert into auth.refresh_tokens (token, user_id, session_id) "
                          "values (?, cast(? as uuid), gen_random_uuid()) returning session_id::text",
                          {refreshToken, userId})
        || !query.next() || !transaction.commit())
        return outcome(Outcome::Failed);
    // The user is left empty; callers already hold it.
    return {Outcome::Ok, {}, query.value(0).toString()};
}

// The new token inherits the used token's user and session, and records it as its parent. Nothing
// is committed until the new row is inserted and the user is read, so a failure at any step leaves
// the used token unrevoked.
AccountStore::Result AccountStore::rotate(const QString &usedToken, const QString &nextToken)
{
    Transaction transaction = m_database.begin();
    QSqlQuery query = transaction.query();
    // Revoking and reading in one statement: of two concurrent uses only one can win.
    if (!transaction.exec(query,
                          "update auth.refresh_tokens set revoked = true "
                          "where token = ? and not revoked returning user_id::text, session_id::text",
                          {usedToken}))
        return outcome(Outcome::Failed);
    // No row was revoked, so a second lookup tells the cases apart. Example: a client refreshes
    // twice with token A. The first call revokes A and inserts B. The second call finds A still
    // stored but revoked, so it gets AlreadyUsed, while a token never stored gets NotFound.
    if (!query.next()) {
        if (!transaction.exec(query, "select 1 from auth.refresh_tokens where token = ?", {usedToken}))
            return outcome(Outcome::Failed);
        return outcome(query.next() ? Outcome::AlreadyUsed : Outcome::NotFound);
    }
    const QString userId = query.value(0).toString();
    const QString sessionId = query.value(1).toString();
    // The same query is reused, so after both statements query.next() reads the row of the user
    // select, not the insert.
    if (!transaction.exec(query,
                          "insert into auth.refresh_tokens (token, user_id, session_id, parent) "
                          "values (?, cast(? as uuid), cast(? as uuid), ?)",
                          {nextToken, userId, sessionId, usedToken})
        || !transaction.exec(query, "select " + userJson + " from auth.users u where u.id = cast(? as uuid)", {userId})
        || !query.next() || !transaction.commit())
        return outcome(Outcome::Failed);
    return found(query.value(0), sessionId);
}

// Only tokens not yet revoked are touched. For Others, every session of the user except sessionId
// is signed out. Returns false only when a statement or the commit fails.
bool AccountStore::signOut(const QString &userId, const QString &sessionId, SignOutScope scope)
{
    static const QHash<SignOutScope, QString> conditions{
        {SignOutScope::Global, "user_id = cast(? as uuid)"},
        {SignOutScope::Local, "user_id = cast(? as uuid) and session_id = cast(? as uuid)"},
        {SignOutScope::Others, "user_id = cast(? as uuid) and session_id <> cast(? as uuid)"},
    };
    // Global's condition has one placeholder and the others have two, so sessionId is appended
    // only for those scopes.
    QVariantList values{userId};
    if (scope != SignOutScope::Global)
        values << sessionId;
    Transaction transaction = m_database.begin();
    QSqlQuery query = transaction.query();
    return transaction.exec(
               query, "update auth.refresh_tokens set revoked = true where not revoked and " + conditions.value(scope),
               values)
        && transaction.commit();
}
