/*
 * Shows the palette library. A header holds the title, the cloud sync buttons and a search field.
 * Below it, a section saves My Palette under a new name, imports a GIMP file or exports every
 * palette, and a scrolling grid holds one LibraryRow per palette. The grid is thrown away and
 * rebuilt whenever the stored palettes, the search text or the column count change. State that
 * must outlive a rebuild is therefore kept here: m_editingId and m_editingName for the rename, and
 * the one-shot m_focusAfterRebuild for focus. Results of syncing, importing and exporting appear
 * in the status capsule or in a warning box.
 */
#include "libraryview.h"

#include "account/authmanager.h"
#include "account/cloudsync.h"
#include "account/gui/uploadconfirmation.h"
#include "desktop/desktopservices.h"
#include "libraryrow.h"
#include "main/separatorrule.h"
#include "settings/gimppalette.h"
#include "settings/paletteexport.h"
#include "settings/settingsmanager.h"
#include "statuscapsule.h"
#include "style/icons.h"
#include "style/linkbutton.h"
#include "style/pagescroll.h"
#include "style/plaintext.h"
#include "style/roundedpanel.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themefollower.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each column gets at least this width; columnCount turns the viewport width into a count.
constexpr int minimumColumnWidth = 380;
constexpr int columnSpacing = 16;
constexpr int padding = 16;

// notSignedIn and unreadableHere both fall through to the sign-in text after the switch.
QString downloadMessage(CloudSync::Outcome outcome)
{
    switch (outcome) {
    case CloudSync::Outcome::succeeded: return QStringLiteral("Library synced from cloud");
    case CloudSync::Outcome::nothingStored: return QStringLiteral("No library in the cloud yet");
    case CloudSync::Outcome::failed: return QStringLiteral("Sync failed; the library here is unchanged");
    case CloudSync::Outcome::notSignedIn:
    case CloudSync::Outcome::unreadableHere: break;
    }
    return QStringLiteral("Sign in to sync the library");
}

// Here nothingStored and notSignedIn fall through to the sign-in text.
QString uploadMessage(CloudSync::Outcome outcome)
{
    switch (outcome) {
    case CloudSync::Outcome::succeeded: return QStringLiteral("Library synced to cloud");
    case CloudSync::Outcome::failed: return QStringLiteral("Sync failed; the library was not saved");
    case CloudSync::Outcome::unreadableHere: return QStringLiteral("Library not uploaded");
    case CloudSync::Outcome::nothingStored:
    case CloudSync::Outcome::notSignedIn: break;
    }
    return QStringLiteral("Sign in to sync the library");
}

// "1 palette", "3 palettes".
QString paletteCount(qsizetype count)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? QStringLiteral("palette") : QStringLiteral("palettes"));
}

// "CSS Custom Properties (*.css)".
QString filterOf(const PaletteExport::FormInfo &info)
{
    return QStringLiteral("%1 (*.%2)").arg(info.title, info.extension);
}

// Every form as the save dialog's file types, and the form of the type chosen.
QString allFilters()
{
    QStringList filters;
    for (const PaletteExport::FormInfo &info : PaletteExport::forms())
        filters << filterOf(info);
    return filters.join(QStringLiteral(";;"));
}

// A filter that matches no form, an empty one for instance, gives the GIMP form.
PaletteExport::Form formOfFilter(const QString &filter)
{
    for (const PaletteExport::FormInfo &info : PaletteExport::forms()) {
        if (filterOf(info) == filter)
            return info.form;
    }
    return PaletteExport::Form::gpl;
}

// open shows the box window-modal and returns at once, and the box deletes itself when closed, so
// callers never wait for it.
void showWarning(QWidget *parent, const QString &title, const QString &text, const QString &details)
{
    auto *box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setInformativeText(details);
    box->setAttribute(Qt::WA_DeleteOnClose);
    keepMessageTextsPlain(box);
    box->open();
}

QPushButton *smallButton(const QString &text, const QString &help, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFont(TextStyles::font(TextStyles::Style::caption));
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(help);
    button->setAccessibleDescription(help);
    return button;
}

} // namespace

