/*
 * Shows a small frameless, always-on-top tool window that lists the keyboard shortcuts.
 * ShortcutHints supplies each action's key text; each time it emits changed, rebuild deletes every
 * row and lays them out again in ShortcutTypes::allCases order, keeping m_rows in step with what
 * is drawn. Actions with no key text are left out.
 */
#include "shortcuthelpview.h"

#include "desktop/shortcuthints.h"
#include "settings/settingsmanager.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/trailinghint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

ShortcutHelpView::ShortcutHelpView(SettingsManager &settings, DesktopServices &desktop, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_shortcutHints(new ShortcutHints(settings.shortcuts(), desktop, this)),
      m_list(new QVBoxLayout)
{
    // With WA_ShowWithoutActivating and WindowDoesNotAcceptFocus the window appears without taking
    // the keyboard, and turning off WA_QuitOnClose means closing it never quits the app.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    setFixedSize(280, 320);
    setWindowTitle(QStringLiteral("Keyboard Shortcuts"));

    auto *title = new QLabel(QStringLiteral("Keyboard Shortcuts"), this);
    title->setFont(TextStyles::font(TextStyles::Style::headline));
    title->setContentsMargins(0, 0, 0, 4);
    auto *content = new QWidget;
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(8);
    content->setLayout(m_list);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    scroll->setFocusPolicy(Qt::NoFocus);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(title);
    column->addWidget(scroll, 1);

    connect(m_shortcutHints, &ShortcutHints::changed, this, &ShortcutHelpView::rebuild);
    rebuild();
}

void ShortcutHelpView::rebuild()
{
    // Taking item 0 until none is left empties the layout, including the stretch added last time;
    // deleting each row widget also deletes its labels, which are its children.
    while (QLayoutItem *item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_rows.clear();
    // One wash for every key chip: the placeholder colour at 10% alpha.
    QColor wash = palette().color(QPalette::PlaceholderText);
    wash.setAlphaF(0.1);
    for (ShortcutType type : ShortcutTypes::allCases) {
        const QString combination = m_shortcutHints->text(type);
        // An empty text means the action has no keys, so it gets no row.
        if (combination.isEmpty())
            continue;
        m_rows.append({ShortcutTypes::title(type), combination});
        auto *row = new QWidget;
        auto *lines = new QVBoxLayout(row);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        auto *line = new QHBoxLayout;
        auto *below = new QHBoxLayout;
        lines->addLayout(line);
        lines->addLayout(below);
        auto *title = new QLabel(ShortcutTypes::title(type), row);
        title->setFont(TextStyles::system(12));
        title->setForegroundRole(QPalette::PlaceholderText);
        auto *keys = new QLabel(row);
        keys->setFont(TextStyles::monospaced(12, QFont::Bold));
        applyStyleSheet(keys,
                        QStringLiteral("QLabel { background: %1; border-radius: 4px; padding: 2px 6px; }")
                            .arg(wash.name(QColor::HexArgb)));
        line->addWidget(title);
        line->addStretch();
        // Long keys go under the title rather than over it.
        (new TrailingHint(row, line, keys, below))->setText(combination);
        m_list->addWidget(row);
    }
    // The stretch keeps the rows packed at the top when they do not fill the scroll area.
    m_list->addStretch();
}
