/*
 * Builds the tray panel as one column: the two colour cards with the swap button floating over
 * their seam, the contrast section, the copy rows, the palette rows and the bottom bar. It listens
 * to ColorPickerLogic and SettingsManager and refreshes only the part a signal concerns. Colour
 * signals run updateColors, format and template signals run updateCopyTitles, and palette changes
 * run rebuildPaletteRows. The last two both end in updateShortcutHints, which also runs when the
 * hints themselves change. Clicks go back out as logic operations, clipboard writes through
 * DesktopServices, or forwarded signals. The constructor runs each refresh once at its end so the
 * panel opens filled.
 */
#include "trayview.h"

#include "colorcard.h"
#include "contrastrow.h"
#include "desktop/desktopservices.h"
#include "desktop/shortcuthints.h"
#include "menurow.h"
#include "paletterow.h"
#include "picking/colorpickerlogic.h"
#include "platform/shortcuttype.h"
#include "separatorrule.h"
#include "settings/settingsmanager.h"
#include "style/textstyles.h"
#include "style/themefollower.h"
#include "swapbutton.h"
#include "traybottombar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// A caption in the placeholder colour, inset ten points on each side, with the gaps above and
// below given by the caller.
QLabel *sectionHeader(const QString &text, int above, int below)
{
    auto *label = new QLabel(text);
    label->setFont(TextStyles::font(TextStyles::Style::caption));
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setContentsMargins(10, above, 10, below);
    return label;
}

// A row button inset by four points on each side, as the rows are laid out.
QWidget *inset(QWidget *row)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(row);
    return box;
}

} // namespace