// m_status starts null and is made only after the layout is filled, so, being the last child made,
// it is stacked above the others.
LibraryView::LibraryView(SettingsManager &settings, AuthManager &auth, DesktopServices &desktop, QWidget *parent)
    : QWidget(parent),
      m_settings(settings),
      m_auth(auth),
      m_desktop(desktop),
      m_sync(new CloudSync(settings, auth, this)),
      m_status(nullptr)
{
    setMinimumSize(420, 500);
    setAutoFillBackground(true);
    m_list = new QWidget;
    m_grid = new QGridLayout(m_list);
    m_grid->setContentsMargins(padding, padding, padding, padding);
    m_grid->setHorizontalSpacing(columnSpacing);
    m_grid->setVerticalSpacing(16);
    m_scroll = pageScroll(m_list, this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(new SeparatorRule);
    column->addWidget(buildSaveSection());
    column->addWidget(new SeparatorRule);
    column->addWidget(m_scroll, 1);
    m_status = new StatusCapsule(this);

    // The signals report only later changes; the three calls below set the starting state.
    connect(&m_settings, &SettingsManager::libraryPalettesChanged, this, &LibraryView::rebuild);
    connect(&m_auth, &AuthManager::sessionChanged, this, &LibraryView::refreshCloud);
    refreshCloud();
    refreshSave();
    rebuild();
    ThemeFollower::follow(this, settings, [this](const ThemeColors &colors) { applyTheme(colors); });
}

QWidget *LibraryView::buildHeader()
{
    m_header = new QWidget(this);
    m_header->setAutoFillBackground(true);
    m_title = new QLabel(QStringLiteral("Palette Library"), m_header);
    m_title->setFont(TextStyles::system(17, QFont::Bold));
    m_download = smallButton(QStringLiteral("Sync from Cloud"), QStringLiteral("Load palette library from cloud"),
                             m_header);
    m_upload = smallButton(QStringLiteral("Sync to Cloud"), QStringLiteral("Save palette library to cloud"), m_header);
    m_cloudButtons = new QWidget(m_header);
    auto *cloud = new QHBoxLayout(m_cloudButtons);
    cloud->setContentsMargins(0, 0, 0, 0);
    cloud->setSpacing(8);
    cloud->addWidget(m_download);
    cloud->addWidget(m_upload);
    // Half opacity marks the cloud buttons as unavailable; refreshCloud turns the effect on and
    // off.
    m_cloudDim = new QGraphicsOpacityEffect(this);
    m_cloudDim->setOpacity(0.5);
    m_cloudButtons->setGraphicsEffect(m_cloudDim);
    connect(m_download, &QPushButton::clicked, this, &LibraryView::download);
    // Upload goes through upload with a member pointer, so the upload-anyway path can reuse it
    // with the other CloudSync call.
    connect(m_upload, &QPushButton::clicked, this, [this] { upload(&CloudSync::saveLibraryToCloud); });

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_cloudButtons);

    m_searchBox = new RoundedPanel(8, m_header);
    m_searchSymbol = new QLabel(m_searchBox);
    m_search = new QLineEdit(m_searchBox);
    m_search->setPlaceholderText(QStringLiteral("Search palettes..."));
    m_search->setAccessibleName(QStringLiteral("Search palettes"));
    m_search->setFrame(false);
    m_search->setClearButtonEnabled(true);
    // The clear button is a QToolButton child that the line edit makes for itself; it is looked up
    // here only to label it.
    for (QToolButton *clear : m_search->findChildren<QToolButton *>()) {
        clear->setToolTip(QStringLiteral("Clear Search"));
        clear->setAccessibleName(QStringLiteral("Clear Search"));
    }
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(6);
    searchRow->addWidget(m_searchSymbol);
    searchRow->addWidget(m_search, 1);
    m_searchBox->content()->addLayout(searchRow);
    // Every keystroke in the search rebuilds the whole list.
    connect(m_search, &QLineEdit::textChanged, this, &LibraryView::rebuild);

    auto *column = new QVBoxLayout(m_header);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(12);
    column->addLayout(titleRow);
    column->addWidget(m_searchBox);
    return m_header;
}

