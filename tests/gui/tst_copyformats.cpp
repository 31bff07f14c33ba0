#include "app/themecontroller.h"
#include "color/colortemplate.h"
#include "color/copytemplate.h"
#include "main/colordetailrow.h"
#include "main/detailssection.h"
#include "main/menurow.h"
#include "main/previewbox.h"
#include "main/previewsection.h"
#include "main/trayview.h"
#include "picking/gui/inputmanager.h"
#include "settings_window/copychoicepicker.h"
#include "settings_window/copyformatrow.h"
#include "settings_window/copyformatsheet.h"
#include "settings_window/copyformatssection.h"
#include "settings_window/settingsview.h"
#include "settings_window/shortcutrow.h"
#include "settings_window/shortcutsettingstab.h"
#include "style/themecolors.h"
#include "support/themerows.h"
#include "support/accessibility.h"
#include "support/mainwindowfixture.h"
#include "support/textcontrast.h"
#include "support/textfit.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>


namespace {

// The main window, the slot shortcuts and the settings window over one set
// of preferences, as the running app has them; the foreground is #1A2B3C.
struct Fixture : MainWindowFixture {
    InputManager input{logic, settings, desktop, screenPick};
    AuthManager settingsAuth{BackendConfig{}, preferences.store()};
    SettingsView view{settings, settingsAuth, logic, desktop};

    Fixture()
    {
        input.setupMonitors();
        logic.updateForegroundColor(*ColorValue::fromHex(u"1A2B3C"), false);
        logic.updateBackgroundColor(*ColorValue::fromHex(u"F0E0D0"), false);
        view.resize(SettingsView::windowSize);
        settings.setSelectedSettingsTab(1);
    }

    CopyFormatsSection *section() const { return view.shortcutsTab()->copyFormats(); }
    CopyFormatSheet *sheet() const { return section()->sheet(); }
    CopyChoicePicker *slotPicker(int slot) const
    {
        for (ShortcutRow *row : view.shortcutsTab()->rows()) {
            if (ShortcutTypes::slotNumber(row->type()) == slot)
                return row->formatPicker();
        }
        return nullptr;
    }
    ColorDetailRow *detailsRow(int slot) const { return window.detailsSection()->rows()[slot - 1]; }
    CopyFormatRow *ownRow(const QString &name) const
    {
        for (CopyFormatRow *row : section()->rows()) {
            if (!row->isPreset() && row->format().name == name)
                return row;
        }
        return nullptr;
    }

    // Makes a format of one's own through "New Format…", as a user types it.
    void make(const QString &name, const QString &text)
    {
        QTest::mouseClick(section()->newButton(), Qt::LeftButton);
        QTest::keyClicks(sheet()->nameField(), name);
        QTest::keyClicks(sheet()->templateField(), text);
        QTest::mouseClick(sheet()->saveButton(), Qt::LeftButton);
    }
};

// Chooses the entry named `name` in `picker`, as a click in its list does.
void choose(QComboBox *picker, const QString &name)
{
    const int index = picker->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    picker->setCurrentIndex(index);
    emit picker->activated(index);
}

QString capitalized(const QString &text) { return text.left(1).toUpper() + text.mid(1); }

// Forty characters, the longest a name may be: words, and one word that can
// break nowhere but anywhere.
const QString longWords = QStringLiteral("Tailwind arbitrary background from theme");
const QString longWord = QString(40, u'W');

} // namespace

