/*
 * Runs the palette library window offscreen under Qt Test, with each slot building a fresh Library
 * fixture. The fixture joins a SettingsManager and an AuthManager over temporary preferences to a
 * LibraryView and a FakeDesktopServices. The fake's chosenFile and chosenFilterIndex answer the
 * view's file dialogs, and its lists record the names, filters and titles the view asked with, so
 * import and export run without real dialogs. Tests act through the view's own widgets, mouse and
 * key events and sent drag events. They then check both what the view shows and what
 * SettingsManager stored. cleanup restores a default application palette after every slot, so a
 * palette set by a themed slot does not reach the next.
 */
#include "account/authmanager.h"
#include "app/themecontroller.h"
#include "settings/gimppalette.h"
#include "settings/paletteexport.h"
#include "settings/settingsmanager.h"
#include "style/elidedlabel.h"
#include "style/hexfield.h"
#include "support/accessibility.h"
#include "support/fakedesktop.h"
#include "support/files.h"
#include "support/plaintext.h"
#include "support/temppreferences.h"
#include "support/textcontrast.h"
#include "support/textfit.h"
#include "support/themerows.h"
#include "windows/hexeditorpopup.h"
#include "windows/librarycolordot.h"
#include "windows/libraryrow.h"
#include "windows/libraryview.h"
#include "windows/statuscapsule.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The library window's content over fresh preferences.
struct Library {
    // Declaration order is construction order. The preferences must exist before settings and auth
    // read their store, and the view is built last from the three before it. Destruction runs the
    // other way, so the view goes before anything it refers to.
    TempPreferences preferences;
    SettingsManager settings{preferences.store()};
    // With a default BackendConfig and fresh preferences, cloudButtonsNeedASession expects both
    // cloud buttons to come up disabled.
    AuthManager auth{BackendConfig{}, preferences.store()};
    FakeDesktopServices desktop;
    LibraryView view{settings, auth, desktop};

    // Gives a fixed starting size, so layout checks do not hang on a platform default.
    // longNamesLeaveTheButtonsInReach shrinks the window to its minimum itself.
    Library() { view.resize(460, 640); }

    // Saves My Palette as it is under `name`, as the save section does.
    void save(const QString &name)
    {
        // The name goes in first because the save button is enabled only while the field holds
        // text, as saveLoadAndDelete checks. The click then saves under that name, and the view
        // empties the field afterwards.
        view.nameField()->setText(name);
        QTest::mouseClick(view.saveButton(), Qt::LeftButton);
    }
    // QList::value gives nullptr for an index out of range instead of asserting, so a missing row
    // surfaces at the caller, for example at QVERIFY(row).
    LibraryRow *row(int index) const { return view.rows().value(index); }
    // Chooses an entry of Export All's menu: 0 is GIMP palettes into a folder.
    void exportAll(int choice) { view.exportAllMenu()->actions().at(choice)->trigger(); }
    // A row being renamed has no name label, so its field's current text is read instead. For a
    // label the full text is taken, not the elided one, so long names compare whole.
    QStringList names() const
    {
        QStringList shown;
        for (LibraryRow *row : view.rows())
            shown << (row->nameLabel() ? row->nameLabel()->fullText() : row->nameField()->text());
        return shown;
    }
    // Reads SettingsManager rather than the view, so a test can tell what was stored apart from
    // what is shown. An empty slot comes back as std::nullopt, and at() asserts on a palette or
    // position out of range.
    std::optional<QString> storedHex(int palette, int position) const
    {
        return settings.libraryPalettes().at(palette).colors.at(position).hex;
    }
    // Drops `text` on a colour as another program would.
    void drop(LibraryColorDotView *target, const QString &text)
    {
        // Only plain text is set, so the view has to accept a drop carrying nothing else. The
        // events refer to this object, so it must outlive both sendEvent calls.
        QMimeData data;
        data.setText(text);
        const QPoint at = target->rect().center();
        // The enter event goes first and must be accepted, as in a real drag; a widget that
        // refused it would never see the drop.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // On failure QVERIFY returns from this helper only. The failure is recorded, but the
        // calling test goes on to its own checks.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
    }
};

// Takes the last QMessageBox under the view, or nullptr if there is none. findChildren lists
// children in order, so the last is the newest box even if an earlier one was only closed. The
// test finds the box right after the click that caused it, so the view must show it without
// blocking.
QMessageBox *openMessage(QWidget *view)
{
    const auto boxes = view->findChildren<QMessageBox *>();
    return boxes.isEmpty() ? nullptr : boxes.constLast();
}

} // namespace

