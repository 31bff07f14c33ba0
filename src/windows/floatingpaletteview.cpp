/*
 * Builds the floating palette's content and keeps it in step with the picker logic and the
 * settings through signal connections. The content is two colour halves, a divider, five slots,
 * and the shortcut and lock buttons. Every copy goes through copyWithToast with the hex stripped
 * of its leading hash. The shortcut list is a separate top-level window, created on demand and
 * deleted whenever it is closed or this view hides.
 */
#include "floatingpaletteview.h"

#include "floatingcolorhalf.h"
#include "floatingpaletteslot.h"
#include "picking/colorpickerlogic.h"
#include "picking/gui/copytoast.h"
#include "settings/settingsmanager.h"
#include "shortcuthelpview.h"
#include "style/icons.h"
#include "style/symbolbutton.h"
#include "style/themecolors.h"
#include "style/themefollower.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int slotCount = 5;
constexpr int barSymbol = 14;

QString circleSheet()
{
    return QStringLiteral("QToolButton { background: rgba(255, 255, 255, 26); border: none; border-radius: 13px;"
                          " padding: 6px; }"
                          "QToolButton:pressed { background: rgba(255, 255, 255, 60); }");
}

} // namespace

FloatingPaletteView::FloatingPaletteView(ColorPickerLogic &logic, SettingsManager &settings, DesktopServices &desktop,
                                         QWidget *parent)
    : QWidget(parent),
      m_logic(logic),
      m_settings(settings),
      m_desktop(desktop),
      m_foreground(new FloatingColorHalf(QStringLiteral("Foreground"), this)),
      m_background(new FloatingColorHalf(QStringLiteral("Background"), this)),
      m_shortcuts(symbolButton(this, QStringLiteral("Keyboard Shortcuts"), barSymbol)),
      m_lock(symbolButton(this, QStringLiteral("Lock Position"), barSymbol))
{
    setMinimumSize(minimumWidth, minimumHeight);
    m_shortcuts->setStyleSheet(circleSheet());
    m_lock->setStyleSheet(circleSheet());

    auto *colors = new QHBoxLayout;
    colors->setContentsMargins(0, 0, 0, 0);
    colors->setSpacing(0);
    colors->addWidget(m_foreground);
    colors->addWidget(m_background);

    auto *divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: rgba(128, 128, 128, 77);"));

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 8);
    bar->setSpacing(12);
    for (int position = 0; position < slotCount; ++position) {
        auto *slot = new FloatingPaletteSlot(position, this);
        // The lambda checks isFilled at click time, so clicking an empty slot copies nothing.
        connect(slot, &FloatingPaletteSlot::clicked, this, [this, slot] {
            if (slot->isFilled())
                copy(*slot->hex());
        });
        bar->addWidget(slot);
        m_slots << slot;
    }
    bar->addStretch();
    bar->addWidget(m_shortcuts);
    bar->addWidget(m_lock);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(colors);
    column->addWidget(divider);
    column->addLayout(bar, 1);

    connect(m_foreground, &FloatingColorHalf::clicked, this, [this] { copy(m_logic.foregroundHex()); });
    connect(m_background, &FloatingColorHalf::clicked, this, [this] { copy(m_logic.backgroundHex()); });
    // The toggle asks whether the list is currently open, so a list that was hidden some other way
    // counts as closed and the next click shows it again.
    connect(m_shortcuts, &QToolButton::clicked, this, [this] { setShortcutListShown(!shortcutList()); });
    connect(m_lock, &QToolButton::clicked, this, [this] {
        // The new state is the inverse of the stored setting, not of the button. It is written
        // back and then emitted, and the controller uses it to decide whether dragging moves the
        // panel.
        const bool locked = !m_settings.isFloatingPaletteLocked();
        m_settings.setIsFloatingPaletteLocked(locked);
        emit lockToggled(locked);
    });
    // Any of the six signals refreshes both halves, because updateColors rewrites every value of
    // each half.
    for (auto changed : {&ColorPickerLogic::foregroundColorChanged, &ColorPickerLogic::backgroundColorChanged,
                         &ColorPickerLogic::foregroundHexChanged, &ColorPickerLogic::backgroundHexChanged,
                         &ColorPickerLogic::foregroundColorNameChanged, &ColorPickerLogic::backgroundColorNameChanged})
        connect(&m_logic, changed, this, &FloatingPaletteView::updateColors);
    connect(&m_settings, &SettingsManager::myPaletteChanged, this, &FloatingPaletteView::updateSlots);
    connect(&m_settings, &SettingsManager::isFloatingPaletteLockedChanged, this, &FloatingPaletteView::updateLock);
    updateColors();
    updateSlots();
    // Both bar icons take their colours from the palette and the theme, so they are rebuilt here
    // whenever the followed theme changes.
    ThemeFollower::follow(this, m_settings, [this](const ThemeColors &) {
        m_shortcuts->setIcon(Icons::icon(QStringLiteral("keyboard"), palette().color(QPalette::PlaceholderText),
                                         QSize(barSymbol, barSymbol)));
        updateLock();
        update();
    });
}