// Copy formats of one's own: the editor in the Shortcuts tab, the choice of
// a format for the copy slots and the preview boxes, and the places that
// show its name.
class TestCopyFormats : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }

    void templateProblemsKeepSaveOff_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown placeholder") << "bg-[#{hexx}]"
                                             << "Unknown placeholder {hexx}";
        QTest::newRow("unclosed placeholder")
            << "#{hex" << capitalized(ColorTemplate::check(u"#{hex")->message());
        QTest::newRow("lone closing brace") << "a } b" << capitalized(ColorTemplate::check(u"a } b")->message());
        QTest::newRow("too long") << QString(CopyTemplates::maxTextLength + 1, u'x')
                                  << capitalized(*CopyTemplates::textProblem(QString(201, u'x')));
    }

    // What the core finds wrong with a template is said under the field, and
    // such a template cannot be saved, not even by Return.
    void templateProblemsKeepSaveOff()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        Fixture f;
        f.view.show();
        f.section()->sheet()->open({});
        QTest::keyClicks(f.sheet()->nameField(), QStringLiteral("Mine"));
        // Typed, a too long template stops at the limit; pasted text is cut there too.
        f.sheet()->templateField()->setMaxLength(int(CopyTemplates::maxTextLength) + 1);
        f.sheet()->templateField()->setText(text);
        QVERIFY(f.sheet()->templateProblem()->isVisibleTo(f.sheet()));
        QCOMPARE(f.sheet()->templateProblem()->text(), message);
        QVERIFY(!f.sheet()->saveButton()->isEnabled());
        QCOMPARE(f.sheet()->preview()->text(), QStringLiteral("—"));
        QTest::keyClick(f.sheet()->templateField(), Qt::Key_Return);
        f.sheet()->save();
        QVERIFY(f.settings.copyTemplates().isEmpty());
        QVERIFY(f.sheet()->isVisible());
    }

    void nameProblemsKeepSaveOff_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("a preset's name, other case") << "css HEX"
                                                     << "Another format is named \"CSS hex\"";
        QTest::newRow("blank") << "   "
                               << "The format needs a name";
    }

    void nameProblemsKeepSaveOff()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Fixture f;
        f.sheet()->open({});
        f.sheet()->nameField()->setText(name);
        f.sheet()->templateField()->setText(QStringLiteral("#{hex}"));
        QCOMPARE(f.sheet()->nameProblem()->text(), message);
        QVERIFY(f.sheet()->nameProblem()->isVisibleTo(f.sheet()));
        QVERIFY(!f.sheet()->templateProblem()->isVisibleTo(f.sheet()));
        QVERIFY(!f.sheet()->saveButton()->isEnabled());
    }

    // The preview is the template filled from the current foreground, and
    // follows it while the sheet is open.
    void previewFillsTheCurrentForeground()
    {
        Fixture f;
        f.sheet()->open({});
        QVERIFY(!f.sheet()->saveButton()->isEnabled());
        QVERIFY(!f.sheet()->nameProblem()->isVisibleTo(f.sheet()));
        QTest::keyClicks(f.sheet()->nameField(), QStringLiteral("Tailwind"));
        QTest::keyClicks(f.sheet()->templateField(), QStringLiteral("bg-[#"));
        const QList<QPushButton *> placeholders = f.sheet()->placeholderButtons();
        QCOMPARE(placeholders.size(), ColorTemplate::placeholders().size());
        // A placeholder's button puts it at the cursor.
        QTest::mouseClick(placeholders[ColorTemplate::placeholders().indexOf(QStringLiteral("hex"))], Qt::LeftButton);
        QTest::keyClicks(f.sheet()->templateField(), QStringLiteral("]"));
        QCOMPARE(f.sheet()->templateField()->text(), QStringLiteral("bg-[#{hex}]"));
        QCOMPARE(f.sheet()->preview()->text(), QStringLiteral("bg-[#1a2b3c]"));
        QVERIFY(f.sheet()->saveButton()->isEnabled());
        f.logic.updateForegroundColor(*ColorValue::fromHex(u"FF8000"), false);
        QCOMPARE(f.sheet()->preview()->text(), QStringLiteral("bg-[#ff8000]"));
    }

    // Saved, a format is kept, listed among one's own, and offered by every
    // slot's picker and both boxes' pickers after the notations.
    void savedFormatIsOfferedEverywhere()
    {
        Fixture f;
        f.make(QStringLiteral("Tailwind"), QStringLiteral("bg-[#{hex}]"));
        QVERIFY(!f.sheet()->isVisible());
        QCOMPARE(f.settings.copyTemplates().size(), 1);
        QCOMPARE(f.settings.copyTemplates()[0].name, QStringLiteral("Tailwind"));
        QCOMPARE(f.settings.copyTemplates()[0].text, QStringLiteral("bg-[#{hex}]"));
        QVERIFY(f.ownRow(QStringLiteral("Tailwind")));
        QVERIFY(f.preferences.reopened()->bytes(SettingsManager::copyTemplatesKey).value_or(QByteArray()).contains("Tailwind"));

        QList<CopyChoicePicker *> pickers{f.section()->foregroundPicker(), f.section()->backgroundPicker()};
        for (int slot = 1; slot <= 4; ++slot)
            pickers << f.slotPicker(slot);
        QStringList expected;
        for (CopyFormat notation : CopyFormats::all)
            expected << CopyFormats::rawValue(notation);
        expected << QString();
        for (const CopyTemplate &preset : CopyTemplates::presets())
            expected << preset.name;
        expected << QStringLiteral("Tailwind");
        for (CopyChoicePicker *picker : std::as_const(pickers)) {
            QStringList offered;
            for (int i = 0; i < picker->count(); ++i)
                offered << picker->itemText(i);
            QCOMPARE(offered, expected);
        }
    }

    // A format chosen for slot 2 names its details row, fills its value, and
    // is what the row's button and slot 2's shortcut copy.
    void slotCopiesItsFormat()
    {
        Fixture f;
        f.make(QStringLiteral("Tailwind"), QStringLiteral("bg-[#{hex}]"));
        choose(f.slotPicker(2), QStringLiteral("Tailwind"));
        QCOMPARE(f.settings.slotChoice(2).label(), QStringLiteral("Tailwind"));
        // The notation under it stays, for when the format goes.
        QCOMPARE(f.settings.slot2Format(), CopyFormat::rgb);
        QCOMPARE(f.detailsRow(2)->label(), QStringLiteral("Tailwind"));
        QCOMPARE(f.detailsRow(2)->value(), QStringLiteral("bg-[#1a2b3c]"));
        QCOMPARE(f.detailsRow(2)->copyButton()->accessibleName(), QStringLiteral("Copy Tailwind"));

        QVERIFY(f.desktop.shortcuts->trigger(QStringLiteral("slot2")));
        QCOMPARE(f.desktop.clipboard, QStringList{"bg-[#1a2b3c]"});
        QTest::mouseClick(f.detailsRow(2)->copyButton(), Qt::LeftButton);
        QCOMPARE(f.desktop.clipboard.last(), QStringLiteral("bg-[#1a2b3c]"));

        // A preset whose text starts with "#" keeps it: only the hex notation drops it.
        choose(f.slotPicker(1), QStringLiteral("CSS hex"));
        QTest::mouseClick(f.detailsRow(1)->copyButton(), Qt::LeftButton);
        QCOMPARE(f.desktop.clipboard.last(), QStringLiteral("#1a2b3c"));
        choose(f.slotPicker(1), QStringLiteral("HEX"));
        QCOMPARE(f.detailsRow(1)->label(), QStringLiteral("HEX"));
        QTest::mouseClick(f.detailsRow(1)->copyButton(), Qt::LeftButton);
        QCOMPARE(f.desktop.clipboard.last(), QStringLiteral("1A2B3C"));
    }

    // The pickers follow choices made elsewhere (another process, a sync).
    void pickersFollowTheSettings()
    {
        Fixture f;
        f.settings.saveSlotTemplate(3, CopyTemplates::presets()[4].id);
        QCOMPARE(f.slotPicker(3)->currentText(), CopyTemplates::presets()[4].name);
        f.settings.saveSlotFormat(3, CopyFormat::oklch);
        QCOMPARE(f.slotPicker(3)->currentText(), QStringLiteral("OKLCH"));
        f.settings.saveBackgroundColorTemplate(CopyTemplates::presets()[1].id);
        QCOMPARE(f.section()->backgroundPicker()->currentText(), CopyTemplates::presets()[1].name);
    }

    void previewBoxCopiesItsFormat_data()
    {
        QTest::addColumn<bool>("foreground");
        QTest::addColumn<QString>("copied");
        QTest::newRow("foreground") << true << "QColor(0x1a2b3c)";
        QTest::newRow("background") << false << "QColor(0xf0e0d0)";
    }

    void previewBoxCopiesItsFormat()
    {
        QFETCH(bool, foreground);
        QFETCH(QString, copied);
        Fixture f;
        CopyFormatsSection *section = f.section();
        choose(foreground ? section->foregroundPicker() : section->backgroundPicker(), QStringLiteral("Qt"));
        PreviewBox *box = foreground ? f.window.previewSection()->foregroundBox()
                                     : f.window.previewSection()->backgroundBox();
        f.window.show();
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(f.desktop.clipboard, QStringList{copied});
    }

    // Renamed in the editor, a format's new name labels the details row that
    // copies it.
    void renamingRelabelsTheDetailsRow()
    {
        Fixture f;
        f.make(QStringLiteral("Tailwind"), QStringLiteral("bg-[#{hex}]"));
        choose(f.slotPicker(2), QStringLiteral("Tailwind"));
        QTest::mouseClick(f.ownRow(QStringLiteral("Tailwind"))->editButton(), Qt::LeftButton);
        QCOMPARE(f.sheet()->nameField()->text(), QStringLiteral("Tailwind"));
        f.sheet()->nameField()->setText(QStringLiteral("Tailwind bg"));
        f.sheet()->templateField()->setText(QStringLiteral("bg-[{HEX}]"));
        QTest::mouseClick(f.sheet()->saveButton(), Qt::LeftButton);
        QCOMPARE(f.settings.copyTemplates().size(), 1);
        QCOMPARE(f.detailsRow(2)->label(), QStringLiteral("Tailwind bg"));
        QCOMPARE(f.detailsRow(2)->value(), QStringLiteral("bg-[1A2B3C]"));
        QCOMPARE(f.slotPicker(2)->currentText(), QStringLiteral("Tailwind bg"));
        QVERIFY(f.ownRow(QStringLiteral("Tailwind bg")));
    }

    // Deleting a format in use says which places go back to which notation,
    // and does so only once confirmed.
    void deletingAUsedFormatPutsItsPlacesBack()
    {
        Fixture f;
        f.make(QStringLiteral("Tailwind"), QStringLiteral("bg-[#{hex}]"));
        choose(f.slotPicker(2), QStringLiteral("Tailwind"));
        choose(f.section()->foregroundPicker(), QStringLiteral("Tailwind"));
        f.view.show();

        for (const bool confirm : {false, true}) {
            QTest::mouseClick(f.ownRow(QStringLiteral("Tailwind"))->deleteButton(), Qt::LeftButton);
            auto *box = f.view.findChild<QMessageBox *>();
            QVERIFY(box);
            QCOMPARE(box->text(), QStringLiteral("Delete the format \"Tailwind\"?"));
            QCOMPARE(box->informativeText(),
                     QStringLiteral("These copy it now and go back to their notation: Copy Slot 2 (RGB), the"
                                    " foreground box (HEX)."));
            QAbstractButton *answer = confirm ? box->buttons().constFirst() : box->button(QMessageBox::Cancel);
            if (confirm) {
                for (QAbstractButton *button : box->buttons())
                    if (button->text() == QLatin1String("Delete"))
                        answer = button;
            }
            QTest::mouseClick(answer, Qt::LeftButton);
            QTRY_VERIFY(!f.view.findChild<QMessageBox *>());
            QCOMPARE(f.settings.copyTemplates().isEmpty(), confirm);
        }
        QCOMPARE(f.settings.slotChoice(2), (CopyChoice{CopyFormat::rgb, std::nullopt}));
        QCOMPARE(f.detailsRow(2)->label(), QStringLiteral("RGB"));
        QCOMPARE(f.detailsRow(2)->value(), QStringLiteral("rgb(26, 43, 60)"));
        QCOMPARE(f.slotPicker(2)->currentText(), QStringLiteral("RGB"));
        QCOMPARE(f.section()->foregroundPicker()->currentText(), QStringLiteral("HEX"));
        QVERIFY(!f.ownRow(QStringLiteral("Tailwind")));
    }

    // A preset is duplicated into the editor under a name no format has.
    void duplicateOpensACopy()
    {
        Fixture f;
        CopyFormatRow *preset = f.section()->rows()[0];
        QVERIFY(preset->isPreset());
        QVERIFY(!preset->editButton() && !preset->deleteButton());
        for (const QString &expected : {QStringLiteral("CSS hex copy"), QStringLiteral("CSS hex copy 2")}) {
            QTest::mouseClick(f.section()->rows()[0]->duplicateButton(), Qt::LeftButton);
            QCOMPARE(f.sheet()->nameField()->text(), expected);
            QCOMPARE(f.sheet()->templateField()->text(), QStringLiteral("#{hex}"));
            QTest::mouseClick(f.sheet()->saveButton(), Qt::LeftButton);
        }
        QCOMPARE(f.settings.copyTemplates().size(), 2);
        // A forty-character name still leaves room for " copy".
        f.make(longWords, QStringLiteral("{hex}"));
        QTest::mouseClick(f.ownRow(longWords)->duplicateButton(), Qt::LeftButton);
        QCOMPARE(f.sheet()->nameField()->text(), longWords.left(35).trimmed() + QStringLiteral(" copy"));
        QVERIFY(f.sheet()->saveButton()->isEnabled());
    }

    // At the most formats there may be, "New Format…" and "Duplicate" are off
    // and the tab says why.
    void newFormatStopsAtTheLimit()
    {
        Fixture f;
        for (int i = 1; i < CopyTemplates::maxOwn; ++i)
            QVERIFY(!f.settings.saveCopyTemplate({QString(), QStringLiteral("Format %1").arg(i), QStringLiteral("{r}")}));
        QVERIFY(f.section()->newButton()->isEnabled());
        QVERIFY(!f.section()->limitNote()->isVisibleTo(f.section()));
        f.make(QStringLiteral("The last"), QStringLiteral("{g}"));
        QCOMPARE(f.settings.copyTemplates().size(), CopyTemplates::maxOwn);
        QVERIFY(!f.section()->newButton()->isEnabled());
        QVERIFY(f.section()->limitNote()->isVisibleTo(f.section()));
        QCOMPARE(f.section()->newButton()->accessibleDescription(), f.section()->limitNote()->text());
        QVERIFY(!f.section()->rows()[0]->duplicateButton()->isEnabled());
        f.settings.deleteCopyTemplate(f.settings.copyTemplates()[0].id);
        QVERIFY(f.section()->newButton()->isEnabled());
        QVERIFY(!f.section()->limitNote()->isVisibleTo(f.section()));
    }

    void longNamesShowWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("words") << longWords;
        QTest::newRow("one word") << longWord;
    }

    // A name of the longest length is shown whole, never shortened: in the
    // details row (every slot on it, with the longest shortcuts), in the tray
    // panel's copy row, and in the pickers.
    void longNamesShowWhole()
    {
        QFETCH(QString, name);
        Fixture f;
        bindLongestShortcuts(f.settings);
        QVERIFY(!f.settings.saveCopyTemplate({QString(), name, QStringLiteral("rgb({r} {g} {b})")}));
        const QString id = f.settings.copyTemplates()[0].id;
        for (int slot = 1; slot <= 4; ++slot)
            f.settings.saveSlotTemplate(slot, id);
        f.settings.saveForegroundColorTemplate(id);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        for (int slot = 1; slot <= 4; ++slot) {
            QCOMPARE(f.detailsRow(slot)->label(), name);
            QVERIFY(f.detailsRow(slot)->isLabelAbove());
        }
        QStringList cut = cutTexts(&f.window);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        // The window keeps its size; the rows fit in it.
        QCOMPARE(f.window.width(), MainWindow::windowWidth);
        const QRect lastRow(f.detailsRow(4)->mapTo(&f.window, QPoint()), f.detailsRow(4)->size());
        QVERIFY(f.window.rect().contains(lastRow));

        TrayView tray(f.settings, f.logic, f.desktop);
        // At the height it asks for, as the tray icon's adjustSize() gives it
        // (which the offscreen screen, 600 high, would cap).
        tray.resize(tray.sizeHint());
        tray.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tray));
        // Once more: the shortcut hint went under the long title only at the
        // first size, and the panel is sized again at each showing.
        tray.resize(tray.sizeHint());
        QVERIFY(QTest::qWaitForWindowExposed(&tray));
        QCOMPARE(tray.copyRows()[1]->title(), QStringLiteral("Copy ") + name);
        cut = cutTexts(&tray);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));

        f.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        for (QComboBox *picker : {static_cast<QComboBox *>(f.slotPicker(1)),
                                  static_cast<QComboBox *>(f.section()->foregroundPicker())}) {
            QCOMPARE(picker->currentText(), name);
            QCOMPARE(picker->toolTip(), name);
            // Names in words fit whole; the box stays inside its column.
            if (name.contains(u' '))
                QVERIFY(picker->width() > picker->fontMetrics().horizontalAdvance(name));
        }
        cut = cutTexts(&f.view);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    void editorReadsInEveryTheme_data()
    {
        QTest::addColumn<AppTheme>("theme");
        for (AppTheme theme : AppThemes::allCases)
            QTest::newRow(qPrintable(AppThemes::rawValue(theme))) << theme;
    }

    // The sheet's texts, its messages included, reach their contrast in every
    // theme; its controls have names and Tab reaches each.
    void editorReadsInEveryTheme()
    {
        QFETCH(AppTheme, theme);
        Fixture f;
        ThemeController controller(f.settings, std::make_unique<FakeDesktopAppearance>());
        f.settings.saveAppTheme(theme);
        f.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.sheet()->open({QString(), QStringLiteral("CSS hex"), QStringLiteral("bg-[#{hexx}]")});
        QVERIFY(QTest::qWaitForWindowExposed(f.sheet()));
        QVERIFY(f.sheet()->nameProblem()->isVisible() && f.sheet()->templateProblem()->isVisible());
        QStringList unreadable = TextContrast::lowContrastTexts(f.sheet());
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
        f.sheet()->templateField()->setText(QStringLiteral("bg-[#{hex}]"));
        unreadable = TextContrast::lowContrastTexts(f.sheet());
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u'\n')));
        QCOMPARE(unnamedControls(f.sheet()), QStringList());
        const QStringList cut = cutTexts(f.sheet());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));

        QList<QWidget *> visited;
        for (QWidget *at = f.sheet()->nextInFocusChain(); at != f.sheet(); at = at->nextInFocusChain()) {
            if (at->focusPolicy() & Qt::TabFocus)
                visited << at;
        }
        QList<QWidget *> controls{f.sheet()->nameField(), f.sheet()->templateField(), f.sheet()->cancelButton()};
        for (QPushButton *button : f.sheet()->placeholderButtons())
            controls << button;
        for (QWidget *control : std::as_const(controls))
            QVERIFY2(visited.contains(control), qPrintable(control->accessibleName()));
    }

    void pictures_data()
    {
        addLightAndDarkRows();
    }

    // The editor and the Copy Formats part of the tab, for a person to look at.
    void pictures()
    {
        QFETCH(AppTheme, theme);
        Fixture f;
        ThemeController controller(f.settings, std::make_unique<FakeDesktopAppearance>());
        f.settings.saveAppTheme(theme);
        QVERIFY(!f.settings.saveCopyTemplate({QString(), QStringLiteral("Tailwind background"),
                                              QStringLiteral("bg-[#{hex}]")}));
        QVERIFY(!f.settings.saveCopyTemplate({QString(), QStringLiteral("SCSS variable"),
                                              QStringLiteral("${name-slug}: #{hex};")}));
        f.settings.saveSlotTemplate(2, f.settings.copyTemplates()[0].id);
        f.settings.saveForegroundColorTemplate(CopyTemplates::presets()[2].id);
        f.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        const QString folder = QStringLiteral(TINTORA_SCREENSHOTS);
        QVERIFY(QDir().mkpath(folder));
        const QString themeName = AppThemes::rawValue(theme);

        auto *scroll = f.view.shortcutsTab()->findChild<QScrollArea *>();
        scroll->ensureWidgetVisible(f.section(), 0, 0);
        QVERIFY(f.view.grab().toImage().save(folder + QStringLiteral("/copy-formats-%1.png").arg(themeName)));

        f.sheet()->open({QString(), QStringLiteral("Tailwind text"), QStringLiteral("text-[#{hexx}]")});
        QVERIFY(QTest::qWaitForWindowExposed(f.sheet()));
        QVERIFY(f.sheet()->grab().toImage().save(
            folder + QStringLiteral("/copy-format-editor-problem-%1.png").arg(themeName)));
        f.sheet()->templateField()->setText(QStringLiteral("text-[#{hex}]"));
        QVERIFY(f.sheet()->grab().toImage().save(folder + QStringLiteral("/copy-format-editor-%1.png").arg(themeName)));
        QCOMPARE(unnamedControls(&f.view), QStringList());
    }
};

QTEST_MAIN(TestCopyFormats)
#include "tst_copyformats.moc"
