/*
 * Draws one permission row: a round badge, a bold title and a wrapping description on a
 * half-transparent rounded card. Only the badge shows state: setGranted stores the flag and, only
 * when it changes, updateBadge redraws the badge with the green check or the Look's missing symbol
 * and colour, and sets its accessible name. applyTheme colours only the two texts.
 */
#include "permissionrow.h"

#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor granted(0x34, 0xC7, 0x59);

} // namespace

PermissionRow::Look PermissionRow::Look::onboarding()
{
    // Onboarding look: an orange exclamation over a 20% wash, 10 pixels of padding and corners of
    // radius 8.
    return {QStringLiteral("exclamation-lg"), QColor(0xFF, 0x95, 0x00), 0.2, 10, 8};
}

PermissionRow::PermissionRow(const QString &title, const QString &description, const Look &look, QWidget *parent)
    : QWidget(parent),
      m_look(look),
      m_badge(new QLabel(this)),
      m_title(new QLabel(title, this)),
      m_description(new QLabel(description, this))
{
    // 32 by 32 together with the 16 pixel border radius in updateBadge makes a circle.
    m_badge->setFixedSize(32, 32);
    m_badge->setAlignment(Qt::AlignCenter);
    QFont titleFont = TextStyles::font(TextStyles::Style::subheadline);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_description->setFont(TextStyles::font(TextStyles::Style::caption));
    // What a desktop needs may take a few lines.
    m_description->setWordWrap(true);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(m_title);
    texts->addWidget(m_description);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(look.padding, look.padding, look.padding, look.padding);
    row->setSpacing(12);
    row->addWidget(m_badge);
    row->addLayout(texts, 1);
    updateBadge();
}

void PermissionRow::setGranted(bool isGranted)
{
    // Skipping an unchanged value avoids rebuilding the stylesheet and the pixmap.
    if (m_granted == isGranted)
        return;
    m_granted = isGranted;
    updateBadge();
}

void PermissionRow::setDescription(const QString &description) { m_description->setText(description); }

QString PermissionRow::title() const { return m_title->text(); }

QString PermissionRow::description() const { return m_description->text(); }

void PermissionRow::applyTheme(const ThemeColors &colors)
{
    m_title->setStyleSheet(textColorRule(colors.text));
    m_description->setStyleSheet(textColorRule(colors.secondaryText));
}

void PermissionRow::updateBadge()
{
    const QColor color = m_granted ? granted : m_look.missingColor;
    QColor wash = color;
    // The wash is the badge colour at low alpha, 0.2 when granted and the Look's missingWash
    // otherwise; HexArgb keeps that alpha in the stylesheet, where plain name() would drop it.
    wash.setAlphaF(m_granted ? 0.2 : m_look.missingWash);
    m_badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 16px;").arg(wash.name(QColor::HexArgb)));
    // The pixmap is made at the widget's device pixel ratio so the 14 pixel icon stays sharp on
    // scaled screens.
    m_badge->setPixmap(Icons::pixmap(m_granted ? QStringLiteral("check-lg") : m_look.missingSymbol, color,
                                     QSize(14, 14), devicePixelRatioF()));
    m_badge->setAccessibleName(m_granted ? QStringLiteral("Ready") : QStringLiteral("Not ready"));
}

void PermissionRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Window);
    fill.setAlphaF(0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), m_look.radius, m_look.radius);
}
