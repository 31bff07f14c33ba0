#include "detailssection.h"

#include "colordetailrow.h"
#include "desktop/shortcuthints.h"
#include "picking/colorpickerlogic.h"
#include "picking/gui/copytoast.h"
#include "platform/shortcuttype.h"
#include "settings/settingsmanager.h"
#include "style/themefollower.h"

#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int slotCount = 4;
// The widest the label column gets: a wider name goes above its value, so
// that the values keep their room.
constexpr int widestLabelColumn = 96;

} // namespace

DetailsSection::DetailsSection(SettingsManager &settings, const ColorPickerLogic &logic, DesktopServices &desktop,
                               QWidget *parent)
    : QWidget(parent),
      m_settings(settings),
      m_logic(logic),
      m_shortcutHints(new ShortcutHints(settings.shortcuts(), desktop, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    for (int slot = 1; slot <= slotCount; ++slot) {
        auto *row = new ColorDetailRow(this);
        connect(row, &ColorDetailRow::copyRequested, this,
                [&desktop](const QString &text) { copyWithToast(desktop, text); });
        column->addWidget(row);
        m_rows << row;
    }

    connect(&m_logic, &ColorPickerLogic::foregroundColorChanged, this, &DetailsSection::updateRows);
    for (auto changed : {&SettingsManager::slot1FormatChanged, &SettingsManager::slot2FormatChanged,
                         &SettingsManager::slot3FormatChanged, &SettingsManager::slot4FormatChanged,
                         &SettingsManager::copyTemplatesChanged})
        connect(&m_settings, changed, this, &DetailsSection::updateRows);
    connect(m_shortcutHints, &ShortcutHints::changed, this, &DetailsSection::updateShortcuts);
    updateRows();
    updateShortcuts();
    ThemeFollower::follow(this, m_settings, [this](const ThemeColors &colors) {
        for (ColorDetailRow *row : std::as_const(m_rows))
            row->applyTheme(colors);
    });
}

void DetailsSection::updateRows()
{
    const ColorValue color = m_logic.foregroundColor();
    // As wide as the widest notation's name or label shown that fits, so
    // that every value beside its label starts at one edge.
    int column = 0;
    for (CopyFormat notation : CopyFormats::all)
        column = std::max(column, ColorDetailRow::labelWidth(CopyFormats::rawValue(notation)));
    for (int slot = 1; slot <= m_rows.size(); ++slot) {
        const int width = ColorDetailRow::labelWidth(m_settings.slotChoice(slot).label());
        if (width <= widestLabelColumn)
            column = std::max(column, width);
    }
    for (int slot = 1; slot <= m_rows.size(); ++slot) {
        const CopyChoice choice = m_settings.slotChoice(slot);
        ColorDetailRow *row = m_rows[slot - 1];
        row->setLabelWidth(column);
        row->setLabel(choice.label());
        row->setValue(choice.shownText(color));
        row->setCopyText(choice.copiedText(color));
    }
    updateExtraHeight();
}

int DetailsSection::extraHeight() const { return m_extraHeight; }

QSize DetailsSection::sizeHint() const
{
    // As high as the rows need at the width they have, labels on more lines included.
    QSize hint = QWidget::sizeHint();
    if (width() > 0)
        hint.setHeight(layout()->totalHeightForWidth(width()));
    return hint;
}

void DetailsSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateExtraHeight();
}

void DetailsSection::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateExtraHeight();
}

void DetailsSection::updateExtraHeight()
{
    // Only at the width the window gives it: before it is laid out, the rows
    // are narrower than they will be.
    int extra = 0;
    for (const ColorDetailRow *row : std::as_const(m_rows))
        extra += isVisible() ? row->extraHeight() : 0;
    updateGeometry();
    if (extra == m_extraHeight)
        return;
    m_extraHeight = extra;
    emit extraHeightChanged();
}

void DetailsSection::updateShortcuts()
{
    for (int slot = 1; slot <= m_rows.size(); ++slot)
        m_rows[slot - 1]->setShortcut(m_shortcutHints->text(ShortcutTypes::copySlots()[slot - 1]));
}
