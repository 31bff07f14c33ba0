/*
 * Builds one row of the Shortcuts tab and shows an action's keys in one of three ways: the keys
 * the desktop reports, a command to bind with a copy button, or a recorder with a warning when
 * another program holds the keys. A quick-copy slot also gets a format picker. Notes follow for
 * copy limits and for actions the desktop decides. Colours come later through applyTheme, which
 * restyles whichever widgets were made and redraws the trigger label.
 */
#include "shortcutrow.h"

#include "copychoicepicker.h"

#include "desktop/desktoplimits.h"
#include "desktop/desktopservices.h"
#include "desktop/shortcutconflicts.h"
#include "desktop/shortcuthints.h"
#include "desktop/shortcutrecorder.h"
#include "main/desktopdecides.h"
#include "picking/gui/copytoast.h"
#include "settings/settingsmanager.h"
#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/symbolbutton.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

ShortcutRow::ShortcutRow(ShortcutType type, SettingsManager &settings, DesktopServices &desktop,
                         const ShortcutHints &hints, QWidget *parent)
    : QWidget(parent),
      m_type(type),
      m_settings(settings),
      m_title(new QLabel(ShortcutTypes::title(type), this)),
      m_hints(hints)
{
    m_title->setFont(TextStyles::font(TextStyles::Style::body));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The title-and-control row sits at the top of a vertical column, so the picker, trigger,
    // command and notes stack under the title.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addLayout(row);
    row->addWidget(m_title);

    const QString name = ShortcutTypes::shortcutName(type);
    const QString accessibleTitle = ShortcutTypes::fullTitle(type);
    const int slotNumber = ShortcutTypes::slotNumber(type);
    row->addStretch();
    // A nonzero slot number marks a quick-copy slot; for zero no picker is made and m_format stays
    // null.
    if (slotNumber) {
        // On a line of its own under the title: a format's name may be long.
        m_format = new CopyChoicePicker(settings, CopyChoiceTarget::slot(settings, slotNumber), this);
        m_format->setFont(TextStyles::font(TextStyles::Style::subheadline));
        m_format->setAccessibleName(QStringLiteral("Format of Copy Slot %1").arg(slotNumber));
        column->addWidget(m_format, 0, Qt::AlignLeft);
    }

    // The three cases are checked in order and only one is built. Reported keys win even where the
    // desktop also grabs shortcuts. Otherwise a desktop that does not grab them gets the command.
    // Only the rest get a recorder. The pointers of the other cases stay null, which markDecided
    // and applyTheme test.
    if (m_hints.reportedByDesktop()) {
        // On a line of its own, as the desktop may describe the keys at length.
        m_trigger = new QLabel(this);
        // In line with the title: a padded label indents its text otherwise.
        m_trigger->setIndent(0);
        // The desktop's words, "<Control>p" among them.
        m_trigger->setTextFormat(Qt::PlainText);
        m_trigger->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(m_trigger, 0, Qt::AlignLeft);
        connect(&m_hints, &ShortcutHints::changed, this, &ShortcutRow::refreshTrigger);
        // The text is filled now; the key-cap styling waits until applyTheme has set m_triggerInk.
        refreshTrigger();
    } else if (!desktop.grabsGlobalShortcuts()) {
        m_command = new QLabel(command(), this);
        m_command->setFont(TextStyles::monospaced(11));
        m_command->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_command->setAccessibleName(QStringLiteral("Command for ") + accessibleTitle);
        m_copyCommand = symbolButton(this, QStringLiteral("Copy Command for ") + accessibleTitle, 14);
        m_copyCommand->setFocusPolicy(Qt::TabFocus);
        // command() is built at click time from m_type, so the copied text matches the label.
        connect(m_copyCommand, &QToolButton::clicked, this, [this, &desktop] { copyWithToast(desktop, command()); });
        // On a line of its own: the command is longer than the room beside the title.
        row->addWidget(m_copyCommand);
        column->addWidget(m_command);
    } else {
        m_recorder = new ShortcutRecorder(settings.shortcuts(), name, this);
        m_recorder->setAccessibleName(QStringLiteral("Shortcut for ") + accessibleTitle);
        row->addWidget(m_recorder);
        // The warning label is made only where the desktop supplies a conflicts tracker, and it is
        // kept current on each change notice.
        if (const ShortcutConflicts *conflicts = desktop.shortcutConflicts()) {
            m_conflict = new QLabel(QStringLiteral("In use by another program"), this);
            m_conflict->setFont(TextStyles::font(TextStyles::Style::subheadline));
            m_conflict->setIndent(0);
            m_conflict->setAccessibleName(accessibleTitle + QStringLiteral(": shortcut in use by another program"));
            column->addWidget(m_conflict);
            connect(conflicts, &ShortcutConflicts::changed, this, [this, conflicts] { refreshConflict(*conflicts); });
            // First pass: the label is hidden unless the keys are already held.
            refreshConflict(*conflicts);
        }
    }
    // An empty note from the hints means no note line for this action.
    if (const QString note = m_hints.copyNote(type); !note.isEmpty()) {
        m_copyNote = addNote(column, note);
        m_copyNote->setWordWrap(true);
        m_copyNote->setAccessibleName(accessibleTitle + QStringLiteral(": ") + note);
    }
    // This check comes last so markDecided finds the controls built above, and the reason lands at
    // the bottom of the column.
    if (type == ShortcutType::alwaysOnTop && desktop.decidesWindowStacking())
        markDecided(column, DesktopLimits::stackingReason());
}

