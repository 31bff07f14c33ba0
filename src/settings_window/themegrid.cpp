/*
 * Lays out one preview button per theme in a grid and gives the grid keyboard movement through an
 * event filter on each button. setSelected checks the chosen button and leaves it as the only one
 * Tab can reach. The arrow, Home and End keys then move focus between the buttons.
 */
#include "themegrid.h"

#include "themepreviewbutton.h"

#include <QGridLayout>
#include <QKeyEvent>

namespace {

constexpr int minimumColumnWidth = 55;
constexpr int spacing = 12;
// The widest row the General tab has room for.
constexpr int availableWidth = 700;

} // namespace

ThemeGrid::ThemeGrid(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Theme"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setHorizontalSpacing(spacing);
    grid->setVerticalSpacing(spacing);
    // With 700 of room and 55-pixel columns 12 apart, (700 + 12) / (55 + 12) = 712 / 67 = 10
    // columns. qMax keeps at least one.
    m_columns = qMax(1, (availableWidth + spacing) / (minimumColumnWidth + spacing));
    int index = 0;
    for (AppTheme theme : AppThemes::allCases) {
        auto *button = new ThemePreviewButton(theme, this);
        button->installEventFilter(this);
        connect(button, &ThemePreviewButton::clicked, this, [this, theme] { emit themeChosen(theme); });
        grid->addWidget(button, index / m_columns, index % m_columns);
        m_buttons << button;
        ++index;
    }
    for (int column = 0; column < m_columns; ++column)
        grid->setColumnStretch(column, 1);
}

void ThemeGrid::setSelected(AppTheme theme)
{
    for (ThemePreviewButton *button : std::as_const(m_buttons)) {
        const bool chosen = button->theme() == theme;
        button->setSelected(chosen);
        // Until setSelected runs, every button keeps the Tab focus its constructor gave it.
        button->setFocusPolicy(chosen ? Qt::TabFocus : Qt::NoFocus);
    }
}

bool ThemeGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int at = m_buttons.indexOf(static_cast<ThemePreviewButton *>(watched));
    int to = at;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Left: to = at - 1; break;
    case Qt::Key_Right: to = at + 1; break;
    case Qt::Key_Up: to = at - m_columns; break;
    case Qt::Key_Down: to = at + m_columns; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = int(m_buttons.size()) - 1; break;
    default: return QWidget::eventFilter(watched, event);
    }
    // A move past either end is dropped but the key is still consumed, so Left on the first button
    // does nothing. With 10 columns, Down from index 3 goes to index 13 only if that many themes
    // exist.
    if (at >= 0 && to >= 0 && to < m_buttons.size())
        m_buttons[to]->setFocus(Qt::OtherFocusReason);
    return true;
}