QWidget *LibraryView::buildSaveSection()
{
    m_saveSection = new QWidget(this);
    m_saveSection->setAutoFillBackground(true);
    m_saveTitle = new QLabel(QStringLiteral("Save Current Palette"), m_saveSection);
    m_saveTitle->setFont(TextStyles::system(10, QFont::DemiBold));
    m_import = smallButton(QStringLiteral("Import…"), QStringLiteral("Add a GIMP palette file to the library"),
                           m_saveSection);
    m_exportAll = smallButton(QStringLiteral("Export All…"),
                              QStringLiteral("Save every palette: GIMP palette files into a folder, or one style "
                                             "sheet or design token file"),
                              m_saveSection);
    m_exportAll->setMenu(buildExportAllMenu());
    m_newName = new QLineEdit(m_saveSection);
    m_newName->setPlaceholderText(QStringLiteral("Palette Name"));
    m_newName->setAccessibleName(QStringLiteral("Palette Name"));
    m_save = new QPushButton(QStringLiteral("Save"), m_saveSection);
    m_save->setFocusPolicy(Qt::TabFocus);
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setAccessibleName(QStringLiteral("Save Current Palette"));
    connect(m_newName, &QLineEdit::textChanged, this, &LibraryView::refreshSave);
    // Return saves only while Save is enabled, that is, while a name is typed.
    connect(m_newName, &QLineEdit::returnPressed, this, [this] {
        if (m_save->isEnabled())
            saveCurrent();
    });
    connect(m_save, &QPushButton::clicked, this, &LibraryView::saveCurrent);
    connect(m_import, &QPushButton::clicked, this, [this] {
        const QString path = m_desktop.openFileName(this, QStringLiteral("Import Palette"),
                                                    QStringLiteral("GIMP palettes (*.gpl);;All files (*)"));
        // An empty path ends the import with nothing done.
        if (!path.isEmpty())
            importFile(path);
    });

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_saveTitle);
    titleRow->addStretch();
    titleRow->addWidget(m_import);
    titleRow->addWidget(m_exportAll);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_newName, 1);
    nameRow->addWidget(m_save);
    auto *column = new QVBoxLayout(m_saveSection);
    column->setContentsMargins(padding, 12, padding, 12);
    column->setSpacing(8);
    column->addLayout(titleRow);
    column->addLayout(nameRow);
    return m_saveSection;
}

QMenu *LibraryView::buildExportAllMenu()
{
    m_exportAllMenu = new QMenu(m_exportAll);
    m_exportAllMenu->setAccessibleName(QStringLiteral("Export All As"));
    for (const PaletteExport::FormInfo &info : PaletteExport::forms()) {
        const PaletteExport::Form form = info.form;
        // GIMP palettes hold one palette each: they go into a folder.
        if (form == PaletteExport::Form::gpl) {
            // The folder export writes one .gpl file per palette; see exportLibrary(folder) for
            // how names are chosen.
            m_exportAllMenu->addAction(QStringLiteral("GIMP Palettes (Folder)…"), this, [this] {
                const QString folder = m_desktop.folderName(this, QStringLiteral("Export All Palettes"));
                if (!folder.isEmpty())
                    exportLibrary(folder);
            });
            continue;
        }
        // Every other form writes all palettes into one file, offered as Palettes.<extension> with
        // only that form's file type.
        m_exportAllMenu->addAction(info.title + QStringLiteral("…"), this, [this, info] {
            const QString path = m_desktop.saveFileName(this, QStringLiteral("Export All Palettes"),
                                                        QStringLiteral("Palettes.") + info.extension, filterOf(info),
                                                        nullptr);
            if (!path.isEmpty())
                exportLibrary(path, info.form);
        });
    }
    return m_exportAllMenu;
}

int LibraryView::columnCount() const
{
    const int room = m_scroll->viewport()->width() - 2 * padding;
    // The count of columns for which count * 380 + (count - 1) * 16 fits: a viewport 812 wide
    // leaves 780, and (780 + 16) / 396 gives 2; at 791 it gives 1. Anything narrower still gives
    // one column.
    return qMax(1, (room + columnSpacing) / (minimumColumnWidth + columnSpacing));
}

