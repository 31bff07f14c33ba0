#include "colordetailrow.h"

#include "color/copyformat.h"
#include "shortcutdescription.h"
#include "style/fittinglabel.h"
#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/symbolbutton.h"
#include "style/textstyles.h"
#include "style/themecolors.h"
#include "style/trailinghint.h"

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

QFont valueFont() { return TextStyles::monospaced(TextStyles::font(TextStyles::Style::body).pixelSize()); }

// As wide as the widest notation's name, so that every value starts at one edge.
int labelWidth(const QFont &font)
{
    int widest = 0;
    for (CopyFormat format : CopyFormats::all)
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(CopyFormats::rawValue(format)));
    return widest;
}

} // namespace

ColorDetailRow::ColorDetailRow(QWidget *parent)
    : QWidget(parent),
      m_label(new QLabel(this)),
      m_value(new FittingLabel(valueFont(), smallestValue, this)),
      m_copy(symbolButton(this, QString(), copySymbol))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_label->setFont(TextStyles::system(11, QFont::Bold));
    m_label->setFixedWidth(labelWidth(m_label->font()));
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *hint = new QLabel(this);
    hint->setFont(TextStyles::font(TextStyles::Style::smallestCaption));
    hint->setContentsMargins(0, 0, 4, 0);
    m_copy->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; border-radius: 4px; }"
                                         "QToolButton:focus { border: 2px solid palette(highlight); }"));
    m_copy->setFocusPolicy(Qt::TabFocus);

    auto *lines = new QVBoxLayout(this);
    lines->setContentsMargins(12, 12, 12, 12);
    lines->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(m_label);
    row->addWidget(m_value);
    row->addStretch();
    row->addWidget(m_copy);
    lines->addLayout(row);
    // Under the value, where the hint goes when the row has no room for it.
    auto *below = new QHBoxLayout;
    below->addSpacing(m_label->width() + row->spacing());
    lines->addLayout(below);
    m_shortcut = new TrailingHint(this, row, hint, below, Qt::AlignLeft, m_copy);
    // Two lines keep the row about as high as one: the card's padding gives
    // the hint its room.
    connect(m_shortcut, &TrailingHint::movedBelow, this, [lines](bool below) {
        const int padding = below ? 5 : 12;
        lines->setContentsMargins(12, padding, 12, padding);
    });

    connect(m_copy, &QToolButton::clicked, this, [this] { emit copyRequested(copyText()); });
}

void ColorDetailRow::setLabel(const QString &label)
{
    m_label->setText(label);
    m_copy->setToolTip(QStringLiteral("Copy ") + label);
    m_copy->setAccessibleName(QStringLiteral("Copy ") + label);
    updateValueName();
}

void ColorDetailRow::setValue(const QString &value)
{
    m_value->setText(value);
    updateValueName();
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
    updateCopyIcon();
    update();
}

QString ColorDetailRow::label() const { return m_label->text(); }

QString ColorDetailRow::value() const { return m_value->text(); }

QString ColorDetailRow::shortcutHint() const { return m_shortcut->text(); }

bool ColorDetailRow::isHintBelow() const { return m_shortcut->isBelow(); }

QString ColorDetailRow::copyText() const
{
    const QString value = m_value->text();
    return m_label->text() == QLatin1String("HEX") && value.startsWith(u'#') ? value.mid(1) : value;
}

void ColorDetailRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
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
    QColor symbol = m_symbol.isValid() ? m_symbol : palette().color(QPalette::WindowText);
    symbol.setAlphaF(symbol.alphaF() * (m_hovering ? 1.0 : 0.7));
    m_copy->setIcon(Icons::icon(QStringLiteral("copy"), symbol, QSize(copySymbol, copySymbol)));
}