// The palette library window, offscreen: searching, saving, loading,
// renaming, editing colours, drops, import and export of GIMP palettes, the
// cloud buttons and pictures for a person to look at.
class TestLibraryView : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }

    void emptyAndNoResultStates()
    {
        Library l;
        QVERIFY(l.view.rows().isEmpty());
        // emptyText is a pointer that is null while rows are shown. The check after saving is
        // therefore that the empty label is gone, not merely hidden.
        QCOMPARE(l.view.emptyText()->text(), QStringLiteral("No saved palettes yet"));
        l.save(QStringLiteral("Sunset"));
        QVERIFY(!l.view.emptyText());
        l.view.searchField()->setText(QStringLiteral("ocean"));
        // The search text is quoted into the no-result message as typed.
        QCOMPARE(l.view.emptyText()->text(), QStringLiteral("No palettes found for \"ocean\""));
    }

    // The empty search shows every palette in saved order. Matching ignores letter case and finds
    // text anywhere inside a name, and case folding covers accented capitals, so "été" finds
    // "ÉTÉ".
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("everything") << "" << QStringList{"Sunset", "Ocean Blue", "ÉTÉ"};
        QTest::newRow("any letter case") << "SUN" << QStringList{"Sunset"};
        QTest::newRow("inside the name") << "blue" << QStringList{"Ocean Blue"};
        QTest::newRow("accented capitals") << "été" << QStringList{"ÉTÉ"};
        QTest::newRow("no hit") << "zz" << QStringList{};
    }

    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        Library l;
        // The names are narrow literals, so fromUtf8 turns "ÉTÉ" into its accented letters; this
        // holds only while the source file stays UTF-8.
        for (const char *name : {"Sunset", "Ocean Blue", "ÉTÉ"})
            l.save(QString::fromUtf8(name));
        // Setting the text filters the rows at once, with no key events or waiting.
        l.view.searchField()->setText(text);
        QCOMPARE(l.names(), shown);
    }

    void saveLoadAndDelete()
    {
        Library l;
        QVERIFY(!l.view.saveButton()->isEnabled());
        // Two spaces count as a name, so even a blank-looking name enables saving.
        l.view.nameField()->setText(QStringLiteral("  "));
        // Spaces are a name as typed.
        QVERIFY(l.view.saveButton()->isEnabled());
        // Slots 0 and 2 get colours and slot 1 stays empty, so the saved copy must keep that gap.
        l.settings.saveMyPaletteColor(0, QStringLiteral("FF0000"));
        l.settings.saveMyPaletteColor(2, QStringLiteral("00FF00"));
        l.save(QStringLiteral("First"));
        l.settings.saveMyPaletteColor(0, QStringLiteral("0000FF"));
        l.save(QStringLiteral("Second"));
        // After a save the name field is emptied, which disables the save button again.
        QVERIFY(l.view.nameField()->text().isEmpty());
        QVERIFY(!l.view.saveButton()->isEnabled());
        // Newest last, all five slots copied, empty ones too.
        QCOMPARE(l.names(), (QStringList{"First", "Second"}));
        QCOMPARE(l.settings.libraryPalettes().at(0).colors.size(), 5);
        QCOMPARE(l.storedHex(0, 0), QStringLiteral("FF0000"));
        QCOMPARE(l.storedHex(0, 1), std::nullopt);
        // The label shows the stored "FF0000" with a "#" in front.
        QCOMPARE(l.row(0)->colors().at(0)->hexLabel()->fullText(), QStringLiteral("#FF0000"));
        // isVisibleTo works without the window shown: the empty slot's hex label is hidden within
        // its row.
        QVERIFY(!l.row(0)->colors().at(1)->hexLabel()->isVisibleTo(l.row(0)));

        // At this point My Palette slot 0 holds 0000FF. Reading FF0000 afterwards shows that Load
        // copied palette "First" back into My Palette.
        QTest::mouseClick(l.row(0)->loadButton(), Qt::LeftButton);
        QCOMPARE(l.settings.myPalette().at(0).hex, QStringLiteral("FF0000"));
        QTest::mouseClick(l.row(0)->deleteButton(), Qt::LeftButton);
        QCOMPARE(l.names(), QStringList{"Second"});
        // A SettingsManager over reopened preferences sees one palette, so the delete was written
        // to storage, not only to the view.
        QCOMPARE(SettingsManager(*l.preferences.reopened()).libraryPalettes().size(), 1);
    }

    void renameSavesWithReturnAndCancelsWithEscape()
    {
        Library l;
        l.save(QStringLiteral("Alpha"));
        l.save(QStringLiteral("Beta"));
        // Focus checks need an active window, so the view is shown and the test waits for
        // activation.
        l.view.show();
        QVERIFY(QTest::qWaitForWindowActive(&l.view));

        QTest::mouseClick(l.row(0)->renameButton(), Qt::LeftButton);
        QVERIFY(l.row(0)->isRenaming());
        QCOMPARE(QApplication::focusWidget(), l.row(0)->nameField());
        // This text is typed into the field but never saved.
        QTest::keyClicks(l.row(0)->nameField(), QStringLiteral(" Prime"));
        // Starting on another palette drops the first rename unsaved.
        QTest::mouseClick(l.row(1)->renameButton(), Qt::LeftButton);
        QVERIFY(!l.row(0)->isRenaming());
        QVERIFY(l.row(1)->isRenaming());
        QCOMPARE(l.settings.libraryPalettes().at(0).name, QStringLiteral("Alpha"));

        QTest::keyClick(l.row(1)->nameField(), Qt::Key_Escape);
        QVERIFY(!l.row(1)->isRenaming());
        QCOMPARE(l.names(), (QStringList{"Alpha", "Beta"}));
        // After Escape, focus goes back to the rename button that started the rename.
        QCOMPARE(QApplication::focusWidget(), l.row(1)->renameButton());

        QTest::mouseClick(l.row(1)->renameButton(), Qt::LeftButton);
        // The field opens holding the current name. Selecting it all lets the typed "Gamma"
        // replace "Beta" rather than add to it.
        l.row(1)->nameField()->selectAll();
        QTest::keyClicks(l.row(1)->nameField(), QStringLiteral("Gamma"));
        QTest::keyClick(l.row(1)->nameField(), Qt::Key_Return);
        QCOMPARE(l.names(), (QStringList{"Alpha", "Gamma"}));
        QCOMPARE(l.settings.libraryPalettes().at(1).name, QStringLiteral("Gamma"));
    }

    // What was typed lives as long as the window is open: closed and opened
    // again, it starts with an empty search, an empty name and no rename.
    void closingForgetsWhatWasTyped()
    {
        Library l;
        l.save(QStringLiteral("Alpha"));
        l.save(QStringLiteral("Beta"));
        l.view.show();
        QVERIFY(QTest::qWaitForWindowActive(&l.view));
        QTest::keyClicks(l.view.searchField(), QStringLiteral("a"));
        QTest::keyClicks(l.view.nameField(), QStringLiteral("Draft"));
        QTest::mouseClick(l.row(1)->renameButton(), Qt::LeftButton);
        QTest::keyClicks(l.row(1)->nameField(), QStringLiteral(" Two"));

        // The same view object is closed and shown again, so anything still there after this was
        // kept by the view itself.
        l.view.close();
        l.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l.view));
        QCOMPARE(l.view.searchField()->text(), QString());
        QCOMPARE(l.view.nameField()->text(), QString());
        QVERIFY(!l.view.saveButton()->isEnabled());
        QCOMPARE(l.names(), (QStringList{"Alpha", "Beta"}));
        for (LibraryRow *row : l.view.rows())
            QVERIFY(!row->isRenaming());
        // The rename started before is not picked up again by the next one.
        QTest::mouseClick(l.row(0)->renameButton(), Qt::LeftButton);
        // The field starts from the stored name, not from the " Two" typed into the other row
        // before closing.
        QCOMPARE(l.row(0)->nameField()->text(), QStringLiteral("Alpha"));
        // Palette 1 is still stored as "Beta", so closing the window saved nothing of that rename.
        QCOMPARE(l.settings.libraryPalettes().at(1).name, QStringLiteral("Beta"));
    }

    // At the window's smallest width a long name, as an imported file
    // brings, ends in "…" with the whole name as tool tip and accessible
    // name; a long text dropped on a colour does the same under its disc;
    // every button of the row stays inside the window.
    void longNamesLeaveTheButtonsInReach_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dropped");
        QTest::newRow("words") << "Material Design Primary Colors Extended"
                               << "a long text dropped from another program";
        // The tool tips show the whole texts as written too.
        QTest::newRow("markup") << "<b>Material</b> Design Primary Colors Extended"
                                << "<img src=x> a long text dropped from another program";
    }

    void longNamesLeaveTheButtonsInReach()
    {
        QFETCH(QString, name);
        QFETCH(QString, dropped);
        Library l;
        l.save(name);
        // Slot 4 holds no colour, since nothing was put into My Palette, so the dropped text alone
        // fills it.
        l.drop(l.row(0)->colors().at(4), dropped);
        l.view.resize(l.view.minimumSize());
        l.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l.view));
        // Lets the event loop run layout and elision before any geometry or elided state is read.
        QTest::qWait(20);
        LibraryRow *row = l.row(0);
        QVERIFY(row);
        for (QWidget *button :
             {static_cast<QWidget *>(row->renameButton()), static_cast<QWidget *>(row->exportButton()),
              static_cast<QWidget *>(row->loadButton()), static_cast<QWidget *>(row->deleteButton())}) {
            // Maps the button's rectangle into view coordinates, so the check below is that it
            // lies wholly inside the window.
            const QRect at(button->mapTo(&l.view, QPoint()), button->size());
            // The failure message names the button by its tool tip and accessible name.
            QVERIFY2(l.view.rect().contains(at), qPrintable(button->toolTip() + button->accessibleName()));
        }
        ElidedLabel *shownName = row->nameLabel();
        QVERIFY(shownName->isElided());
        QCOMPARE(shownToolTip(shownName->toolTip()), name);
        QCOMPARE(shownName->accessibleName(), name);
        ElidedLabel *hex = row->colors().at(4)->hexLabel();
        QVERIFY(hex->isElided());
        // The hex label puts "#" in front of the dropped text even when that text is not a colour.
        QCOMPARE(shownToolTip(hex->toolTip()), u'#' + dropped);
        // The colours after a long text keep their places.
        QCOMPARE(row->colors().at(4)->width(), row->colors().at(0)->width());
        // cutTexts reports any text in the window that does not fit. The list is printed on
        // failure.
        const QStringList cut = cutTexts(&l.view);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    void colorEditor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<std::optional<QString>>("stored");
        // The field shows the text in capitals without the "#", and only three or six digits are
        // stored. For example, "abcd" shows as "ABCD", but the stored "112233" stays.
        QTest::newRow("hash and small letters") << "#a1b2c3"
                                                << "A1B2C3" << std::optional<QString>("A1B2C3");
        QTest::newRow("four digits are dropped") << "abcd"
                                                 << "ABCD" << std::optional<QString>("112233");
        QTest::newRow("three digits as typed") << "f0a"
                                               << "F0A" << std::optional<QString>("F0A");
        QTest::newRow("empty is dropped") << ""
                                          << "" << std::optional<QString>("112233");
    }

    void colorEditor()
    {
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(std::optional<QString>, stored);
        Library l;
        l.settings.saveMyPaletteColor(0, QStringLiteral("112233"));
        l.save(QStringLiteral("Edit me"));
        l.view.show();
        LibraryColorDotView *dot = l.row(0)->colors().at(0);
        // A click on the dot opens that colour's editor popup.
        QTest::mouseClick(dot->dot(), Qt::LeftButton);
        HexEditorPopup *editor = dot->editor();
        QVERIFY(editor && editor->isVisible());
        // The editor opens on the stored value without "#", so it is cleared before typing.
        QCOMPARE(editor->field()->text(), QStringLiteral("112233"));
        editor->field()->clear();
        QTest::keyClicks(editor->field(), typed);
        QCOMPARE(editor->field()->text(), field);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        // The popup closes on Save even when the typed value is not kept, as in the four-digit and
        // empty rows.
        QVERIFY(!editor->isVisible());
        QCOMPARE(l.storedHex(0, 0), stored);
    }

    void drops_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("label");
        // A drop is trimmed of surrounding spaces and of its "#" but keeps its letter case. So "
        // #1a2b3c\n" is stored as "1a2b3c", unlike the editor, which stores capitals.
        QTest::newRow("spaces and a hash") << "  #1a2b3c\n"
                                           << "1a2b3c"
                                           << "#1a2b3c";
        // A dropped word is stored unchecked and still shown with a "#" in front.
        QTest::newRow("a word, unchecked") << "hello"
                                           << "hello"
                                           << "#hello";
    }

    void drops()
    {
        QFETCH(QString, dropped);
        QFETCH(QString, stored);
        QFETCH(QString, label);
        Library l;
        l.save(QStringLiteral("Target"));
        l.drop(l.row(0)->colors().at(3), dropped);
        QCOMPARE(l.storedHex(0, 3), stored);
        QCOMPARE(l.row(0)->colors().at(3)->hexLabel()->fullText(), label);
    }

    void cloudButtonsNeedASession()
    {
        Library l;
        // With no session, download and upload stay disabled but keep their tool tips.
        QVERIFY(!l.view.downloadButton()->isEnabled());
        QVERIFY(!l.view.uploadButton()->isEnabled());
        QCOMPARE(l.view.downloadButton()->toolTip(), QStringLiteral("Load palette library from cloud"));
    }

    void statusCapsuleShowsForTwoSeconds()
    {
        Library l;
        l.view.show();
        StatusCapsule *status = l.view.status();
        status->showMessage(QStringLiteral("First"));
        QVERIFY(status->isShowing());
        // Waits half the shown time before the second message, so the end of the first timer falls
        // inside the waits below.
        QTest::qWait(StatusCapsule::shownMs / 2);
        // A second message replaces the words; the first timer still ends it.
        status->showMessage(QStringLiteral("Second"));
        QCOMPARE(status->message(), QStringLiteral("Second"));
        // Risen into place: 24 points above the bottom edge, centred.
        QTest::qWait(400);
        QCOMPARE(l.view.height() - 1 - status->geometry().bottom(), 24);
        QCOMPARE(status->geometry().center().x(), l.view.rect().center().x());
        // The first message started shownMs / 2 + 400 ms ago, so a further shownMs is more than
        // its timer needs. isShowing turns false first, and the capsule then hides, which the next
        // check waits for.
        QTRY_VERIFY_WITH_TIMEOUT(!status->isShowing(), StatusCapsule::shownMs);
        QTRY_VERIFY(!status->isVisible());
    }

    void exportThenImportGivesTheSamePalette()
    {
        Library l;
        QTemporaryDir dir;
        l.settings.saveMyPaletteColor(0, QStringLiteral("FF8000"));
        l.settings.saveMyPaletteColor(1, QStringLiteral("1E3A8A"));
        // A three-digit colour in slot 3, with slot 2 left empty.
        l.settings.saveMyPaletteColor(3, QStringLiteral("ABC"));
        l.save(QStringLiteral("Warm & Deep"));

        l.desktop.chosenFile = dir.filePath(QStringLiteral("warm.gpl"));
        // The fake desktop answers the save dialog with chosenFile, so export writes warm.gpl in
        // the temporary folder.
        QTest::mouseClick(l.row(0)->exportButton(), Qt::LeftButton);
        QCOMPARE(l.desktop.suggestedNames, QStringList{GimpPalette::fileNameFor(QStringLiteral("Warm & Deep"))});
        QVERIFY(readFile(l.desktop.chosenFile).startsWith("GIMP Palette\n"));
        QCOMPARE(l.view.status()->message(), QStringLiteral("Exported \"Warm & Deep\" as GIMP Palette"));

        // Import is answered with the same chosenFile, so it reads back the file just written.
        QTest::mouseClick(l.view.importButton(), Qt::LeftButton);
        QCOMPARE(l.names(), (QStringList{"Warm & Deep", "Warm & Deep"}));
        const LibraryPalette original = l.settings.libraryPalettes().at(0);
        const LibraryPalette imported = l.settings.libraryPalettes().at(1);
        QCOMPARE(imported.colors.size(), 5);
        // The slots with colours come back in order: three-digit text as six.
        QCOMPARE(imported.colors.at(0).hex, QStringLiteral("FF8000"));
        QCOMPARE(imported.colors.at(1).hex, QStringLiteral("1E3A8A"));
        QCOMPARE(imported.colors.at(2).hex, QStringLiteral("AABBCC"));
        QCOMPARE(imported.colors.at(3).hex, std::nullopt);
        // An import is a new palette with its own id, even with the same name and colours.
        QVERIFY(imported.id != original.id);
    }

    void namesAndColorsShowMarkupAsItsCharacters_data()
    {
        QTest::addColumn<QString>("text");
        // Each text from markupLookalikes becomes a data row named by that text.
        for (const QString &text : markupLookalikes())
            QTest::newRow(qPrintable(text)) << text;
    }

    void namesAndColorsShowMarkupAsItsCharacters()
    {
        QFETCH(QString, text);
        Library l;
        QTemporaryDir dir;
        l.settings.saveMyPaletteColor(0, QStringLiteral("FF8000"));
        l.save(text);
        l.drop(l.row(0)->colors().at(0), text);
        // Collects every widget in the row that renders the name or dropped text as markup instead
        // of as its characters.
        QStringList wrong = markupShownAsMarkup(l.row(0), text);

        // The messages that name the palette.
        l.desktop.chosenFile = dir.filePath(QStringLiteral("palette.gpl"));
        QTest::mouseClick(l.row(0)->exportButton(), Qt::LeftButton);
        wrong << markupShownAsMarkup(l.view.status(), QStringLiteral("Exported \"%1\" as GIMP Palette").arg(text));
        // The "missing" folder does not exist in the temporary folder, so this export fails and
        // opens a message box.
        l.desktop.chosenFile = dir.filePath(QStringLiteral("missing/palette.gpl"));
        QTest::mouseClick(l.row(0)->exportButton(), Qt::LeftButton);
        QMessageBox *box = openMessage(&l.view);
        QVERIFY(box);
        wrong << markupShownAsMarkup(box, QStringLiteral("\"%1\" could not be exported.").arg(text));
        // The box is closed before Export All runs. openMessage takes the newest box either way.
        box->close();
        // Export All names the palettes it could not write.
        l.exportAll(0);
        box = openMessage(&l.view);
        QVERIFY(box);
        wrong << markupShownAsMarkup(box, text);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    void importCutsBeyondFiveAndRefusesBrokenFiles()
    {
        Library l;
        QTemporaryDir dir;
        const QString seven = dir.filePath(QStringLiteral("seven.gpl"));
        // A palette file with CRLF line ends, a "#" comment line, a tab before one colour name and
        // seven colour lines.
        writeFile(seven,
                  "GIMP Palette\r\nName: Rainbow\r\n#\r\n255 0 0\tRed\r\n255 127 0\r\n255 255 0\r\n0 255 0\r\n"
                  "0 0 255\r\n75 0 130\r\n148 0 211 Violet\r\n");
        l.view.importFile(seven);
        QCOMPARE(l.names(), QStringList{"Rainbow"});
        // Seven colours less the first five gives the "2 colors" left out.
        QCOMPARE(l.view.status()->message(),
                 QStringLiteral("Imported \"Rainbow\"; 2 colors beyond the first five left out"));

        const QString broken = dir.filePath(QStringLiteral("broken.gpl"));
        // The length is given because the bytes hold zero bytes, which would otherwise end the
        // literal early.
        writeFile(broken, QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11));
        l.view.importFile(broken);
        QMessageBox *box = openMessage(&l.view);
        QVERIFY(box);
        // The message names the file by its name alone, without its folder.
        QCOMPARE(box->text(), QStringLiteral("broken.gpl could not be imported."));
        QVERIFY(!box->informativeText().isEmpty());
        // A failed import adds nothing to the library.
        QCOMPARE(l.names(), QStringList{"Rainbow"});
    }

    void exportAllWritesOneFilePerPaletteWithoutOverwriting()
    {
        Library l;
        QTemporaryDir dir;
        l.settings.saveMyPaletteColor(0, QStringLiteral("FF0000"));
        l.save(QStringLiteral("Same"));
        l.save(QStringLiteral("Same"));
        l.save(QStringLiteral("Other"));
        // Other.gpl already exists with content "mine", so the export must write beside it, not
        // over it.
        writeFile(dir.filePath(QStringLiteral("Other.gpl")), "mine");
        l.desktop.chosenFile = dir.path();
        l.exportAll(0);
        // All three palettes count as exported, even with one name taken in the folder.
        QCOMPARE(l.view.status()->message(), QStringLiteral("Exported 3 palettes"));
        // One palette is one, not "1 palettes".
        QTemporaryDir single;
        // The first two palettes in the list are the two named "Same", so two deletes at index 0
        // leave only "Other".
        l.settings.deleteFromLibrary(l.settings.libraryPalettes().at(0).id);
        l.settings.deleteFromLibrary(l.settings.libraryPalettes().at(0).id);
        // A second, empty folder, so this export does not add to the first folder's files.
        l.desktop.chosenFile = single.path();
        l.exportAll(0);
        QCOMPARE(l.view.status()->message(), QStringLiteral("Exported 1 palette"));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("Other.gpl"))), QByteArray("mine"));
        const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.gpl")}, QDir::Files, QDir::Name);
        // Sorted by name, "Other (2).gpl" comes before "Other.gpl" because a space sorts before a
        // dot. The repeated name got " (2)", and the file already there kept its content.
        QCOMPARE(files, (QStringList{"Other (2).gpl", "Other.gpl", "Same (2).gpl", "Same.gpl"}));
    }

    void exportPaletteWritesTheChosenForm_data()
    {
        using PaletteExport::Form;
        QTest::addColumn<int>("fileType");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<Form>("form");
        // fileType is the index of the filter chosen in the save dialog. An extension typed that
        // names one form wins over the filter: ".json" with the CSS filter writes tokens, and
        // ".scss" with the GIMP filter writes SCSS. ".css" is shared by CSS and Tailwind, so there
        // the filter decides, as it does when no extension is typed.
        QTest::newRow("GIMP palette") << 0 << "warm.gpl" << Form::gpl;
        QTest::newRow("CSS custom properties") << 1 << "warm.css" << Form::css;
        QTest::newRow("SCSS variables") << 2 << "_warm.scss" << Form::scss;
        QTest::newRow("design tokens") << 3 << "warm.json" << Form::tokens;
        QTest::newRow("Tailwind theme, also .css") << 4 << "theme.css" << Form::tailwind;
        QTest::newRow("Tailwind theme, no extension typed") << 4 << "theme" << Form::tailwind;
        QTest::newRow("CSS type, .json typed") << 1 << "warm.json" << Form::tokens;
        QTest::newRow("GIMP type, .scss typed") << 0 << "warm.scss" << Form::scss;
    }

    // The save dialog offers every form; the file holds the one chosen there.
    void exportPaletteWritesTheChosenForm()
    {
        QFETCH(int, fileType);
        QFETCH(QString, fileName);
        QFETCH(PaletteExport::Form, form);
        Library l;
        QTemporaryDir dir;
        l.settings.saveMyPaletteColor(0, QStringLiteral("FF8000"));
        l.settings.saveMyPaletteColor(2, QStringLiteral("1E3A8A"));
        l.save(QStringLiteral("Été Indien"));
        l.desktop.chosenFile = dir.filePath(fileName);
        l.desktop.chosenFilterIndex = fileType;
        QTest::mouseClick(l.row(0)->exportButton(), Qt::LeftButton);
        // The offered filters are one string in dialog order; its positions are the fileType
        // indexes above.
        QCOMPARE(l.desktop.offeredFilters,
                 QStringList{"GIMP Palette (*.gpl);;CSS Custom Properties (*.css);;SCSS Variables (*.scss);;"
                             "Design Tokens (*.json);;Tailwind Theme (*.css)"});
        // The expected bytes come from PaletteExport::write on the stored palette, so this test
        // checks the choice of form, not the format itself.
        QCOMPARE(readFile(l.desktop.chosenFile), PaletteExport::write(l.settings.libraryPalettes().at(0), form));
        QCOMPARE(l.view.status()->message(),
                 QStringLiteral("Exported \"Été Indien\" as ") + PaletteExport::infoOf(form).title);
    }

    void exportAllIntoOneFile_data()
    {
        using PaletteExport::Form;
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<Form>("form");
        // Choices 1 to 4 are the one-file entries of the menu. Each offers only its own filter and
        // suggests "Palettes" with that form's extension.
        QTest::newRow("CSS") << 1 << "Palettes.css"
                             << "CSS Custom Properties (*.css)" << Form::css;
        QTest::newRow("SCSS") << 2 << "Palettes.scss"
                              << "SCSS Variables (*.scss)" << Form::scss;
        QTest::newRow("design tokens") << 3 << "Palettes.json"
                                       << "Design Tokens (*.json)" << Form::tokens;
        QTest::newRow("Tailwind") << 4 << "Palettes.css"
                                  << "Tailwind Theme (*.css)" << Form::tailwind;
    }

    // Every palette in one file; two alike in name keep their colours apart.
    void exportAllIntoOneFile()
    {
        QFETCH(int, choice);
        QFETCH(QString, suggested);
        QFETCH(QString, filter);
        QFETCH(PaletteExport::Form, form);
        Library l;
        QTemporaryDir dir;
        l.settings.saveMyPaletteColor(0, QStringLiteral("FF0000"));
        l.save(QStringLiteral("Same"));
        l.settings.saveMyPaletteColor(0, QStringLiteral("0000FF"));
        l.save(QStringLiteral("Same"));
        // "all" has no extension, so the menu choice alone sets the form.
        l.desktop.chosenFile = dir.filePath(QStringLiteral("all"));
        l.exportAll(choice);
        QCOMPARE(l.desktop.dialogs, QStringList{"Export All Palettes"});
        QCOMPARE(l.desktop.suggestedNames, QStringList{suggested});
        QCOMPARE(l.desktop.offeredFilters, QStringList{filter});
        const QByteArray written = readFile(l.desktop.chosenFile);
        QCOMPARE(written, PaletteExport::writeAll(l.settings.libraryPalettes(), form));
        // The second "Same" appears as "same-2" in the written file, so the two sets of colours do
        // not share a name.
        QVERIFY(written.contains("same-2"));
        QCOMPARE(l.view.status()->message(), QStringLiteral("Exported 2 palettes"));

        // A file that cannot be written says so, and names where.
        l.desktop.chosenFile = dir.filePath(QStringLiteral("missing/all"));
        l.exportAll(choice);
        QMessageBox *box = openMessage(&l.view);
        QVERIFY(box);
        QCOMPARE(box->text(),
                 QStringLiteral("The palettes could not be exported to %1.")
                     .arg(QDir::toNativeSeparators(l.desktop.chosenFile)));
    }

    // Space on Export All opens its menu; the arrows and Return choose.
    void exportAllMenuByKeyboard()
    {
        Library l;
        QTemporaryDir dir;
        l.settings.saveMyPaletteColor(0, QStringLiteral("FF0000"));
        l.save(QStringLiteral("Keys"));
        l.desktop.chosenFile = dir.filePath(QStringLiteral("keys.scss"));
        l.view.show();
        QVERIFY(QTest::qWaitForWindowActive(&l.view));
        QStringList names;
        for (QAction *action : l.view.exportAllMenu()->actions())
            names << action->text();
        QCOMPARE(names,
                 (QStringList{"GIMP Palettes (Folder)…", "CSS Custom Properties…", "SCSS Variables…", "Design Tokens…",
                              "Tailwind Theme…"}));
        bool menuShown = false;
        // Queued before the key press, this runs inside the menu's own event loop once the menu is
        // open. If no popup is open it only records that, and the check below fails.
        QTimer::singleShot(0, this, [&] {
            QWidget *popup = QApplication::activePopupWidget();
            menuShown = popup == l.view.exportAllMenu();
            if (!popup)
                return;
            // The test expects SCSS, the third entry, so the menu opens with nothing highlighted
            // and each Down moves one entry.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        l.view.exportAllButton()->setFocus();
        QTest::keyClick(l.view.exportAllButton(), Qt::Key_Space);
        // Return picks the entry and the menu closes. Waiting for that also waits for the write
        // that follows.
        QTRY_VERIFY(!l.view.exportAllMenu()->isVisible());
        QVERIFY(menuShown);
        QCOMPARE(readFile(l.desktop.chosenFile),
                 PaletteExport::writeAll(l.settings.libraryPalettes(), PaletteExport::Form::scss));
    }

    void keyboardAndNames()
    {
        Library l;
        l.settings.saveMyPaletteColor(0, QStringLiteral("FF0000"));
        l.save(QStringLiteral("Keys"));
        l.view.show();
        QVERIFY(QTest::qWaitForWindowActive(&l.view));
        // unnamedControls lists controls without an accessible name. The list is printed on
        // failure.
        const QStringList unnamed = unnamedControls(&l.view);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        QList<QWidget *> visited;
        // Follows the focus chain from the view until it comes back round. Only controls that Tab
        // can reach and that are visible and enabled are kept.
        for (QWidget *at = l.view.nextInFocusChain(); at != &l.view; at = at->nextInFocusChain()) {
            if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(&l.view) && at->isEnabled())
                visited << at;
        }
        // Every visible, enabled button must be reachable by Tab. A missing one is reported by its
        // accessible name and tool tip.
        for (QAbstractButton *button : l.view.findChildren<QAbstractButton *>()) {
            if (button->isVisibleTo(&l.view) && button->isEnabled())
                QVERIFY2(visited.contains(button), qPrintable(button->accessibleName() + button->toolTip()));
        }
        // Space on a colour opens its editor.
        LibraryColorDot *dot = l.row(0)->colors().at(0)->dot();
        dot->setFocus();
        QTest::keyClick(dot, Qt::Key_Space);
        QVERIFY(l.row(0)->colors().at(0)->editor()->isVisible());
    }

    // addThemeRows supplies the AppTheme column and its rows.
    void everyTextReads_data() { addThemeRows(); }

    // Every text against what it is drawn on: the empty library, saved
    // palettes, one being renamed. The colour dots are the user's colours
    // and carry no text.
    void everyTextReads()
    {
        QFETCH(AppTheme, theme);
        Library l;
        ThemeController controller(l.settings, std::make_unique<FakeDesktopAppearance>());
        l.settings.saveAppTheme(theme);
        l.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l.view));
        // Texts are checked twice: over the empty library, and again with saved palettes, a filled
        // name field and a rename open.
        QStringList unreadable = TextContrast::lowContrastTexts(&l.view);
        l.settings.saveMyPaletteColor(0, QStringLiteral("F97316"));
        l.save(QStringLiteral("Sunset"));
        l.save(QStringLiteral("Ocean"));
        l.view.nameField()->setText(QStringLiteral("Forest"));
        QTest::mouseClick(l.row(1)->renameButton(), Qt::LeftButton);
        // Lets the new rows and the rename field be laid out before colours are read.
        QTest::qWait(20);
        unreadable << TextContrast::lowContrastTexts(&l.view);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
    }

    void pictures_data()
    {
        // addLightAndDarkRows supplies the AppTheme column for the two themes pictured.
        addLightAndDarkRows();
    }

    void pictures()
    {
        QFETCH(AppTheme, theme);
        Library l;
        ThemeController controller(l.settings, std::make_unique<FakeDesktopAppearance>());
        l.settings.saveAppTheme(theme);
        // The folder comes from a macro that must expand to a string literal. mkpath succeeds when
        // the folder already exists too.
        const QString folder = QStringLiteral(TINTORA_SCREENSHOTS);
        QVERIFY(QDir().mkpath(folder));
        // Each picture is saved as library-<state>-<theme>.png, with the theme written by
        // AppThemes::rawValue.
        const auto picture = [&](const QString &state) {
            // Rows made just now show once the event loop has run.
            QTest::qWait(20);
            QVERIFY(l.view.grab().save(folder
                                       + QStringLiteral("/library-%1-%2.png").arg(state, AppThemes::rawValue(theme))));
        };
        l.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&l.view));
        picture(QStringLiteral("empty"));

        const QList<std::pair<QString, QStringList>> palettes = {
            {QStringLiteral("Sunset"), {"F97316", "FB923C", "FDBA74", "7C2D12", "FFF7ED"}},
            {QStringLiteral("Ocean"), {"0EA5E9", "0369A1", "BAE6FD", "", ""}},
            {QStringLiteral("Forest Floor"), {"14532D", "22C55E", "A3E635", "713F12", "hello"}},
            {QStringLiteral("Material Design Primary Colors Extended"),
             {"F44336", "E91E63", "9C27B0", "3F51B5", "a long dropped text"}},
        };
        for (const auto &[name, colors] : palettes) {
            // An empty string in the table leaves that slot without a colour; any other text is
            // stored as written, words included.
            for (int i = 0; i < 5; ++i)
                l.settings.saveMyPaletteColor(i, colors[i].isEmpty() ? std::nullopt : std::optional(colors[i]));
            l.save(name);
        }
        picture(QStringLiteral("three"));
        QTest::mouseClick(l.row(1)->renameButton(), Qt::LeftButton);
        picture(QStringLiteral("renaming"));

        // Export All's menu, open under its button, with the window behind.
        QMenu *menu = l.view.exportAllMenu();
        // Pops the menu up in global coordinates just under the Export All button, so it shows as
        // it would open.
        menu->popup(l.view.exportAllButton()->mapToGlobal(QPoint(0, l.view.exportAllButton()->height())));
        // Highlights the second entry, so the picture shows a chosen entry.
        menu->setActiveAction(menu->actions().at(1));
        QTest::qWait(20);
        QVERIFY(
            menu->grab().save(folder + QStringLiteral("/library-export-menu-%1.png").arg(AppThemes::rawValue(theme))));
        // Hides the menu, so no popup is left open when the slot ends.
        menu->hide();
    }
};

// QTEST_MAIN builds the QApplication the widgets need. The moc include is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLibraryView)
#include "tst_libraryview.moc"
