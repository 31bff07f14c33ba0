/*
 * Switches one palette slot between a colour chip and an empty-slot button held in a stacked
 * layout, according to the text passed to setHex. The slot does not store anything itself. A right
 * release or Delete/Backspace on a filled slot, and any text drop, emit storeRequested, and the
 * face changes only when setHex is called again.
 */
#include "paletteslot.h"

#include "colorchipview.h"
#include "emptyslotbutton.h"

#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStackedLayout>

PaletteSlot::PaletteSlot(int position, QWidget *parent)
    : QWidget(parent), m_position(position), m_chip(new ColorChipView), m_empty(new EmptySlotButton)
{
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_chip);
    stack->addWidget(m_empty);

    const QString place = QStringLiteral("My Palette slot %1").arg(position + 1);
    m_chip->setAccessibleName(place);
    m_empty->setAccessibleName(QStringLiteral("Add color to ") + place);
    m_empty->setToolTip(QStringLiteral("Add Color to Palette"));
    connect(m_chip, &ColorChipView::clicked, this, [this] { emit copyRequested(m_chip->hexDigits()); });
    connect(m_empty, &EmptySlotButton::clicked, this, &PaletteSlot::inputRequested);
    // Starting empty means the stack and the accessible names show the empty face until the owner
    // supplies a colour.
    setHex(std::nullopt);
}

void PaletteSlot::setHex(const std::optional<QString> &hex)
{
    // An empty string is treated the same as none.
    const bool filled = hex && !hex->isEmpty();
    auto *stack = static_cast<QStackedLayout *>(layout());
    // Keep the keyboard on the slot as it changes face.
    const bool hadFocus = stack->currentWidget()->hasFocus();
    stack->setCurrentWidget(filled ? static_cast<QWidget *>(m_chip) : m_empty);
    if (hadFocus)
        stack->currentWidget()->setFocus();
    if (!filled)
        return;
    // A text that is not strictly hex shows as mid grey.
    m_chip->setColor(ColorValue::fromHex(*hex).value_or(ColorValue{0.5, 0.5, 0.5, 1}));
    m_chip->setDragText(hexText(*hex, LeadingHash::without));
    // The name uses position + 1, so position 0 is read out as slot 1.
    m_chip->setAccessibleName(QStringLiteral("My Palette slot %1: %2").arg(m_position + 1).arg(m_chip->hexDigits()));
}

void PaletteSlot::setShortcut(const QString &shortcut) { m_chip->setShortcut(shortcut); }

// The filled state is read from the stack's current face, so it reflects the last setHex call.
bool PaletteSlot::isFilled() const { return static_cast<QStackedLayout *>(layout())->currentWidget() == m_chip; }

// For example, a drop of " #ff8800 " is stored as "ff8800".
QString PaletteSlot::droppedHex(const QString &text) { return hexText(text.trimmed(), LeadingHash::without); }

void PaletteSlot::mousePressEvent(QMouseEvent *event)
{
    // The chip leaves other buttons to its slot; a right press is taken here
    // so that its release comes here too.
    event->setAccepted(event->button() == Qt::RightButton);
}

void PaletteSlot::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a filled slot clears on a right release. On an empty slot nothing is emitted.
    if (event->button() == Qt::RightButton && isFilled())
        emit storeRequested(std::nullopt);
}

void PaletteSlot::keyPressEvent(QKeyEvent *event)
{
    if (isFilled() && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        emit storeRequested(std::nullopt);
        return;
    }
    QWidget::keyPressEvent(event);
}

void PaletteSlot::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags that carry text are accepted. Any other drag is left ignored, so no drop follows.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void PaletteSlot::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    // The dropped text is stored without a hex check. When it comes back through setHex, text that
    // does not parse shows as grey.
    event->acceptProposedAction();
    emit storeRequested(droppedHex(event->mimeData()->text()));
}