// The cards and the swap button take m_cardRow as parent, and the contrast row takes
// m_contrastSection. Members initialise in their order in the header, not the order of this list,
// so those two containers must stay declared before their children there. m_paletteLayout starts
// without a parent and is owned once the column adds it.
TrayView::TrayView(SettingsManager &settings, ColorPickerLogic &logic, DesktopServices &desktop, QWidget *parent)
    : QWidget(parent),
      m_settings(settings),
      m_logic(logic),
      m_desktop(desktop),
      m_shortcutHints(new ShortcutHints(settings.shortcuts(), desktop, this)),
      m_cardRow(new QWidget(this)),
      m_foregroundCard(new ColorCard(QStringLiteral("Foreground"), m_cardRow)),
      m_backgroundCard(new ColorCard(QStringLiteral("Background"), m_cardRow)),
      m_swap(new SwapButton(10, 5, m_cardRow)),
      m_contrastSection(new QWidget(this)),
      m_contrast(new ContrastRow(settings, m_contrastSection)),
      m_paletteLayout(new QVBoxLayout),
      m_bottomBar(new TrayBottomBar(settings, desktop, this))
{
    setFixedWidth(panelWidth);
    setAutoFillBackground(true);

    auto *cards = new QHBoxLayout(m_cardRow);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(0);
    // Two equal halves whatever they hold, so an open hex field never widens
    // its card under the swap button; as high as the taller one needs.
    for (ColorCard *card : {m_foregroundCard, m_backgroundCard}) {
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
        cards->addWidget(card, 1);
    }
    // Nothing of a card's own lies under the swap button over the seam.
    const int seamClearance = m_swap->sizeHint().width() / 2 + 4;
    m_foregroundCard->setClearance(Qt::RightEdge, seamClearance);
    m_backgroundCard->setClearance(Qt::LeftEdge, seamClearance);

    auto *contrast = new QVBoxLayout(m_contrastSection);
    contrast->setContentsMargins(0, 8, 0, 0);
    contrast->setSpacing(2);
    contrast->addWidget(m_contrast);
    contrast->addSpacing(8);
    contrast->addWidget(new SeparatorRule);

    auto *copy = new QVBoxLayout;
    copy->setSpacing(2);
    copy->setContentsMargins(0, 0, 0, 6);
    copy->addWidget(sectionHeader(QStringLiteral("Copy Actions"), 8, 4));
    // Four slot rows start untitled; updateCopyTitles names them. Slots 1 to 4 sit at indices 0 to
    // 3, ahead of the two copy-all rows, and the title and hint loops index them as slot - 1.
    for (int slot = 1; slot <= 4; ++slot) {
        auto *row = new MenuRow(QString());
        // The slot is captured by value, so each row copies its own slot.
        connect(row, &MenuRow::clicked, this, [this, slot] { copySlot(slot); });
        m_copyRows << row;
    }
    auto *copyText = new MenuRow(QStringLiteral("Copy all as text"));
    connect(copyText, &MenuRow::clicked, this, [this] { m_desktop.setClipboardText(m_logic.generateCopyAllText()); });
    auto *copyJson = new MenuRow(QStringLiteral("Copy all as json"));
    connect(copyJson, &MenuRow::clicked, this, [this] { m_desktop.setClipboardText(m_logic.generateCopyAllJson()); });
    m_copyRows << copyText << copyJson;
    for (MenuRow *row : std::as_const(m_copyRows))
        copy->addWidget(inset(row));

    // The header stays at the top of this layout; rebuildPaletteRows only appends rows under it.
    m_paletteLayout->setSpacing(2);
    m_paletteLayout->setContentsMargins(0, 0, 0, 6);
    m_paletteLayout->addWidget(sectionHeader(QStringLiteral("My Palette"), 4, 2));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_cardRow);
    column->addWidget(new SeparatorRule);
    column->addWidget(new SeparatorRule);
    column->addWidget(m_contrastSection);
    column->addLayout(copy);
    column->addWidget(new SeparatorRule);
    column->addLayout(m_paletteLayout);
    column->addWidget(new SeparatorRule);
    column->addWidget(new SeparatorRule);
    column->addWidget(m_bottomBar);

    connect(m_foregroundCard, &ColorCard::saved, this,
            [this](const QString &text) { m_logic.setCustomHex(text, true); });
    connect(m_backgroundCard, &ColorCard::saved, this,
            [this](const QString &text) { m_logic.setCustomHex(text, false); });
    // Opening either hex field is forwarded as keyboardWanted, so the panel's owner can hand it
    // the keyboard.
    for (ColorCard *card : {m_foregroundCard, m_backgroundCard})
        connect(card, &ColorCard::editingStarted, this, &TrayView::keyboardWanted);
    connect(m_swap, &SwapButton::clicked, this, [this] { m_logic.swapColors(); });
    connect(m_bottomBar, &TrayBottomBar::showWindowRequested, this, &TrayView::showWindowRequested);
    connect(m_bottomBar, &TrayBottomBar::settingsRequested, this, &TrayView::settingsRequested);
    connect(m_bottomBar, &TrayBottomBar::quitRequested, this, &TrayView::quitRequested);
    connect(m_contrast, &ContrastRow::colorVisionRequested, this, &TrayView::colorVisionRequested);
    // With the panel as parent, Ctrl+O acts only while the panel's window is active.
    auto *showShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    connect(showShortcut, &QShortcut::activated, this, &TrayView::showWindowRequested);

    // One colour change can emit several of these, one for each field that changed, so
    // updateColors may run more than once for it. Each run reads every value afresh, so the last
    // one leaves all of them in step.
    for (auto signal : {&ColorPickerLogic::foregroundColorChanged, &ColorPickerLogic::backgroundColorChanged,
                        &ColorPickerLogic::foregroundHexChanged, &ColorPickerLogic::backgroundHexChanged,
                        &ColorPickerLogic::foregroundColorNameChanged, &ColorPickerLogic::backgroundColorNameChanged})
        connect(&m_logic, signal, this, &TrayView::updateColors);
    for (auto signal : {&SettingsManager::slot1FormatChanged, &SettingsManager::slot2FormatChanged,
                        &SettingsManager::slot3FormatChanged, &SettingsManager::slot4FormatChanged,
                        &SettingsManager::copyTemplatesChanged})
        connect(&m_settings, signal, this, &TrayView::updateCopyTitles);
    connect(&m_settings, &SettingsManager::myPaletteChanged, this, &TrayView::rebuildPaletteRows);
    connect(&m_settings, &SettingsManager::showContrastCheckerChanged, this,
            [this] { m_contrastSection->setVisible(m_settings.showContrastChecker()); });
    connect(m_shortcutHints, &ShortcutHints::changed, this, &TrayView::updateShortcutHints);

    // The first fill, before any signal arrives: visibility, colours, copy titles with their
    // hints, and palette rows with theirs.
    m_contrastSection->setVisible(m_settings.showContrastChecker());
    updateColors();
    updateCopyTitles();
    rebuildPaletteRows();
    ThemeFollower::follow(this, m_settings, [this](const ThemeColors &colors) { applyTheme(colors); });
}