void LibraryView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // What is typed lasts while the window is open: closed, it opens again
    // with an empty search and name and no rename (minimising is no closing).
    if (event->spontaneous())
        return;
    m_editingId.reset();
    m_editingName.clear();
    m_newName->clear();
    // The blocker keeps textChanged from running rebuild; the single rebuild below follows
    // instead.
    const QSignalBlocker quiet(m_search);
    m_search->clear();
    rebuild();
}

void LibraryView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only a change in the count rebuilds; a resize within the same count keeps the rows as they
    // are.
    if (columnCount() != m_columns)
        rebuild();
}

void LibraryView::rebuild()
{
    // Later, not now: the change may come from a control inside a row (Return
    // in its name field, its delete button) that is still handling it.
    while (QLayoutItem *item = m_grid->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Hidden at once, so the old widget does not show while it waits to be deleted.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The rows and empty-state labels go with the grid items, so these pointers are cleared before
    // anything new is made.
    m_rows.clear();
    m_emptySymbol = nullptr;
    m_emptyText = nullptr;
    // The stretched row moves with the palette count. Since rowCount does not shrink, every row
    // ever used is reset here.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->setRowStretch(r, 0);
    m_columns = columnCount();
    // Columns past the new count lose their stretch: going from 3 to 2 columns sets column 2 to 0.
    for (int c = 0; c < m_grid->columnCount() || c < m_columns; ++c)
        m_grid->setColumnStretch(c, c < m_columns ? 1 : 0);

    const QString searchText = m_search->text();
    const QList<LibraryPalette> shown = Palettes::search(m_settings.libraryPalettes(), searchText);
    const ThemeColors colors = ThemeColors::of(m_settings.appTheme());
    if (shown.isEmpty()) {
        m_emptySymbol = new QLabel(m_list);
        m_emptySymbol->setAlignment(Qt::AlignCenter);
        // The message names the search when one is typed. Plain text format keeps a typed search
        // from being read as markup.
        m_emptyText = new QLabel(searchText.isEmpty() ? QStringLiteral("No saved palettes yet")
                                                      : QStringLiteral("No palettes found for \"%1\"").arg(searchText),
                                 m_list);
        m_emptyText->setTextFormat(Qt::PlainText);
        m_emptyText->setFont(TextStyles::font(TextStyles::Style::headline));
        m_emptyText->setAlignment(Qt::AlignCenter);
        m_emptyText->setWordWrap(true);
        applyEmptyTheme(colors);
        auto *empty = new QWidget(m_list);
        auto *column = new QVBoxLayout(empty);
        column->setContentsMargins(0, 60, 0, 60);
        column->setSpacing(12);
        column->addWidget(m_emptySymbol);
        column->addWidget(m_emptyText);
        m_emptySymbol->setParent(empty);
        m_emptyText->setParent(empty);
        // The empty message spans all columns, and the stretch in row 1 keeps it at the top.
        m_grid->addWidget(empty, 0, 0, 1, m_columns);
        m_grid->setRowStretch(1, 1);
    } else {
        int index = 0;
        for (const LibraryPalette &palette : shown) {
            // Only the row being renamed gets the typed name, and so opens in its editing form.
            const bool renaming = m_editingId == palette.id;
            auto *row = new LibraryRow(palette, m_settings, renaming ? std::optional(m_editingName) : std::nullopt,
                                       m_list);
            row->applyTheme(colors);
            connect(row, &LibraryRow::renameStarted, this, &LibraryView::startRename);
            connect(row, &LibraryRow::renameEdited, this, [this](const QString &name) { m_editingName = name; });
            connect(row, &LibraryRow::renameSaved, this, [this](const QUuid &id, const QString &name) {
                // The id is cleared before the store changes, so a rebuild caused by the rename
                // draws the row in its label form.
                m_editingId.reset();
                m_settings.renameLibraryPalette(id, name);
                endRename(id);
            });
            connect(row, &LibraryRow::renameCancelled, this, [this, id = palette.id] { endRename(id); });
            connect(row, &LibraryRow::exportRequested, this, [this](const QUuid &id) {
                // The palette is looked up again by id, since the list may have changed after the
                // row was made; a vanished id does nothing.
                for (const LibraryPalette &palette : m_settings.libraryPalettes()) {
                    if (palette.id != id)
                        continue;
                    QString filter;
                    const QString path = m_desktop.saveFileName(this, QStringLiteral("Export Palette"),
                                                                GimpPalette::fileNameFor(palette.name), allFilters(),
                                                                &filter);
                    if (!path.isEmpty())
                        exportPalette(id, path, PaletteExport::formOfChoice(path, formOfFilter(filter)));
                    return;
                }
            });
            // Rows fill left to right: with 2 columns, index 3 goes to row 1, column 1.
            m_grid->addWidget(row, index / m_columns, index % m_columns, Qt::AlignTop);
            m_rows << row;
            ++index;
        }
        m_grid->setRowStretch(0, 0);
        // The row after the last gets the stretch: 5 palettes in 2 columns fill rows 0 to 2, so
        // row 3 stretches and the rows stay at the top.
        m_grid->setRowStretch((index + m_columns - 1) / m_columns, 1);
    }
    // std::exchange empties the callback before it runs, so it runs once, after the new rows
    // exist.
    if (const auto focus = std::exchange(m_focusAfterRebuild, {}))
        focus();
}

void LibraryView::startRename(const QUuid &id, const QString &name)
{
    // One rename at a time: starting another drops the first unsaved.
    m_editingId = id;
    m_editingName = name;
    // The name field exists only after the rebuild below, so focusing it waits for this callback.
    m_focusAfterRebuild = [this] {
        for (LibraryRow *row : std::as_const(m_rows)) {
            if (row->isRenaming()) {
                row->nameField()->setFocus();
                row->nameField()->selectAll();
            }
        }
    };
    rebuild();
}

void LibraryView::endRename(const QUuid &id)
{
    // The keyboard returns to the palette's rename button, or to the search
    // when the new name no longer matches it.
    m_editingId.reset();
    // If no row with that id has a rename button, because the search now hides it for example, the
    // search field gets focus.
    m_focusAfterRebuild = [this, id] {
        for (LibraryRow *row : std::as_const(m_rows)) {
            if (row->paletteId() == id && row->renameButton()) {
                row->renameButton()->setFocus();
                return;
            }
        }
        m_search->setFocus();
    };
    rebuild();
}

void LibraryView::saveCurrent()
{
    // The name is passed as typed; Save and Return work only while it is not empty. The field
    // clears after saving.
    m_settings.addToLibrary(m_newName->text(), m_settings.myPalette());
    m_newName->clear();
}

// Any non-empty text enables Save, even one made only of spaces.
void LibraryView::refreshSave() { m_save->setEnabled(!m_newName->text().isEmpty()); }

void LibraryView::refreshCloud()
{
    const bool signedIn = m_auth.session().has_value();
    m_cloudButtons->setEnabled(signedIn);
    // The effect being on means dimmed: while signed out the buttons are disabled and at half
    // opacity.
    m_cloudDim->setEnabled(!signedIn);
}

void LibraryView::download()
{
    m_sync->loadLibraryFromCloud(
        [this](CloudSync::Outcome outcome) { m_status->showMessage(downloadMessage(outcome)); });
}

void LibraryView::upload(void (CloudSync::*transfer)(const CloudSync::Callback &))
{
    (m_sync->*transfer)([this](CloudSync::Outcome outcome) {
        m_status->showMessage(uploadMessage(outcome));
        if (outcome == CloudSync::Outcome::unreadableHere)
            askToUploadAnyway(this, m_sync->unreadableLibraryKeys(),
                              [this] { upload(&CloudSync::saveLibraryToCloudAnyway); });
    });
}

void LibraryView::importFile(const QString &path)
{
    const GimpPalette::ReadResult read = GimpPalette::readFile(path);
    // A read error stops the import with a warning that gives the file name and the error text.
    if (const auto *error = std::get_if<GimpPalette::Error>(&read)) {
        showWarning(this, QStringLiteral("Import Palette"),
                    QStringLiteral("%1 could not be imported.").arg(QFileInfo(path).fileName()), error->message + u'.');
        return;
    }
    const GimpPalette::Imported imported = GimpPalette::toLibraryPalette(std::get<GimpPalette::Contents>(read),
                                                                         QFileInfo(path).completeBaseName());
    m_settings.addToLibrary(imported.name, imported.colors);
    // Colours past the fifth are left out; the count of left-out colours is reported, so an
    // eight-colour file reports 3.
    m_status->showMessage(imported.cutColors > 0
                              ? QStringLiteral("Imported \"%1\"; %2 colors beyond the first five left out")
                                    .arg(imported.name)
                                    .arg(imported.cutColors)
                              : QStringLiteral("Imported \"%1\"").arg(imported.name));
}

void LibraryView::exportPalette(const QUuid &id, const QString &path, PaletteExport::Form form)
{
    for (const LibraryPalette &palette : m_settings.libraryPalettes()) {
        if (palette.id != id)
            continue;
        // writeFile gives an error text on failure and nothing on success.
        if (const auto error = PaletteExport::writeFile(path, PaletteExport::write(palette, form))) {
            showWarning(this, QStringLiteral("Export Palette"),
                        QStringLiteral("\"%1\" could not be exported.").arg(palette.name), *error + u'.');
            return;
        }
        // The form is named: the file's extension, not the dialog's file type,
        // decides it where the two differ.
        m_status->showMessage(
            QStringLiteral("Exported \"%1\" as %2").arg(palette.name, PaletteExport::infoOf(form).title));
        return;
    }
}

void LibraryView::exportLibrary(const QString &folder)
{
    const QDir into(folder);
    int written = 0;
    QStringList failed;
    for (const LibraryPalette &palette : m_settings.libraryPalettes()) {
        // Never over another file: palettes may share a name, and the
        // folder may hold the user's own files.
        const QString base = GimpPalette::fileNameFor(palette.name).chopped(4);
        QString path = into.filePath(base + QStringLiteral(".gpl"));
        // Names are tried as Base.gpl, then Base (2).gpl, Base (3).gpl and so on, until one is
        // free.
        for (int n = 2; QFileInfo::exists(path); ++n)
            path = into.filePath(QStringLiteral("%1 (%2).gpl").arg(base).arg(n));
        // A failure does not stop the loop; the remaining palettes are still written.
        if (PaletteExport::writeFile(path, GimpPalette::write(palette)))
            failed << palette.name;
        else
            ++written;
    }
    if (failed.isEmpty()) {
        m_status->showMessage(QStringLiteral("Exported ") + paletteCount(written));
        return;
    }
    // With one of four failing, the text reads "1 of 4 palettes could not be exported to" and the
    // folder, and the failed names go in the details.
    showWarning(this, QStringLiteral("Export All Palettes"),
                QStringLiteral("%1 of %2 could not be exported to %3.")
                    .arg(failed.size())
                    .arg(paletteCount(written + failed.size()), QDir::toNativeSeparators(folder)),
                failed.join(QStringLiteral(", ")));
}

void LibraryView::exportLibrary(const QString &path, PaletteExport::Form form)
{
    const QList<LibraryPalette> palettes = m_settings.libraryPalettes();
    // All palettes go into the one file at path; a failure writes a single warning for the whole
    // export.
    if (const auto error = PaletteExport::writeFile(path, PaletteExport::writeAll(palettes, form))) {
        showWarning(this, QStringLiteral("Export All Palettes"),
                    QStringLiteral("The palettes could not be exported to %1.").arg(QDir::toNativeSeparators(path)),
                    *error + u'.');
        return;
    }
    // The count is of every palette in the library, not of those shown by the search.
    m_status->showMessage(QStringLiteral("Exported ") + paletteCount(palettes.size()));
}

void LibraryView::applyEmptyTheme(const ThemeColors &colors)
{
    QColor faint = colors.secondaryText;
    faint.setAlphaF(0.2);
    // The empty state shows a book when nothing is stored and a magnifier when a search finds
    // nothing, both at 20% of the secondary text colour.
    m_emptySymbol->setPixmap(
        Icons::pixmap(m_search->text().isEmpty() ? QStringLiteral("book") : QStringLiteral("search"), faint,
                      QSize(48, 48), devicePixelRatioF()));
    applyStyleSheet(m_emptyText, textColorRule(colors.secondaryText));
}

void LibraryView::applyTheme(const ThemeColors &colors)
{
    QPalette own = palette();
    own.setColor(QPalette::Window, colors.mainBackground);
    setPalette(own);
    QPalette header = m_header->palette();
    header.setColor(QPalette::Window, colors.sectionBackground);
    m_header->setPalette(header);
    QPalette save = m_saveSection->palette();
    // The save section's background is the main background at half alpha.
    QColor halfMain = colors.mainBackground;
    halfMain.setAlphaF(0.5);
    save.setColor(QPalette::Window, halfMain);
    m_saveSection->setPalette(save);
    applyStyleSheet(m_title, textColorRule(colors.text));
    applyStyleSheet(m_saveTitle, textColorRule(colors.secondaryText));
    QColor wash = colors.text;
    wash.setAlphaF(0.05);
    m_searchBox->setLook({wash, QColor(), 8, false});
    m_searchSymbol->setPixmap(
        Icons::pixmap(QStringLiteral("search"), colors.secondaryText, QSize(14, 14), devicePixelRatioF()));
    QColor chip = colors.text;
    chip.setAlphaF(0.1);
    const QString quiet = QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 4px;"
                                         " padding: 4px 8px; }"
                                         "QPushButton:focus { border: 1px solid %3; }")
                              .arg(colors.text.name(), chip.name(QColor::HexArgb), colors.accent.name());
    for (QPushButton *button : {m_download, m_upload, m_import})
        applyStyleSheet(button, quiet);
    // Room for the arrow that says a menu opens, inside the button.
    applyStyleSheet(m_exportAll,
                    quiet
                        + QStringLiteral("QPushButton { padding-right: 20px; }"
                                         "QPushButton::menu-indicator { subcontrol-origin: padding;"
                                         " subcontrol-position: right center; right: 6px; }"));
    m_download->setIcon(Icons::icon(QStringLiteral("cloud-arrow-down"), colors.text, QSize(14, 14)));
    m_upload->setIcon(Icons::icon(QStringLiteral("cloud-arrow-up"), colors.text, QSize(14, 14)));
    m_import->setIcon(Icons::icon(QStringLiteral("box-arrow-in-down"), colors.text, QSize(14, 14)));
    m_exportAll->setIcon(Icons::icon(QStringLiteral("box-arrow-up"), colors.text, QSize(14, 14)));
    applyStyleSheet(m_exportAllMenu,
                    QStringLiteral("QMenu { color: %1; background: %2; border: 1px solid %3; padding: 4px; }"
                                   "QMenu::item { padding: 5px 16px; border-radius: 4px; }"
                                   "QMenu::item:selected { color: %4; background: %5; }")
                        .arg(colors.text.name(), colors.sectionBackground.name(), colors.border.name(),
                             colors.onAccent.name(), colors.accent.name()));
    QColor resting = colors.secondaryText;
    resting.setAlphaF(0.3);
    applyStyleSheet(
        m_save,
        QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 6px;"
                       " padding: 6px 12px; }"
                       "QPushButton:disabled { color: white; background: %3; }"
                       "QPushButton:focus { border: 2px solid %4; }")
            .arg(colors.onAccent.name(), colors.accent.name(), resting.name(QColor::HexArgb), colors.text.name()));
    m_save->setIcon(Icons::icon(QStringLiteral("plus-circle-fill"), colors.onAccent, QSize(14, 14)));
    // The list keeps its rows: only their colours change.
    for (LibraryRow *row : std::as_const(m_rows))
        row->applyTheme(colors);
    // m_emptyText is null while rows are shown, and the empty state exists only when it is set.
    if (m_emptyText)
        applyEmptyTheme(colors);
}
