#include "shortcutrow.h"

#include "picking/gui/copytoast.h"
#include "platform/desktop/shortcutrecorder.h"
#include "settings/settingsmanager.h"
#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/symbolbutton.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

ShortcutRow::ShortcutRow(ShortcutType type, SettingsManager &settings, DesktopServices &desktop, bool desktopBindsKeys,
                         QWidget *parent)
    : QWidget(parent), m_type(type), m_settings(settings), m_title(new QLabel(ShortcutTypes::title(type), this))
{
    m_title->setFont(TextStyles::font(TextStyles::Style::body));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addLayout(row);
    row->addWidget(m_title);

    const QString name = ShortcutTypes::shortcutName(type);
    const QString accessibleTitle = slotNumber() ? QStringLiteral("Copy Slot %1").arg(slotNumber())
                                                 : ShortcutTypes::title(type);
    if (slotNumber()) {
        m_format = new QComboBox(this);
        m_format->setFont(TextStyles::font(TextStyles::Style::subheadline));
        m_format->setFixedWidth(80);
        m_format->setFocusPolicy(Qt::TabFocus);
        m_format->setAccessibleName(QStringLiteral("Format of Copy Slot %1").arg(slotNumber()));
        for (CopyFormat format : CopyFormats::all)
            m_format->addItem(CopyFormats::rawValue(format), int(format));
        connect(m_format, &QComboBox::activated, this, [this](int index) {
            m_settings.saveSlotFormat(slotNumber(), CopyFormat(m_format->itemData(index).toInt()));
        });
        for (auto changed : {&SettingsManager::slot1FormatChanged, &SettingsManager::slot2FormatChanged,
                             &SettingsManager::slot3FormatChanged, &SettingsManager::slot4FormatChanged})
            connect(&m_settings, changed, this, &ShortcutRow::refreshFormat);
        refreshFormat();
        row->addWidget(m_format);
    }
    row->addStretch();

    if (desktopBindsKeys) {
        m_command = new QLabel(command(), this);
        m_command->setFont(TextStyles::monospaced(11));
        m_command->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_command->setAccessibleName(QStringLiteral("Command for ") + accessibleTitle);
        m_copyCommand = symbolButton(this, QStringLiteral("Copy Command for ") + accessibleTitle, 14);
        m_copyCommand->setFocusPolicy(Qt::TabFocus);
        connect(m_copyCommand, &QToolButton::clicked, this, [this, &desktop] { copyWithToast(desktop, command()); });
        // On a line of its own: the command is longer than the room beside the title.
        row->addWidget(m_copyCommand);
        column->addWidget(m_command);
    } else {
        m_recorder = new ShortcutRecorder(settings.shortcuts(), name, this);
        m_recorder->setAccessibleName(QStringLiteral("Shortcut for ") + accessibleTitle);
        row->addWidget(m_recorder);
    }
}

QString ShortcutRow::command() const
{
    return QStringLiteral("tintora --action ") + ShortcutTypes::shortcutName(m_type);
}

int ShortcutRow::slotNumber() const
{
    switch (m_type) {
    case ShortcutType::slot1: return 1;
    case ShortcutType::slot2: return 2;
    case ShortcutType::slot3: return 3;
    case ShortcutType::slot4: return 4;
    default: return 0;
    }
}

void ShortcutRow::refreshFormat()
{
    m_format->setCurrentIndex(m_format->findData(int(m_settings.slotFormat(slotNumber()))));
}

void ShortcutRow::applyTheme(const ThemeColors &colors)
{
    applyStyleSheet(m_title, textColorRule(colors.text));
    if (m_command)
        applyStyleSheet(m_command, textColorRule(colors.secondaryText));
    if (m_copyCommand)
        m_copyCommand->setIcon(Icons::icon(QStringLiteral("copy"), colors.secondaryText, QSize(14, 14)));
}
