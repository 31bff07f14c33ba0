#pragma once

#include <QObject>
#include <QPointer>

class QMessageBox;

// Tells the user why a pick brought no colour when the desktop failed it:
// the cause and what to install. One message at a time: a failure while it
// is open shows its cause there instead of opening another.
class PickFailureNotice : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~PickFailureNotice() override;

    void show(const QString &explanation);
    // The open message, or nothing.
    QMessageBox *message() const;

private:
    QPointer<QMessageBox> m_message;
};
