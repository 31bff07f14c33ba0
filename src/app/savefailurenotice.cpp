/*
 * Shows one warning when preference writes fail, and refreshes its details on later failures
 * without showing it again. writeFailed calls failed. A later valueChanged with no recorded
 * failure clears m_failing, so the next failure shows the box again.
 */
#include "savefailurenotice.h"

#include "platform/log.h"
#include "platform/preferencesstore.h"
#include "style/plaintext.h"

#include <QMessageBox>

SaveFailureNotice::SaveFailureNotice(PreferencesStore &store, QObject *parent) : QObject(parent), m_store(store)
{
    connect(&m_store, &PreferencesStore::writeFailed, this, &SaveFailureNotice::failed);
    // Every write announces its keys; one that saved ends the failing spell.
    connect(&m_store, &PreferencesStore::valueChanged, this, [this] {
        if (!m_store.writeFailure())
            m_failing = false;
    });
}

void SaveFailureNotice::failed()
{
    QString reason = m_store.writeFailure().value_or(QString());
    Log::failure(QStringLiteral("PreferencesStore: ") + reason);
    // Capitalises the first letter so the reason starts a sentence, e.g. "permission denied"
    // becomes "Permission denied".
    if (!reason.isEmpty())
        reason[0] = reason[0].toUpper();
    const QString details = reason + QStringLiteral(". Your changes are kept while Tintora runs, and saved with "
                                                    "the next change once the file can be written.");
    if (m_message)
        m_message->setInformativeText(details);
    // While failing, the box is only refreshed above; m_message is a QPointer, so it turns null
    // once the box closes and deletes itself, and a new one is built.
    if (m_failing)
        return;
    m_failing = true;
    if (!m_message) {
        m_message = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tintora"),
                                    QStringLiteral("Tintora could not save your changes."), QMessageBox::Ok);
        m_message->setAttribute(Qt::WA_DeleteOnClose);
        m_message->setInformativeText(details);
        // The reason holds a path, which may hold anything.
        keepMessageTextsPlain(m_message);
    }
    m_message->show();
    m_message->raise();
}
