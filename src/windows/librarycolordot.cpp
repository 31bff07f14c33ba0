/*
 * Draws one library colour as a 24-pixel disc inside a 28-pixel button, and wraps that button and
 * its hex label into a widget that accepts drops. LibraryColorDotView owns the disc, the label and
 * a popup editor that is made on the first click. Text saved in the editor and text dropped on the
 * view both leave as changeRequested with the view's fixed position. The view never changes its
 * own colour. A stored text that does not parse still shows and drags as mid grey.
 */
#include "librarycolordot.h"

#include "hexeditorpopup.h"
#include "main/paletteslot.h"
#include "style/elidedlabel.h"
#include "style/focusring.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr qreal discSize = 24;

// The colour the disc shows: the stored text when it parses, grey when it
// does not, nothing for an empty position.
std::optional<ColorValue> shownColor(const std::optional<QString> &hex)
{
    if (!hex || hex->isEmpty())
        return std::nullopt;
    // Text that ColorValue::fromHex rejects paints as opaque mid grey, so a filled position never
    // looks empty.
    return ColorValue::fromHex(*hex).value_or(ColorValue{0.5, 0.5, 0.5, 1});
}

} // namespace

LibraryColorDot::LibraryColorDot(QWidget *parent) : DragButton(parent) { setFixedSize(sizeHint()); }

void LibraryColorDot::setHex(const std::optional<QString> &hex)
{
    m_hex = hex;
    setAccessibleName(hex && !hex->isEmpty() ? QStringLiteral("Color ") + hexText(*hex, LeadingHash::with)
                                             : QStringLiteral("Empty Color"));
    setToolTip(QStringLiteral("Edit Color"));
    update();
}

// An empty position drags as the same grey, while dragText gives an empty string for it.
ColorValue LibraryColorDot::dragColor() const { return shownColor(m_hex).value_or(ColorValue{0.5, 0.5, 0.5, 1}); }

void LibraryColorDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centres the disc: in the 28-pixel button it spans 2 to 26 on both axes.
    const QRectF disc((width() - discSize) / 2, (height() - discSize) / 2, discSize, discSize);
    QColor primary = palette().color(QPalette::WindowText);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 84));
    // A faint dark ring, one pixel wider than the disc on each side, drawn under everything else.
    painter.drawEllipse(disc.adjusted(-1, -1, 1, 1));
    if (const auto color = shownColor(m_hex)) {
        painter.setBrush(toQColor(*color));
    } else {
        // An empty disc is filled with the window colour first, then covered with 10% grey by the
        // drawEllipse below.
        QColor empty = Qt::gray;
        empty.setAlphaF(0.1);
        painter.setBrush(palette().color(QPalette::Window));
        painter.drawEllipse(disc);
        painter.setBrush(empty);
    }
    primary.setAlphaF(0.1);
    painter.setPen(QPen(primary, 1));
    // This single call both fills the disc with the brush chosen above and strokes the outline at
    // 10% of the text colour.
    painter.drawEllipse(disc);
    // The radius is half the width, 14, so the focus ring circles the whole button.
    paintFocusRing(painter, *this, QRectF(rect()), width() / 2.0);
}

LibraryColorDotView::LibraryColorDotView(int position, const std::optional<QString> &hex, QWidget *parent)
    : QWidget(parent),
      m_position(position),
      m_hex(hex),
      m_dot(new LibraryColorDot(this)),
      m_label(new ElidedLabel(QString(), this))
{
    setAcceptDrops(true);
    m_dot->setHex(hex);
    m_label->setFont(TextStyles::monospaced(8, QFont::Medium));
    m_label->setAlignment(Qt::AlignHCenter);
    // As wide as a hex text: any other dropped text ends in "…" under its
    // disc instead of pushing the colours after it aside.
    setFixedWidth(qMax(m_dot->sizeHint().width(), m_label->fontMetrics().horizontalAdvance(QStringLiteral("#DDDDDD"))));
    const bool filled = hex && !hex->isEmpty();
    // The label always shows one leading '#': "FF8800" becomes "#FF8800", and "#FF8800" stays as
    // it is.
    m_label->setFullText(filled ? (hex->startsWith(u'#') ? *hex : u'#' + *hex) : QString());
    m_label->setVisible(filled);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_dot, 0, Qt::AlignHCenter);
    column->addWidget(m_label, 0, Qt::AlignHCenter);
    column->addStretch();
    connect(m_dot, &LibraryColorDot::clicked, this, &LibraryColorDotView::openEditor);
}

void LibraryColorDotView::openEditor()
{
    if (!m_editor) {
        m_editor = new HexEditorPopup(this);
        connect(m_editor, &HexEditorPopup::saved, this,
                [this](const QString &hex) { emit changeRequested(m_position, hex); });
    }
    // The editor is kept and reused. It opens with the text this view was built with, because
    // m_hex is set only in the constructor.
    m_editor->open(m_hex.value_or(QString()), m_dot);
}

void LibraryColorDotView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void LibraryColorDotView::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
    // Any text is accepted. What is passed on is whatever PaletteSlot::droppedHex makes of the
    // dropped text.
    emit changeRequested(m_position, PaletteSlot::droppedHex(event->mimeData()->text()));
}
