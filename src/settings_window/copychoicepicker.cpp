/*
 * A combo box that shows and sets one target's copy choice. CopyChoiceTarget bundles three
 * closures over the SettingsManager and the signal to follow: the picker reads through current,
 * writes through chooseNotation or chooseFormat, reruns showCurrent when that signal fires and
 * rebuild when the list of formats changes. Notation entries carry their CopyFormat under
 * notationRole, format entries their id under formatRole, and choose goes by which one an entry
 * has. rebuild and showCurrent block the box's own signals, so filling it or showing the stored
 * choice never writes anything back.
 */
#include "copychoicepicker.h"

#include "settings/settingsmanager.h"

#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace {

// The separator has data under neither role.
constexpr int notationRole = Qt::UserRole;
constexpr int formatRole = Qt::UserRole + 1;
// The widest the box gets, so that it stays inside its column of the tab: a
// name of forty letters in words fits; one of forty wide letters without a
// space ends in "…" there, its whole name in the tool tip and the list.
constexpr int widestBox = 300;

} // namespace

CopyChoiceTarget CopyChoiceTarget::slot(SettingsManager &settings, int slot)
{
    // One signal per slot, read at slot − 1.
    static constexpr void (SettingsManager::*changes[])() = {
        &SettingsManager::slot1FormatChanged, &SettingsManager::slot2FormatChanged,
        &SettingsManager::slot3FormatChanged, &SettingsManager::slot4FormatChanged};
    // Only the signal's index is clamped: slot 0 follows slot1FormatChanged, slot 7
    // slot4FormatChanged, while the getter and savers get the slot as given.
    return {[&settings, slot] { return settings.slotChoice(slot); },
            [&settings, slot](CopyFormat notation) { settings.saveSlotFormat(slot, notation); },
            [&settings, slot](const QString &id) { settings.saveSlotTemplate(slot, id); },
            changes[std::clamp(slot, 1, 4) - 1]};
}

CopyChoiceTarget CopyChoiceTarget::foregroundBox(SettingsManager &settings)
{
    return {[&settings] { return settings.foregroundColorChoice(); },
            [&settings](CopyFormat notation) { settings.saveForegroundColorFormat(notation); },
            [&settings](const QString &id) { settings.saveForegroundColorTemplate(id); },
            &SettingsManager::foregroundColorFormatChanged};
}

CopyChoiceTarget CopyChoiceTarget::backgroundBox(SettingsManager &settings)
{
    return {[&settings] { return settings.backgroundColorChoice(); },
            [&settings](CopyFormat notation) { settings.saveBackgroundColorFormat(notation); },
            [&settings](const QString &id) { settings.saveBackgroundColorTemplate(id); },
            &SettingsManager::backgroundColorFormatChanged};
}

CopyChoicePicker::CopyChoicePicker(SettingsManager &settings, CopyChoiceTarget target, QWidget *parent)
    : QComboBox(parent), m_settings(settings), m_target(std::move(target))
{
    setFocusPolicy(Qt::TabFocus);
    // Maximum lets the layout shrink the box but never stretch it past sizeHint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    rebuild();
    // activated comes only from the user's pick, never from setCurrentIndex, so showing a choice
    // does not save it again.
    connect(this, &QComboBox::activated, this, &CopyChoicePicker::choose);
    // sizeHint follows the current text, so each change of entry asks the layout again.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { updateGeometry(); });
    connect(&m_settings, m_target.changed, this, &CopyChoicePicker::showCurrent);
    connect(&m_settings, &SettingsManager::copyTemplatesChanged, this, &CopyChoicePicker::rebuild);
}

QString CopyChoicePicker::formatId(int index) const { return itemData(index, formatRole).toString(); }

void CopyChoicePicker::rebuild()
{
    // Blocks currentIndexChanged while the list is emptied and refilled; showCurrent then sets the
    // index and the geometry itself.
    const QSignalBlocker quiet(this);
    clear();
    for (CopyFormat notation : CopyFormats::all) {
        addItem(CopyFormats::rawValue(notation));
        setItemData(count() - 1, int(notation), notationRole);
    }
    insertSeparator(count());
    // Presets come before one's own formats; each format's template is its entry's tool tip.
    for (const QList<CopyTemplate> &formats : {CopyTemplates::presets(), m_settings.copyTemplates()}) {
        for (const CopyTemplate &format : formats) {
            addItem(format.name);
            setItemData(count() - 1, format.id, formatRole);
            setItemData(count() - 1, format.text, Qt::ToolTipRole);
        }
    }
    // The list shows every name whole, however narrow the box is.
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
    // The widest name plus four scroll bar widths, room for the scroll bar and the list's frame
    // and margins.
    view()->setMinimumWidth(widest + 4 * style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    showCurrent();
}

void CopyChoicePicker::showCurrent()
{
    const CopyChoice choice = m_target.current();
    // A choice with a format is found by id, else by notation; an id that is in neither list gives
    // -1, and the box then shows no entry.
    const int index = choice.format ? findData(choice.format->id, formatRole) : findData(int(choice.notation), notationRole);
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
    setAccessibleDescription(QStringLiteral("Copies ") + choice.label());
    setToolTip(choice.label());
    updateGeometry();
}

void CopyChoicePicker::choose(int index)
{
    // Empty for notations and for the separator; the separator has no notation either, so picking
    // it saves nothing.
    const QString id = formatId(index);
    if (!id.isEmpty())
        m_target.chooseFormat(id);
    else if (const QVariant notation = itemData(index, notationRole); notation.isValid())
        m_target.chooseNotation(CopyFormat(notation.toInt()));
}

QSize CopyChoicePicker::sizeHint() const
{
    // As wide as the choice shown, not the widest entry.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Only the shown text is measured; the style adds the arrow and the frame around it.
    const QSize text(fontMetrics().horizontalAdvance(currentText()), fontMetrics().height());
    QSize size = style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
    // Never lower than the plain combo box would be.
    size.setHeight(std::max(size.height(), QComboBox::sizeHint().height()));
    size.setWidth(std::min(size.width(), widestBox));
    return size;
}

// Layouts may not squeeze it below the width of its text, up to widestBox.
QSize CopyChoicePicker::minimumSizeHint() const { return sizeHint(); }