QLabel *ShortcutRow::addNote(QVBoxLayout *column, const QString &text)
{
    auto *note = new QLabel(text, this);
    note->setFont(TextStyles::font(TextStyles::Style::subheadline));
    note->setIndent(0);
    column->addWidget(note);
    return note;
}

void ShortcutRow::markDecided(QVBoxLayout *column, const QString &reason)
{
    // Its keys would do nothing here: no command to bind, no keys to record.
    m_decided = addNote(column, reason);
    if (m_command)
        m_command->hide();
    // The casts give both pointers one type for the braced list. Null entries are skipped, so only
    // the control this row actually has is marked.
    for (QWidget *control : {static_cast<QWidget *>(m_copyCommand), static_cast<QWidget *>(m_recorder)}) {
        if (control)
            DesktopDecides::markDecided(control, reason);
    }
}

QString ShortcutRow::command() const
{
    // Uses the same shortcut name as the recorder and the conflict check, so the bound command
    // names the same action.
    return QStringLiteral("tintora --action ") + ShortcutTypes::shortcutName(m_type);
}

void ShortcutRow::refreshTrigger()
{
    // Empty text from the hints means no keys: the label shows "Not set" and a screen reader hears
    // "not set".
    const QString keys = m_hints.text(m_type);
    m_trigger->setText(keys.isEmpty() ? QStringLiteral("Not set") : keys);
    m_trigger->setAccessibleName(
        QStringLiteral("Shortcut for %1: %2")
            .arg(ShortcutTypes::fullTitle(m_type), keys.isEmpty() ? QStringLiteral("not set") : keys));
    // Drawn once the theme's colours are known.
    if (!m_triggerInk.isValid())
        return;
    // Set keys on a key cap; padded alike either way, so the row keeps its
    // height as the desktop reports keys or drops them.
    const bool set = !keys.isEmpty();
    // With keys, the cap is the ink at alpha 0.12 with 6px side padding. Without keys, the
    // background is transparent with 0px sides. The 2px vertical padding is the same either way.
    QColor cap = m_triggerInk;
    cap.setAlphaF(set ? 0.12 : 0);
    m_trigger->setFont(set ? TextStyles::monospaced(11, QFont::Bold)
                           : TextStyles::font(TextStyles::Style::subheadline));
    // The first arg fills %1 and %2 together with the two colour names; the second arg fills the
    // remaining %3 with the side padding.
    applyStyleSheet(m_trigger,
                    QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; padding: 2px %3px; }")
                        .arg(m_triggerInk.name(QColor::HexArgb), cap.name(QColor::HexArgb))
                        .arg(set ? 6 : 0));
}

void ShortcutRow::refreshConflict(const ShortcutConflicts &conflicts)
{
    // Looked up by the same shortcut name the recorder was made with.
    const bool held = conflicts.contains(ShortcutTypes::shortcutName(m_type));
    // Both m_conflict and m_recorder exist here, since this is connected and called only in the
    // recorder branch after both were made.
    m_conflict->setVisible(held);
    // A screen reader hears it with the keys.
    m_recorder->setAccessibleDescription(held ? m_conflict->text() : QString());
}

void ShortcutRow::applyTheme(const ThemeColors &colors)
{
    applyStyleSheet(m_title, textColorRule(colors.text));
    if (m_command)
        applyStyleSheet(m_command, textColorRule(colors.secondaryText));
    if (m_conflict)
        applyStyleSheet(m_conflict, textColorRule(colors.text));
    for (QLabel *note : {m_copyNote, m_decided}) {
        if (note)
            applyStyleSheet(note, textColorRule(colors.secondaryText));
    }
    if (m_copyCommand)
        m_copyCommand->setIcon(Icons::icon(QStringLiteral("copy"), colors.secondaryText, QSize(14, 14)));
    if (m_trigger) {
        // The ink is stored before the call so refreshTrigger passes its early return and draws
        // the key cap.
        m_triggerInk = colors.secondaryText;
        refreshTrigger();
    }
}
