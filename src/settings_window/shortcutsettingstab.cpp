/*
 * Assembles the Shortcuts tab inside a scrolling page: a header with the title and the reset
 * button, a caption, and an optional note on how the desktop handles keys. Below them come a
 * two-column grid of ShortcutRow widgets and the copy formats section. One ShortcutHints object is
 * shared by every row. applyTheme passes colours to the tab's own labels, to each row and to the
 * copy formats section whenever the theme follower reports them.
 */
#include "shortcutsettingstab.h"

#include "copyformatssection.h"
#include "desktop/desktopservices.h"
#include "desktop/shortcuthints.h"
#include "main/separatorrule.h"
#include "platform/shortcuttype.h"
#include "settings/settingsmanager.h"
#include "shortcutrow.h"
#include "style/pagescroll.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themefollower.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

ShortcutSettingsTab::ShortcutSettingsTab(SettingsManager &settings, const ColorPickerLogic &logic,
                                         DesktopServices &desktop, QWidget *parent)
    : QWidget(parent),
      m_settings(settings),
      m_title(new QLabel(QStringLiteral("Shortcuts"), this)),
      m_reset(new QPushButton(QStringLiteral("Reset Shortcuts"), this)),
      m_caption(new QLabel(
          QStringLiteral("Please configure personalized shortcuts to avoid conflicts with other applications."), this)),
      m_copyFormats(new CopyFormatsSection(settings, logic, this))
{
    m_title->setFont(TextStyles::system(11, QFont::Bold));
    m_reset->setFocusPolicy(Qt::TabFocus);
    m_reset->setAutoDefault(false);
    m_caption->setFont(TextStyles::font(TextStyles::Style::caption));
    m_caption->setWordWrap(true);
    // Each call makes a new separator, as a widget can sit in only one layout.
    const auto divider = [this] { return new SeparatorRule(this); };

    auto *header = new QHBoxLayout;
    header->addWidget(m_title);
    header->addStretch();
    header->addWidget(m_reset);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(16);
    column->addLayout(header);
    column->addWidget(m_caption);

    // The hints object is parented to the tab and every row keeps a reference to it, so it lives
    // as long as the rows.
    const auto *hints = new ShortcutHints(settings.shortcuts(), desktop, this);
    // These are the conditions under which every row shows the desktop's keys or a command instead
    // of a recorder. The reset button, which clears all recorded keys, is hidden then.
    if (hints->reportedByDesktop() || !desktop.grabsGlobalShortcuts()) {
        m_note = new QLabel(hints->reportedByDesktop()
                                ? QStringLiteral("Your desktop keeps these shortcuts. Set or change their keys in its"
                                                 " keyboard settings, where Tintora's actions are listed; the keys it"
                                                 " reports are shown under each action.")
                                : QStringLiteral("This desktop does not let applications listen for keys. To use a"
                                                 " shortcut, add it in your desktop's keyboard settings with the"
                                                 " command shown under the action."),
                            this);
        m_note->setFont(TextStyles::font(TextStyles::Style::subheadline));
        m_note->setWordWrap(true);
        m_reset->hide();
        column->addWidget(m_note);
    }
    column->addWidget(divider());

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(20);
    int index = 0;
    for (ShortcutType type : ShortcutTypes::allCases) {
        auto *row = new ShortcutRow(type, settings, desktop, *hints, this);
        auto *cell = new QVBoxLayout;
        cell->setSpacing(8);
        cell->addWidget(row);
        cell->addWidget(divider());
        // The grid fills row by row: index 0 goes to (0,0), 1 to (0,1) and 2 to (1,0), so the
        // actions read left to right, two per line.
        grid->addLayout(cell, index / 2, index % 2);
        // m_rows keeps the allCases order that rows() promises.
        m_rows << row;
        ++index;
    }
    // Equal stretch keeps both columns the same width whatever the titles' lengths.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addWidget(m_copyFormats);
    column->addStretch();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pageScroll(content, this));
    // Without auto-fill, the Window colour that applyTheme sets in the palette would not paint the
    // tab's background.
    setAutoFillBackground(true);

    // Reset covers every shortcut type in one call.
    connect(m_reset, &QPushButton::clicked, this, [this] { m_settings.shortcuts().reset(ShortcutTypes::all()); });
    ThemeFollower::follow(this, settings, [this](const ThemeColors &colors) { applyTheme(colors); });
}

void ShortcutSettingsTab::applyTheme(const ThemeColors &colors)
{
    QPalette own = palette();
    own.setColor(QPalette::Window, colors.mainBackground);
    setPalette(own);
    applyStyleSheet(m_title, textColorRule(colors.text));
    applyStyleSheet(m_caption, textColorRule(colors.secondaryText));
    if (m_note)
        applyStyleSheet(m_note, textColorRule(colors.text));
    for (ShortcutRow *row : std::as_const(m_rows))
        row->applyTheme(colors);
    m_copyFormats->applyTheme(colors);
}
