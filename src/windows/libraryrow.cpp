/*
 * Builds one library palette as a rounded panel, in one of two forms fixed at construction. One
 * form is a name label with rename, export, Load and delete buttons. The other, used when
 * editingName is given, is a name field with save and cancel buttons. Rename and export are only
 * announced as signals for the owning view, while Load, delete and colour edits go straight to
 * SettingsManager by the palette's id. Five LibraryColorDotView widgets sit under the name.
 * applyTheme styles whichever form was built and must run after construction.
 */
#include "libraryrow.h"

#include "librarycolordot.h"
#include "settings/settingsmanager.h"
#include "style/elidedlabel.h"
#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/symbolbutton.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Delete and cancel share this red at 80% alpha; save uses the green.
const QColor deleteRed(0xFF, 0x3B, 0x30, 204);
const QColor saveGreen(0x34, 0xC7, 0x59);

// A palette made from My Palette has five positions; a stored one may have
// fewer, and those it lacks show as empty and cannot be edited.
constexpr int shownPositions = 5;

QToolButton *rowButton(QWidget *parent, const QString &help)
{
    // The symbolButton size of 16 matches the 16-pixel icons that applyTheme sets on the label
    // form's buttons.
    QToolButton *button = symbolButton(parent, help, 16);
    // Tab focus only, so clicking one of these buttons does not move the keyboard focus onto it.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

LibraryRow::LibraryRow(const LibraryPalette &palette, SettingsManager &settings, std::optional<QString> editingName,
                       QWidget *parent)
    : RoundedPanel(12, parent), m_id(palette.id)
{
    content()->setSpacing(10);
    setAccessibleName(palette.name);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(12);
    // The form is chosen once here. A row never switches forms; LibraryView builds a new row
    // instead.
    if (editingName) {
        m_nameField = new QLineEdit(*editingName, this);
        m_nameField->setPlaceholderText(QStringLiteral("Name"));
        m_nameField->setAccessibleName(QStringLiteral("Palette Name"));
        m_saveName = rowButton(this, QStringLiteral("Save Name"));
        m_cancelName = rowButton(this, QStringLiteral("Cancel Renaming"));
        nameRow->addWidget(m_nameField, 1);
        nameRow->addWidget(m_saveName);
        nameRow->addWidget(m_cancelName);
        // Return and the save button both send the field's current text unchecked, so an empty
        // name is passed on as it is.
        const auto save = [this] { emit renameSaved(m_id, m_nameField->text()); };
        // Each keystroke is reported, so the owner can keep the typed name when it builds the row
        // again.
        connect(m_nameField, &QLineEdit::textEdited, this, &LibraryRow::renameEdited);
        connect(m_nameField, &QLineEdit::returnPressed, this, save);
        connect(m_saveName, &QToolButton::clicked, this, save);
        connect(m_cancelName, &QToolButton::clicked, this, &LibraryRow::renameCancelled);
        // This filter is how Escape in the field reaches eventFilter below.
        m_nameField->installEventFilter(this);
    } else {
        // A long name gives way to the buttons, which stay in reach.
        m_name = new ElidedLabel(palette.name, this);
        m_name->setFont(TextStyles::font(TextStyles::Style::headline));
        m_rename = rowButton(this, QStringLiteral("Rename Palette"));
        m_export = rowButton(this, QStringLiteral("Export Palette…"));
        m_load = new QPushButton(QStringLiteral("Load"), this);
        m_load->setFont(TextStyles::system(10, QFont::Bold));
        m_load->setFocusPolicy(Qt::TabFocus);
        m_load->setCursor(Qt::PointingHandCursor);
        m_load->setAccessibleName(QStringLiteral("Load ") + palette.name);
        m_delete = rowButton(this, QStringLiteral("Delete Palette"));
        nameRow->addWidget(m_name, 1);
        nameRow->addWidget(m_rename);
        nameRow->addWidget(m_export);
        nameRow->addWidget(m_load);
        nameRow->addWidget(m_delete);
        // The name is captured as it was when the row was built, so a rename starts from the
        // stored name.
        connect(m_rename, &QToolButton::clicked, this, [this, name = palette.name] { emit renameStarted(m_id, name); });
        connect(m_export, &QToolButton::clicked, this, [this] { emit exportRequested(m_id); });
        // Load and delete act on the settings directly by id, with no signal from the row.
        connect(m_load, &QPushButton::clicked, this, [this, &settings] { settings.loadFromLibrary(m_id); });
        connect(m_delete, &QToolButton::clicked, this, [this, &settings] { settings.deleteFromLibrary(m_id); });
    }
    content()->addLayout(nameRow);

    auto *dots = new QHBoxLayout;
    dots->setSpacing(8);
    for (int position = 0; position < shownPositions; ++position) {
        // A stored palette with fewer colours leaves the rest empty: with three colours, positions
        // 3 and 4 get no text.
        const std::optional<QString> hex = position < palette.colors.size() ? palette.colors[position].hex
                                                                            : std::optional<QString>();
        auto *dot = new LibraryColorDotView(position, hex, this);
        connect(dot, &LibraryColorDotView::changeRequested, this,
                [this, &settings](int at, const QString &text) { settings.updateLibraryPaletteColor(m_id, at, text); });
        dots->addWidget(dot);
        m_colors << dot;
    }
    dots->addStretch();
    content()->addLayout(dots);
}

bool LibraryRow::eventFilter(QObject *watched, QEvent *event)
{
    // Escape in the name field ends the rename without saving.
    if (watched == m_nameField && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        emit renameCancelled();
        // Returning true keeps the key from the line edit itself.
        return true;
    }
    return RoundedPanel::eventFilter(watched, event);
}

void LibraryRow::applyTheme(const ThemeColors &colors)
{
    setLook(outlinedBox(colors));
    // m_name exists only in the label form, so it tells which set of buttons exists; the other
    // form's pointers are null.
    if (m_name) {
        applyStyleSheet(m_name, textColorRule(colors.text));
        m_rename->setIcon(Icons::icon(QStringLiteral("pencil"), colors.secondaryText, QSize(16, 16)));
        m_export->setIcon(Icons::icon(QStringLiteral("box-arrow-up"), colors.secondaryText, QSize(16, 16)));
        m_delete->setIcon(Icons::icon(QStringLiteral("trash"), deleteRed, QSize(16, 16)));
        // The Load button is drawn in the accent colour, with a 2-pixel ring in the text colour
        // while it has focus.
        applyStyleSheet(m_load,
                        QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 6px;"
                                       " padding: 4px 10px; }"
                                       "QPushButton:focus { border: 2px solid %3; }")
                            .arg(colors.onAccent.name(), colors.accent.name(), colors.text.name()));
    } else {
        m_saveName->setIcon(Icons::icon(QStringLiteral("check-circle-fill"), saveGreen, QSize(18, 18)));
        m_cancelName->setIcon(Icons::icon(QStringLiteral("x-circle-fill"), deleteRed, QSize(18, 18)));
    }
    // Every dot's hex label takes the secondary text colour in either form.
    for (LibraryColorDotView *dot : std::as_const(m_colors))
        applyStyleSheet(dot->hexLabel(), textColorRule(colors.secondaryText));
}
