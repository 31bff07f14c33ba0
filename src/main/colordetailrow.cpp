#include "colordetailrow.h"

#include "shortcutdescription.h"
#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/symbolbutton.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr int copySymbol = 14;

} // namespace

ColorDetailRow::ColorDetailRow(QWidget *parent)
    : QWidget(parent),
      m_label(new QLabel(this)),
      m_value(new QLabel(this)),
      m_shortcut(new QLabel(this)),
      m_copy(symbolButton(this, QString(), copySymbol))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_label->setFont(TextStyles::system(11, QFont::Bold));
    m_label->setFixedWidth(35);
    m_value->setFont(TextStyles::monospaced(TextStyles::font(TextStyles::Style::body).pixelSize()));
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_shortcut->setFont(TextStyles::font(TextStyles::Style::smallestCaption));
    m_shortcut->setContentsMargins(0, 0, 4, 0);
    m_shortcut->hide();
    m_copy->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; border-radius: 4px; }"
                                         "QToolButton:focus { border: 2px solid palette(highlight); }"));
    m_copy->setFocusPolicy(Qt::TabFocus);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    row->addWidget(m_label);
    row->addWidget(m_value);
    row->addStretch();
    row->addWidget(m_shortcut);
    row->addWidget(m_copy);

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
    m_shortcut->setVisible(!shortcut.isEmpty());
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
    m_shortcut->setStyleSheet(secondary);
    m_value->setStyleSheet(textColorRule(colors.text));
    updateCopyIcon();
    update();
}

QString ColorDetailRow::label() const { return m_label->text(); }

QString ColorDetailRow::value() const { return m_value->text(); }

QString ColorDetailRow::shortcutHint() const { return m_shortcut->isHidden() ? QString() : m_shortcut->text(); }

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
