#pragma once

#include "account/cloudsync.h"
#include "settings/paletteexport.h"

#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class AuthManager;
class DesktopServices;
class LibraryRow;
class QGraphicsOpacityEffect;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class RoundedPanel;
class SettingsManager;
class StatusCapsule;
struct ThemeColors;

// The palette library: search the saved palettes, save My Palette under a
// name, and load, rename, edit, export or delete each saved one; import GIMP
// palette files; copy the library to and from the signed-in account.
// Everything changes the library through the settings at once; the view
// keeps only what is being typed.
class LibraryView : public QWidget
{
    Q_OBJECT

public:
    LibraryView(SettingsManager &settings, AuthManager &auth, DesktopServices &desktop, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QLineEdit *nameField() const { return m_newName; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *downloadButton() const { return m_download; }
    QPushButton *uploadButton() const { return m_upload; }
    QPushButton *importButton() const { return m_import; }
    QPushButton *exportAllButton() const { return m_exportAll; }
    // Export All's choices: GIMP palettes into a folder, then each form that
    // holds every palette in one file.
    QMenu *exportAllMenu() const { return m_exportAllMenu; }
    QList<LibraryRow *> rows() const { return m_rows; }
    // The empty state's words, while it shows.
    QLabel *emptyText() const { return m_emptyText; }
    StatusCapsule *status() const { return m_status; }

    void saveCurrent();
    void importFile(const QString &path);
    void exportPalette(const QUuid &id, const QString &path, PaletteExport::Form form);
    // One GIMP palette file per palette into the folder.
    void exportLibrary(const QString &folder);
    // Every palette in one file of the form.
    void exportLibrary(const QString &path, PaletteExport::Form form);

protected:
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildSaveSection();
    QMenu *buildExportAllMenu();
    void rebuild();
    void startRename(const QUuid &id, const QString &name);
    void endRename(const QUuid &id);
    void refreshCloud();
    void refreshSave();
    // Each transfer says how it ended; an upload that would put what could
    // be read over the account's library asks first.
    void download();
    void upload(void (CloudSync::*transfer)(const CloudSync::Callback &));
    int columnCount() const;
    void applyTheme(const ThemeColors &colors);
    void applyEmptyTheme(const ThemeColors &colors);

    SettingsManager &m_settings;
    AuthManager &m_auth;
    DesktopServices &m_desktop;
    CloudSync *m_sync;
    QLabel *m_title = nullptr;
    QPushButton *m_download = nullptr;
    QPushButton *m_upload = nullptr;
    QWidget *m_cloudButtons = nullptr;
    QGraphicsOpacityEffect *m_cloudDim = nullptr;
    RoundedPanel *m_searchBox = nullptr;
    QLabel *m_searchSymbol = nullptr;
    QLineEdit *m_search = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_saveSection = nullptr;
    QLabel *m_saveTitle = nullptr;
    QLineEdit *m_newName = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_exportAll = nullptr;
    QMenu *m_exportAllMenu = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<LibraryRow *> m_rows;
    QLabel *m_emptySymbol = nullptr;
    QLabel *m_emptyText = nullptr;
    StatusCapsule *m_status;
    std::optional<QUuid> m_editingId;
    QString m_editingName;
    int m_columns = 1;
    // Where the keyboard goes once the list is built again.
    std::function<void()> m_focusAfterRebuild;
};
