/*
 * Shows a warning whose text comes from CloudSync::unreadableReason for the given keys, and runs
 * the upload callback only when the added Upload Anyway button closed it.
 */
#include "uploadconfirmation.h"

#include "account/cloudsync.h"
#include "style/plaintext.h"

#include <QMessageBox>
#include <QPushButton>

void askToUploadAnyway(QWidget *parent, const QStringList &keys, const std::function<void()> &upload)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Sync to Cloud"),
                                CloudSync::unreadableReason(keys), QMessageBox::Cancel, parent);
    box->setInformativeText(QStringLiteral("Upload anyway?"));
    // The reason names keys of a file the user may have edited.
    keepMessageTextsPlain(box);
    QPushButton *anyway = box->addButton(QStringLiteral("Upload Anyway"), QMessageBox::AcceptRole);
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Cancel, Escape or any other way of closing leaves clickedButton different from anyway, so
    // the upload is skipped.
    QObject::connect(box, &QMessageBox::finished, box, [box, anyway, upload] {
        if (box->clickedButton() == anyway)
            upload();
    });
    // open() returns at once; the answer arrives only through finished.
    box->open();
}
