/*
 * Shows the history as a row of swatches in a bare, fixed-height scroll area without scroll bars.
 * Every historyChanged deletes all swatches and builds them again from the history. The border
 * that applyTheme stores is applied to the swatches present and to any made later, and a click on
 * a swatch whose text parses as hex sets the foreground.
 */
#include "historystrip.h"

#include "historyswatch.h"
#include "picking/colorpickerlogic.h"
#include "picking/historymanager.h"
#include "style/themecolors.h"

#include <QHBoxLayout>

HistoryStrip::HistoryStrip(HistoryManager &history, ColorPickerLogic &logic, QWidget *parent)
    : QScrollArea(parent), m_history(history), m_logic(logic), m_row(new QHBoxLayout)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(36);
    viewport()->setAutoFillBackground(false);

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    content->setLayout(m_row);
    m_row->setContentsMargins(0, 4, 0, 4);
    m_row->setSpacing(10);
    // The stretch stays last because swatches are inserted in front of it by position, so the
    // swatches pack to the left in history order.
    m_row->addStretch();
    setWidget(content);

    connect(&m_history, &HistoryManager::historyChanged, this, &HistoryStrip::rebuild);
    rebuild();
}

void HistoryStrip::applyTheme(const ThemeColors &colors)
{
    m_border = colors.border;
    m_borderWidth = colors.borderWidth;
    for (HistorySwatch *swatch : std::as_const(m_swatches))
        swatch->setBorder(m_border, m_borderWidth);
}

void HistoryStrip::rebuild()
{
    // Deleting the swatches also takes them out of the layout, leaving only the stretch before the
    // row is filled again.
    qDeleteAll(m_swatches);
    m_swatches.clear();
    int position = 0;
    for (const ColorHistoryItem &item : m_history.history()) {
        auto *swatch = new HistorySwatch(item);
        // An invalid m_border means applyTheme has not run yet, so the swatch keeps its own
        // default gray, one-point border.
        if (m_border.isValid())
            swatch->setBorder(m_border, m_borderWidth);
        // A text that is not strictly hex draws black and ignores clicks.
        connect(swatch, &HistorySwatch::picked, this, [this](const QString &hex) {
            if (const auto color = ColorValue::fromHex(hex))
                m_logic.updateForegroundColor(*color, true);
        });
        m_row->insertWidget(position++, swatch);
        m_swatches << swatch;
    }
}