// The list has no parent, so it would outlive this view. QPointer makes this delete a no-op if the
// list is already gone.
FloatingPaletteView::~FloatingPaletteView() { delete m_list; }

ShortcutHelpView *FloatingPaletteView::shortcutList() const
{
    return m_list && m_list->isVisible() ? m_list.data() : nullptr;
}

void FloatingPaletteView::setShortcutListShown(bool shown)
{
    if (!shown) {
        // Closing deletes the list rather than hiding it. QPointer then reads null, so the next
        // show builds a fresh list.
        delete m_list;
        return;
    }
    if (!m_list)
        m_list = new ShortcutHelpView(m_settings, m_desktop);
    // Above the palette when there is room, else below it.
    const QRect panel = window()->frameGeometry();
    const QPoint anchor = m_shortcuts->mapToGlobal(QPoint(m_shortcuts->width() / 2, 0));
    // Example: an anchor at x 500 and a list 200 wide give x 400, which centres the list on the
    // button. The y value puts the list's bottom 6 pixels above the panel frame's top. If that y
    // is negative, the list goes 6 pixels below the frame's bottom instead.
    QPoint at(anchor.x() - m_list->width() / 2, panel.top() - m_list->height() - 6);
    if (at.y() < 0)
        at.setY(panel.bottom() + 6);
    m_list->move(at);
    m_list->show();
}

void FloatingPaletteView::paintEvent(QPaintEvent *)
{
    // The panel's material: the window colour, a touch translucent where the
    // desktop composites, with a hairline of white at 0.15.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor material = palette().color(QPalette::Window);
    // The fill is made slightly translucent only when the window has a translucent background;
    // otherwise it stays opaque.
    if (window()->testAttribute(Qt::WA_TranslucentBackground))
        material.setAlphaF(0.94);
    painter.setPen(QPen(QColor(255, 255, 255, 38), 1));
    painter.setBrush(material);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    // The bar under the colours: black at 0.2 over the material.
    const QRect bar(0, m_foreground->height() + 1, width(), height() - m_foreground->height() - 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 51));
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 16, 16);
    painter.setClipPath(clip);
    painter.drawRect(bar);
}

void FloatingPaletteView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    setShortcutListShown(false);
}

void FloatingPaletteView::copy(const QString &hex) { copyWithToast(m_desktop, hexText(hex, LeadingHash::without)); }

void FloatingPaletteView::updateColors()
{
    m_foreground->setColor(m_logic.foregroundColor(), m_logic.foregroundHex(), m_logic.foregroundColorName());
    m_background->setColor(m_logic.backgroundColor(), m_logic.backgroundHex(), m_logic.backgroundColorName());
}

void FloatingPaletteView::updateSlots()
{
    const QList<MyPaletteColor> palette = m_settings.myPalette();
    for (int position = 0; position < m_slots.size(); ++position)
        m_slots[position]->setHex(position < palette.size() ? palette[position].hex : std::nullopt);
}

void FloatingPaletteView::updateLock()
{
    const bool locked = m_settings.isFloatingPaletteLocked();
    const ThemeColors colors = ThemeColors::of(m_settings.appTheme());
    // A locked panel shows a filled lock in the accent ink, an unlocked one an open lock in the
    // placeholder colour. The tooltip and accessible name name the action a click would take.
    m_lock->setIcon(Icons::icon(locked ? QStringLiteral("lock-fill") : QStringLiteral("unlock"),
                                locked ? colors.accentInk : palette().color(QPalette::PlaceholderText),
                                QSize(barSymbol, barSymbol)));
    const QString help = locked ? QStringLiteral("Unlock Position") : QStringLiteral("Lock Position");
    m_lock->setToolTip(help);
    m_lock->setAccessibleName(help);
}
