/*
 * Finds the places that copy a given format, then asks in a window-modal message box whether to
 * delete it. placesUsing compares each slot's and box's choice with the format by id;
 * askToDeleteCopyFormat puts that list in the box's text and deletes through the SettingsManager
 * only when the Delete button is the one clicked.
 */
#include "copyformatdeletion.h"

#include "settings/settingsmanager.h"
#include "style/plaintext.h"

#include <QMessageBox>
#include <QPushButton>

QStringList placesUsing(const SettingsManager &settings, const CopyTemplate &format)
{
    QStringList places;
    const auto add = [&](const QString &place, const CopyChoice &choice) {
        // Matched by id; the notation shown is the one the choice keeps beside its format.
        if (choice.format && choice.format->id == format.id)
            places << QStringLiteral("%1 (%2)").arg(place, CopyFormats::rawValue(choice.notation));
    };
    for (int slot = 1; slot <= 4; ++slot)
        add(QStringLiteral("Copy Slot %1").arg(slot), settings.slotChoice(slot));
    add(QStringLiteral("the foreground box"), settings.foregroundColorChoice());
    add(QStringLiteral("the background box"), settings.backgroundColorChoice());
    return places;
}

void askToDeleteCopyFormat(QWidget *parent, SettingsManager &settings, const CopyTemplate &format)
{
    auto *box = new QMessageBox(QMessageBox::Question, QStringLiteral("Delete Format"),
                                QStringLiteral("Delete the format \"%1\"?").arg(format.name), QMessageBox::Cancel,
                                parent);
    const QStringList places = placesUsing(settings, format);
    box->setInformativeText(places.isEmpty()
                                ? QStringLiteral("Nothing copies it now.")
                                : QStringLiteral("These copy it now and go back to their notation: %1.")
                                      .arg(places.join(QStringLiteral(", "))));
    // The name is the user's own text.
    keepMessageTextsPlain(box);
    QPushButton *remove = box->addButton(QStringLiteral("Delete"), QMessageBox::DestructiveRole);
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    // The box deletes itself once closed, since nothing here keeps it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The id is copied, as `format` is only borrowed for this call; `settings` is kept by
    // reference and has to outlive the box.
    QObject::connect(box, &QMessageBox::finished, box, [box, remove, &settings, id = format.id] {
        if (box->clickedButton() == remove)
            settings.deleteCopyTemplate(id);
    });
    // open() returns at once; the answer comes through finished.
    box->open();
}
