#include "pickfailurenotice.h"

#include "style/plaintext.h"

#include <QMessageBox>

PickFailureNotice::~PickFailureNotice() { delete m_message; }

void PickFailureNotice::show(const QString &explanation)
{
    if (!m_message) {
        // Standalone: a pick starts from a shortcut as often as from a window.
        m_message = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tintora"),
                                    QStringLiteral("Tintora could not pick a color from the screen."), QMessageBox::Ok);
        m_message->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_message->setInformativeText(explanation);
    // The cause may quote the desktop's own error, which may hold anything.
    keepMessageTextsPlain(m_message);
    m_message->show();
    m_message->raise();
}

QMessageBox *PickFailureNotice::message() const { return m_message && m_message->isVisible() ? m_message : nullptr; }
