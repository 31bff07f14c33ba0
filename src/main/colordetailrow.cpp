/*
 * Lays out a detail row as a vertical stack: an optional label line, the row of label, value,
 * stretch and copy button, and a line below for the hint. placeLabel moves the label between the
 * row and the top of the stack as setLabel and setLabelWidth change it. TrailingHint moves the
 * hint below when it lacks room, and both moves end in updatePadding, which shrinks the top and
 * bottom padding whenever a second line appears. applyTheme stores the colours that paintEvent and
 * updateCopyIcon use; until then, both fall back to the palette.
 */
#include "colordetailrow.h"

#include "shortcutdescription.h"
#include "style/fittinglabel.h"
#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/symbolbutton.h"
#include "style/plaintext.h"
#include "style/textstyles.h"
#include "style/themecolors.h"
#include "style/trailinghint.h"
#include "style/wrappinglabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int copySymbol = 14;
// The smallest the value is set at where the row is short of room.
constexpr int smallestValue = 9;
// Card padding: less with a second line, so the row stays about as high.
constexpr int padding = 12;
constexpr int paddingWithTwoLines = 5;

QFont valueFont() { return TextStyles::monospaced(TextStyles::font(TextStyles::Style::body).pixelSize()); }
QFont labelFont() { return TextStyles::system(11, QFont::Bold); }

} // namespace

// The label is measured in the same font it is drawn in, so the comparison in placeLabel matches
// what is shown.
int ColorDetailRow::labelWidth(const QString &label) { return QFontMetrics(labelFont()).horizontalAdvance(label); }

ColorDetailRow::ColorDetailRow(QWidget *parent)
    : QWidget(parent),
      m_lines(new QVBoxLayout(this)),
      m_row(new QHBoxLayout),
      m_belowIndent(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum)),
      m_label(new WrappingLabel(this)),
      m_value(new FittingLabel(valueFont(), smallestValue, this)),
      m_copy(symbolButton(this, QString(), copySymbol))
{
    // As high as its lines need at its width.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_label->setFont(labelFont());
    // The value can be selected with the mouse, so part of it can be copied by hand.
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *hint = new QLabel(this);
    hint->setFont(TextStyles::font(TextStyles::Style::smallestCaption));
    hint->setContentsMargins(0, 0, 4, 0);
    // The button has no frame of its own; a ring in the highlight colour shows only while it has
    // keyboard focus.
    m_copy->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; border-radius: 4px; }"
                                         "QToolButton:focus { border: 2px solid palette(highlight); }"));
    // The button is reached by Tab, but a click does not move focus to it.
    m_copy->setFocusPolicy(Qt::TabFocus);

    m_lines->setContentsMargins(padding, padding, padding, padding);
    m_lines->setSpacing(2);
    m_row->setSpacing(8);
    m_row->addWidget(m_label);
    m_row->addWidget(m_value);
    m_row->addStretch();
    m_row->addWidget(m_copy);
    m_lines->addLayout(m_row);
    // Under the value, where the hint goes when the row has no room for it.
    auto *below = new QHBoxLayout;
    below->addSpacerItem(m_belowIndent);
    m_lines->addLayout(below);
    // The hint starts in the row and moves to the line below when there is no room; movedBelow
    // re-runs updatePadding.
    m_shortcut = new TrailingHint(this, m_row, hint, below, Qt::AlignLeft, m_copy);
    connect(m_shortcut, &TrailingHint::movedBelow, this, &ColorDetailRow::updatePadding);
    // This first placement keeps the empty label in the row: its width 0 is not greater than the
    // column width 0, so it stays beside the value at a fixed width of 0.
    setLabelWidth(0);

    // The copy text is read at click time, so a later setCopyText is what gets copied.
    connect(m_copy, &QToolButton::clicked, this, [this] { emit copyRequested(copyText()); });
}

void ColorDetailRow::setLabel(const QString &label)
{
    m_label->setText(label);
    // The tool tip and the name follow the label, for example "Copy HEX".
    m_copy->setToolTip(plainToolTip(QStringLiteral("Copy ") + label));
    m_copy->setAccessibleName(QStringLiteral("Copy ") + label);
    // A new label may no longer fit the column, so its place is checked again before the value's
    // name is rebuilt.
    placeLabel();
    updateValueName();
}

void ColorDetailRow::setValue(const QString &value)
{
    m_value->setText(value);
    updateValueName();
}

void ColorDetailRow::setCopyText(const QString &text) { m_copyText = text; }

void ColorDetailRow::setLabelWidth(int width)
{
    m_labelWidth = width;
    placeLabel();
}

