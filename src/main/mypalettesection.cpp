/*
 * Builds the My Palette panel: a header row with the Library button above a row of five slots, all
 * drawn on a rounded tint of the text colour. Slot signals are sent outward: copies go through the
 * copy toast, a click on an empty slot becomes inputRequested with that slot's position, and
 * stores or clears are written to the settings. The settings' myPaletteChanged signal then drives
 * updateSlots, so a slot changes face only after the settings report the new palette. Shortcut
 * hints and the theme are handled the same way: each is applied once here and again on every
 * change.
 */
#include "mypalettesection.h"

#include "desktop/shortcuthints.h"
#include "emptyslotbutton.h"
#include "paletteslot.h"
#include "picking/gui/copytoast.h"
#include "platform/shortcuttype.h"
#include "settings/settingsmanager.h"
#include "style/readableink.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themefollower.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Also fixes how many stored entries are shown: stored entries past the fifth are ignored, and
// positions the stored list does not reach show as empty.
constexpr int slotCount = 5;
// The panel's place inside the section: the window's side margins and room below.
constexpr QMargins panelMargins{16, 0, 16, 12};
// How much of the text colour tints the panel.
constexpr qreal panelTint = 0.1;

} // namespace

MyPaletteSection::MyPaletteSection(SettingsManager &settings, DesktopServices &desktop, QWidget *parent)
    : QWidget(parent),
      m_settings(settings),
      m_desktop(desktop),
      m_shortcutHints(new ShortcutHints(settings.shortcuts(), desktop, this)),
      m_header(new QLabel(QStringLiteral("My Palette"), this)),
      m_library(new QPushButton(QStringLiteral("Library"), this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_header->setFont(TextStyles::font(TextStyles::Style::smallestCaption));
    m_library->setFont(TextStyles::system(9, QFont::Bold));
    m_library->setToolTip(QStringLiteral("Open Palette Library"));
    m_library->setAccessibleName(QStringLiteral("Open Palette Library"));
    m_library->setCursor(Qt::PointingHandCursor);
    m_library->setFocusPolicy(Qt::TabFocus);
    connect(m_library, &QPushButton::clicked, this, &MyPaletteSection::libraryRequested);

    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    header->setContentsMargins(0, 0, 0, 2);
    header->addWidget(m_header);
    header->addStretch();
    header->addWidget(m_library);

    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    for (int position = 0; position < slotCount; ++position) {
        auto *slot = new PaletteSlot(position, this);
        connect(slot, &PaletteSlot::copyRequested, this,
                [this](const QString &digits) { copyWithToast(m_desktop, digits); });
        connect(slot, &PaletteSlot::inputRequested, this, [this, position] { emit inputRequested(position); });
        // Each lambda captures its own position by value, so every slot stores to its own index. A
        // clear (none) reaches the settings unchanged as none for that position.
        connect(slot, &PaletteSlot::storeRequested, this,
                [this, position](const std::optional<QString> &hex) { m_settings.saveMyPaletteColor(position, hex); });
        row->addWidget(slot);
        m_slots << slot;
    }

    auto *column = new QVBoxLayout(this);
    // Puts the content 24 further in than the panel's side margins and 8 inside the panel's top
    // and bottom, so the header and slots sit inside the painted panel. For example, the left
    // inset is 16 + 24 = 40 and the bottom inset is 12 + 8 = 20.
    column->setContentsMargins(panelMargins.left() + 24, 8, panelMargins.right() + 24, panelMargins.bottom() + 8);
    column->setSpacing(2);
    column->addLayout(header);
    column->addLayout(row);

    connect(&m_settings, &SettingsManager::myPaletteChanged, this, &MyPaletteSection::updateSlots);
    connect(m_shortcutHints, &ShortcutHints::changed, this, &MyPaletteSection::updateShortcuts);
    // Both run once here so the slots show the stored palette and the current shortcuts before any
    // change signal arrives.
    updateSlots();
    updateShortcuts();
    ThemeFollower::follow(this, m_settings, [this](const ThemeColors &colors) {
        // On the panel's tint of the text colour.
        QColor tint = colors.text;
        tint.setAlphaF(panelTint);
        // The header colour is checked against what the panel actually shows, which is the 0.1
        // text tint laid over the main background, not the plain background.
        m_header->setStyleSheet(textColorRule(
            readableInk(colors.secondaryText, compositedOver(tint, colors.mainBackground), textContrast)));
        QColor dimmed = colors.accent;
        dimmed.setAlphaF(0.4);
        // The three-argument arg fills %1 with the accent and %2 with onAccent in one call, and %3
        // with the accent at 0.4 alpha in #AARRGGBB form for the disabled state. The focus border
        // reuses %2.
        applyStyleSheet(m_library,
                        QStringLiteral("QPushButton { color: %2; background: %1; border: none;"
                                       " border-radius: 4px; padding: 1px 6px; }"
                                       "QPushButton:disabled { background: %3; }"
                                       "QPushButton:focus { border: 1px solid %2; }")
                            .arg(colors.accent.name(), colors.onAccent.name(), dimmed.name(QColor::HexArgb)));
        // The plus symbols on empty slots follow the secondary text colour on each theme change.
        for (PaletteSlot *slot : std::as_const(m_slots))
            slot->emptyButton()->setSymbolColor(colors.secondaryText);
    });
}

void MyPaletteSection::paintEvent(QPaintEvent *)
{
    // The panel: the text colour at a tenth, rounded.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The panel colour comes from the widget palette's WindowText, not from the theme callback, so
    // it follows whatever palette the widget carries when it paints.
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(panelTint);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // For example, a section 340 wide gets a panel 308 wide, 16 in from each side, running from
    // the top edge to 12 above the bottom, with corners of radius 12.
    painter.drawRoundedRect(QRectF(rect().marginsRemoved(panelMargins)), 12, 12);
}

void MyPaletteSection::updateSlots()
{
    const QList<MyPaletteColor> palette = m_settings.myPalette();
    // A position past the end of the stored list gets none, so a shorter list leaves the remaining
    // slots empty.
    for (int position = 0; position < m_slots.size(); ++position)
        m_slots[position]->setHex(position < palette.size() ? palette[position].hex : std::nullopt);
}

void MyPaletteSection::updateShortcuts()
{
    // Shortcut names are matched to slots by index. The loop stops at the shorter of the two
    // lists, so a slot with no name keeps its previous shortcut text.
    const QStringList names = ShortcutTypes::myPalettes();
    for (int position = 0; position < m_slots.size() && position < names.size(); ++position)
        m_slots[position]->setShortcut(m_shortcutHints->text(names[position]));
}
