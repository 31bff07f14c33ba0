/*
 * Lays out one tile: a 28-pixel symbol label beside a bold title and a word-wrapped description.
 * paintEvent draws the tile's rounded background from the palette. The symbol has no pixmap and
 * the labels keep their default colours until applyTheme is called.
 */
#include "featurecell.h"

#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

FeatureCell::FeatureCell(const QString &icon, const QString &title, const QString &description, QWidget *parent)
    : QWidget(parent),
      m_icon(icon),
      m_symbol(new QLabel(this)),
      m_title(new QLabel(title, this)),
      m_description(new QLabel(description, this))
{
    m_symbol->setFixedSize(28, 28);
    m_symbol->setAlignment(Qt::AlignCenter);
    QFont titleFont = TextStyles::font(TextStyles::Style::subheadline);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_description->setFont(TextStyles::font(TextStyles::Style::smallestCaption));
    m_description->setWordWrap(true);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(m_title);
    texts->addWidget(m_description);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    // AlignTop keeps the symbol level with the title when the description wraps onto several
    // lines.
    row->addWidget(m_symbol, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
}

QString FeatureCell::title() const { return m_title->text(); }

void FeatureCell::applyTheme(const ThemeColors &colors)
{
    QColor wash = colors.accent;
    wash.setAlphaF(0.1);
    // A 14px radius is half the 28-pixel fixed size, which makes the backdrop a circle. The accent
    // is written as #AARRGGBB so the stylesheet keeps its 0.1 alpha.
    m_symbol->setStyleSheet(QStringLiteral("background: %1; border-radius: 14px;").arg(wash.name(QColor::HexArgb)));
    m_symbol->setPixmap(Icons::pixmap(m_icon, colors.text, QSize(15, 15), devicePixelRatioF()));
    m_title->setStyleSheet(textColorRule(colors.text));
    m_description->setStyleSheet(textColorRule(colors.secondaryText));
    update();
}

void FeatureCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Base);
    fill.setAlphaF(0.5);
    QColor edge = palette().color(QPalette::WindowText);
    edge.setAlphaF(0.05);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    // The rect is inset by half a pixel so the 1-pixel antialiased edge sits fully inside the
    // widget instead of being cut at its border.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}
