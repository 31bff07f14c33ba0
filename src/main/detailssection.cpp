#include "detailssection.h"

#include "colordetailrow.h"
#include "desktop/shortcuthints.h"
#include "picking/colorpickerlogic.h"
#include "picking/gui/copytoast.h"
#include "platform/shortcuttype.h"
#include "settings/settingsmanager.h"
#include "style/themefollower.h"

#include <QVBoxLayout>

namespace {

constexpr int slotCount = 4;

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
    for (int slot = 1; slot <= m_rows.size(); ++slot) {
        const CopyChoice choice = m_settings.slotChoice(slot);
        m_rows[slot - 1]->setLabel(choice.label());
        m_rows[slot - 1]->setValue(choice.shownText(color));
    }
}

void DetailsSection::updateShortcuts()
{
    for (int slot = 1; slot <= m_rows.size(); ++slot)
        m_rows[slot - 1]->setShortcut(m_shortcutHints->text(ShortcutTypes::copySlots()[slot - 1]));
}