// Pushes both colours, their hex texts and names to the cards, and the pair to the contrast row.
void TrayView::updateColors()
{
    const ColorValue foreground = m_logic.foregroundColor();
    const ColorValue background = m_logic.backgroundColor();
    m_foregroundCard->setColor(foreground);
    m_foregroundCard->setHex(m_logic.foregroundHex());
    m_foregroundCard->setName(m_logic.foregroundColorName());
    m_backgroundCard->setColor(background);
    m_backgroundCard->setHex(m_logic.backgroundHex());
    m_backgroundCard->setName(m_logic.backgroundColorName());
    m_contrast->setColors(foreground, background);
    // Dark arrows when either card is light enough to carry them.
    const bool dark = foreground.isLight() || background.isLight();
    // For example, a white foreground on a black background is light on one side, so the arrows
    // are black.
    m_swap->setSymbolColor(dark ? QColor(Qt::black) : QColor(Qt::white));
}

// A slot whose choice is labelled "HEX" gets the title "Copy HEX". The hints are refreshed after
// the titles.
void TrayView::updateCopyTitles()
{
    for (int slot = 1; slot <= 4; ++slot)
        m_copyRows[slot - 1]->setTitle(QStringLiteral("Copy ") + m_settings.slotChoice(slot).label());
    updateShortcutHints();
}

// Palette row i takes the i-th palette shortcut name. With five rows and three names, rows 3 and 4
// get an empty hint.
void TrayView::updateShortcutHints()
{
    m_foregroundCard->setShortcut(m_shortcutHints->text(ShortcutType::foregroundColor));
    m_backgroundCard->setShortcut(m_shortcutHints->text(ShortcutType::backgroundColor));
    for (int slot = 1; slot <= 4; ++slot)
        m_copyRows[slot - 1]->setShortcut(m_shortcutHints->text(ShortcutTypes::copySlots()[slot - 1]));
    const QStringList paletteNames = ShortcutTypes::myPalettes();
    for (int i = 0; i < m_paletteRows.size(); ++i)
        m_paletteRows[i]->setShortcut(i < paletteNames.size() ? m_shortcutHints->text(paletteNames[i]) : QString());
}

// Rebuilds every row from the stored palette, so removed, reordered and new items all show after
// one call.
void TrayView::rebuildPaletteRows()
{
    // Each row sits in its inset box; the box goes with it.
    for (PaletteRow *row : std::as_const(m_paletteRows))
        delete row->parentWidget();
    // Deleting a box deletes its row with it and takes the box out of the layout; the list is
    // emptied so it holds no deleted rows.
    m_paletteRows.clear();
    // New rows take their accent from the theme now, since applyTheme only reaches rows that
    // already exist.
    const ThemeColors colors = ThemeColors::of(m_settings.appTheme());
    for (const MyPaletteColor &item : m_settings.myPalette()) {
        auto *row = new PaletteRow;
        row->setItem(item);
        row->setAccentColors(colors.accent, colors.onAccent);
        // The item is read when the row is clicked. An item without a hex copies nothing.
        connect(row, &PaletteRow::clicked, this, [this, row] {
            if (const auto hex = row->item().hex)
                m_desktop.setClipboardText(*hex);
        });
        m_paletteRows << row;
        m_paletteLayout->addWidget(inset(row));
    }
    updateShortcutHints();
}

// index is the 1-based slot, as the copy rows pass it.
void TrayView::copySlot(int index)
{
    // Read at the moment of the click: the format and the foreground now.
    m_desktop.setClipboardText(m_settings.slotChoice(index).copiedText(m_logic.foregroundColor()));
}

// Copy rows are made once and recoloured here; palette rows made later are coloured in
// rebuildPaletteRows.
void TrayView::applyTheme(const ThemeColors &colors)
{
    for (MenuRow *row : std::as_const(m_copyRows))
        row->setAccentColors(colors.accent, colors.onAccent);
    for (PaletteRow *row : std::as_const(m_paletteRows))
        row->setAccentColors(colors.accent, colors.onAccent);
}

void TrayView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // An edit lives as long as the panel is open: it reopens showing the
    // colours, not a field the keyboard no longer reaches.
    m_foregroundCard->cancelEditing();
    m_backgroundCard->cancelEditing();
}

// The width is fixed, so the height is whatever the layout needs at 250 points, counting rows that
// wrap onto a second line.
QSize TrayView::sizeHint() const { return {panelWidth, layout()->totalHeightForWidth(panelWidth)}; }

void TrayView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The swap button floats over the seam between the two cards.
    m_swap->move((m_cardRow->width() - m_swap->width()) / 2, (m_cardRow->height() - m_swap->height()) / 2);
    // Kept above the cards, which it overlaps.
    m_swap->raise();
}
