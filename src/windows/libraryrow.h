#pragma once

#include "settings/palettes.h"
#include "style/roundedpanel.h"

class ElidedLabel;
class LibraryColorDotView;
class QLineEdit;
class QPushButton;
class QToolButton;
class SettingsManager;
struct ThemeColors;

// One saved palette in the library: its name with rename, export, Load and
// delete, or while it is renamed a name field with save and cancel; under
// it the palette's colours.
class LibraryRow : public RoundedPanel
{
    Q_OBJECT

public:
    // `editingName` is the name being typed when the row is renamed.
    LibraryRow(const LibraryPalette &palette, SettingsManager &settings, std::optional<QString> editingName,
               QWidget *parent = nullptr);

    QUuid paletteId() const { return m_id; }
    bool isRenaming() const { return m_nameField != nullptr; }
    ElidedLabel *nameLabel() const { return m_name; }
    QToolButton *renameButton() const { return m_rename; }
    QToolButton *exportButton() const { return m_export; }
    QPushButton *loadButton() const { return m_load; }
    QToolButton *deleteButton() const { return m_delete; }
    QLineEdit *nameField() const { return m_nameField; }
    QToolButton *saveNameButton() const { return m_saveName; }
    QToolButton *cancelNameButton() const { return m_cancelName; }
    QList<LibraryColorDotView *> colors() const { return m_colors; }
    void applyTheme(const ThemeColors &colors);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void renameStarted(const QUuid &id, const QString &name);
    void renameEdited(const QString &name);
    void renameSaved(const QUuid &id, const QString &name);
    void renameCancelled();
    void exportRequested(const QUuid &id);

private:
    QUuid m_id;
    ElidedLabel *m_name = nullptr;
    QToolButton *m_rename = nullptr;
    QToolButton *m_export = nullptr;
    QPushButton *m_load = nullptr;
    QToolButton *m_delete = nullptr;
    QLineEdit *m_nameField = nullptr;
    QToolButton *m_saveName = nullptr;
    QToolButton *m_cancelName = nullptr;
    QList<LibraryColorDotView *> m_colors;
};
