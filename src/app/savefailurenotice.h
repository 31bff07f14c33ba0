#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>

class PreferencesStore;

// Tells the user that their changes could not be saved: once each time
// saving starts to fail, not for every write after it (a file that cannot be
// written fails with every pick).
class SaveFailureNotice : public QObject
{
    Q_OBJECT

public:
    explicit SaveFailureNotice(PreferencesStore &store, QObject *parent = nullptr);

    // The message on the screen, if any.
    QMessageBox *message() const { return m_message; }

private:
    void failed();

    PreferencesStore &m_store;
    QPointer<QMessageBox> m_message;
    bool m_failing = false;
};