// The label counts as above whenever it is not in the row layout.
bool ColorDetailRow::isLabelAbove() const { return m_row->indexOf(m_label) < 0; }

int ColorDetailRow::extraHeight() const
{
    // Before the first layout the width is 0, and heightForWidth would mean nothing.
    if (width() <= 0)
        return 0;
    // One line is the taller of the value and the button. With heightForWidth 60, padding 12 and a
    // line of 20, the row is 60 - 44 = 16 taller.
    const int oneLine = std::max(m_value->sizeHint().height(), m_copy->sizeHint().height());
    return std::max(0, heightForWidth(width()) - (2 * padding + oneLine));
}

void ColorDetailRow::placeLabel()
{
    // With a column of 40 and a label 55 wide, the label goes above.
    const bool above = labelWidth(m_label->text()) > m_labelWidth;
    if (above && !isLabelAbove()) {
        m_row->removeWidget(m_label);
        // Index 0 puts the label over the row. Its width limits are cleared so it can span the
        // card and wrap.
        m_lines->insertWidget(0, m_label);
        m_label->setMinimumWidth(0);
        m_label->setMaximumWidth(QWIDGETSIZE_MAX);
    } else if (!above && isLabelAbove()) {
        m_lines->removeWidget(m_label);
        // Back at the start of the row, in front of the value.
        m_row->insertWidget(0, m_label);
    }
    // The fixed width keeps values aligned across rows, since the section gives every row the same
    // width.
    if (!above)
        m_label->setFixedWidth(m_labelWidth);
    // The hint under the value starts where the value does.
    m_belowIndent->changeSize(above ? 0 : m_labelWidth + m_row->spacing(), 0, QSizePolicy::Fixed,
                              QSizePolicy::Minimum);
    // The layout is invalidated so the spacer's new width takes effect.
    m_lines->invalidate();
    updatePadding();
}

void ColorDetailRow::updatePadding()
{
    // A second line, either the label above or the hint below, cuts top and bottom padding from 12
    // to 5; the sides stay at 12.
    const int edge = isLabelAbove() || m_shortcut->isBelow() ? paddingWithTwoLines : padding;
    m_lines->setContentsMargins(padding, edge, padding, edge);
}

void ColorDetailRow::updateValueName()
{
    // Heard as it reads: the notation, then the colour in it.
    m_value->setAccessibleName(m_label->text() + u' ' + m_value->text());
}

void ColorDetailRow::setShortcut(const QString &shortcut)
{
    m_shortcut->setText(shortcut);
    m_copy->setAccessibleDescription(shortcutDescription(shortcut));
}

void ColorDetailRow::applyTheme(const ThemeColors &colors)
{
    m_fill = colors.sectionBackground;
    m_border = colors.border;
    m_borderWidth = colors.borderWidth;
    m_symbol = colors.secondaryText;
    const QString secondary = textColorRule(colors.secondaryText);
    m_label->setStyleSheet(secondary);
    m_shortcut->label()->setStyleSheet(secondary);
    m_value->setStyleSheet(textColorRule(colors.text));
    // The icon is drawn in m_symbol, so it must be rebuilt when the theme changes.
    updateCopyIcon();
    update();
}

QString ColorDetailRow::label() const { return m_label->text(); }

QString ColorDetailRow::value() const { return m_value->text(); }

QString ColorDetailRow::shortcutHint() const { return m_shortcut->text(); }

bool ColorDetailRow::isHintBelow() const { return m_shortcut->isBelow(); }

void ColorDetailRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the border width so the whole stroke stays inside the widget.
    const qreal inset = m_borderWidth / 2;
    painter.setPen(QPen(m_border.isValid() ? m_border : palette().color(QPalette::Mid), m_borderWidth));
    painter.setBrush(m_fill.isValid() ? m_fill : palette().color(QPalette::Base));
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 10, 10);
}

void ColorDetailRow::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovering = true;
    updateCopyIcon();
}

void ColorDetailRow::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovering = false;
    updateCopyIcon();
}

void ColorDetailRow::updateCopyIcon()
{
    // The icon shows at 70% of the symbol's alpha until hovered; an opaque symbol drops to 0.7,
    // and a translucent one is scaled the same way.
    QColor symbol = m_symbol.isValid() ? m_symbol : palette().color(QPalette::WindowText);
    symbol.setAlphaF(symbol.alphaF() * (m_hovering ? 1.0 : 0.7));
    m_copy->setIcon(Icons::icon(QStringLiteral("copy"), symbol, QSize(copySymbol, copySymbol)));
}
