#include "compliancepill.h"

#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "verdictcolors.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>

CompliancePill::CompliancePill(const QString &level, QWidget *parent)
    : QWidget(parent), m_symbol(new QLabel(this)), m_level(new QLabel(level, this))
{
    setObjectName(QStringLiteral("compliancePill"));
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setGraphicsEffect(new QGraphicsOpacityEffect(this));
    m_level->setFont(TextStyles::system(11, QFont::Bold));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    row->addWidget(m_symbol);
    row->addWidget(m_level);
    apply();
}

QString CompliancePill::level() const { return m_level->text(); }

qreal CompliancePill::opacity() const { return static_cast<QGraphicsOpacityEffect *>(graphicsEffect())->opacity(); }

void CompliancePill::setPass(bool pass)
{
    if (m_pass == pass)
        return;
    m_pass = pass;
    apply();
}

void CompliancePill::apply()
{
    QColor color = m_pass ? VerdictColors::pass : VerdictColors::fail;
    QColor wash = color;
    wash.setAlphaF(0.2);
    applyStyleSheet(this,
                    QStringLiteral("#compliancePill { background: %1; border-radius: 9px; }"
                                   "QLabel { color: %2; background: transparent; }")
                        .arg(wash.name(QColor::HexArgb), color.name()));
    m_symbol->setPixmap(Icons::pixmap(m_pass ? QStringLiteral("check-circle-fill") : QStringLiteral("x-circle-fill"),
                                      color, QSize(10, 10), devicePixelRatioF()));
    static_cast<QGraphicsOpacityEffect *>(graphicsEffect())->setOpacity(m_pass ? 1.0 : 0.4);
    const QString verdict = m_pass ? QStringLiteral("passes") : QStringLiteral("fails");
    setToolTip(m_level->text() + u' ' + verdict);
    setAccessibleName(m_level->text() + u' ' + verdict);
}
