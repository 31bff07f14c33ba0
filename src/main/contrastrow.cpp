/*
 * Lays out a header with the title, the eye button and the ratio, then the ApcaLine, then two
 * badge groups for normal and large text. setColors computes the ratio once and feeds it to the
 * label, the four badges and the ratio's colour, and gives the APCA line both colours. passes
 * reads the verdicts back from the badges. A palette change re-tints the ratio and the eye symbol,
 * because both are derived from the palette.
 */
#include "contrastrow.h"

#include "apcaline.h"
#include "color/contrast.h"
#include "compliancebadge.h"
#include "eyebutton.h"
#include "style/readableink.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "verdictcolors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a row with the group's label beside AA stacked over AAA. The label is created without a
// parent and is reparented once the returned layout is installed under the widget. Each call site
// passes its own label width, 55 for "Normal" and 45 for "Large".
QLayout *group(const QString &title, int labelWidth, ComplianceBadge *aa, ComplianceBadge *aaa)
{
    auto *label = new QLabel(title);
    label->setFont(TextStyles::system(13, QFont::Bold));
    label->setFixedWidth(labelWidth);
    aa->setGroup(title);
    aaa->setGroup(title);
    auto *badges = new QVBoxLayout;
    badges->setSpacing(4);
    badges->addWidget(aa);
    badges->addWidget(aaa);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(label);
    row->addLayout(badges);
    return row;
}

} // namespace

ContrastRow::ContrastRow(const SettingsManager &settings, QWidget *parent)
    : QWidget(parent),
      m_ratioLabel(new QLabel(this)),
      m_colorVision(eyeButton(this)),
      m_apca(new ApcaLine(settings, 13, this)),
      m_normalAA(new ComplianceBadge(QStringLiteral("AA"), this)),
      m_normalAAA(new ComplianceBadge(QStringLiteral("AAA"), this)),
      m_largeAA(new ComplianceBadge(QStringLiteral("AA"), this)),
      m_largeAAA(new ComplianceBadge(QStringLiteral("AAA"), this))
{
    auto *title = new QLabel(QStringLiteral("Contrast Ratio"), this);
    title->setFont(TextStyles::system(13, QFont::Bold));
    title->setForegroundRole(QPalette::PlaceholderText);
    m_ratioLabel->setFont(TextStyles::monospaced(15, QFont::Bold));

    // A click on the eye button is passed on as colorVisionRequested.
    connect(m_colorVision, &QToolButton::clicked, this, &ContrastRow::colorVisionRequested);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 4, 12, 0);
    header->setSpacing(4);
    header->addWidget(title);
    header->addWidget(m_colorVision);
    header->addStretch();
    header->addWidget(m_ratioLabel);

    auto *apca = new QHBoxLayout;
    apca->setContentsMargins(12, 0, 12, 0);
    apca->addWidget(m_apca);

    auto *groups = new QHBoxLayout;
    groups->setContentsMargins(12, 0, 12, 4);
    groups->setSpacing(30);
    groups->addLayout(group(QStringLiteral("Normal"), 55, m_normalAA, m_normalAAA));
    groups->addLayout(group(QStringLiteral("Large"), 45, m_largeAA, m_largeAAA));
    groups->addStretch();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *ratios = new QVBoxLayout;
    ratios->setSpacing(4);
    ratios->addLayout(header);
    ratios->addLayout(apca);
    column->addLayout(ratios);
    column->addLayout(groups);
    // White on black gives the ratio and badges real values before the first outside call. The eye
    // symbol then gets its first tint.
    setColors(ColorValue::white(), ColorValue::black());
    applySymbolColor();
}

void ContrastRow::setColors(const ColorValue &foreground, const ColorValue &background)
{
    // The ratio is kept in m_ratio so applyRatioColor can recolour after a palette change without
    // the colours.
    m_ratio = contrastRatio(foreground, background);
    m_apca->setColors(foreground, background);
    m_ratioLabel->setText(contrastRatioText(m_ratio));
    m_ratioLabel->setAccessibleName(QStringLiteral("Contrast Ratio ") + m_ratioLabel->text());
    m_normalAA->setPass(passesNormalAA(m_ratio));
    m_normalAAA->setPass(passesNormalAAA(m_ratio));
    m_largeAA->setPass(passesLargeAA(m_ratio));
    m_largeAAA->setPass(passesLargeAAA(m_ratio));
    applyRatioColor();
}

QString ContrastRow::ratioText() const { return m_ratioLabel->text(); }

// Any group other than "Normal" counts as large, and any level other than "AAA" as AA. For
// example, ("Large", "AA") reads m_largeAA.
bool ContrastRow::passes(const QString &group, const QString &level) const
{
    const bool normal = group == u"Normal";
    const bool aaa = level == u"AAA";
    return (normal ? (aaa ? m_normalAAA : m_normalAA) : (aaa ? m_largeAAA : m_largeAA))->isPass();
}

// The base handler runs first, so palette() already holds the new palette when both colours are
// derived from it.
void ContrastRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        applyRatioColor();
        applySymbolColor();
    }
}

void ContrastRow::applySymbolColor() { tintEyeButton(m_colorVision, palette().color(QPalette::PlaceholderText)); }

// Uses the m_ratio from the last setColors. readableInk deepens the pass green against the Window
// colour to textContrast.
void ContrastRow::applyRatioColor()
{
    // Green from the AA threshold for normal text up (deepened until it reads
    // on the panel), the text colour below it.
    const QColor color = passesNormalAA(m_ratio)
        ? readableInk(VerdictColors::pass, palette().color(QPalette::Window), textContrast)
        : palette().color(QPalette::WindowText);
    applyStyleSheet(m_ratioLabel, textColorRule(color));
}
