/*
 * Follows the picker logic: each foreground or background change runs updateColors. That calls
 * showRatio for the label and the four pills, and hands both colours to the ApcaLine and the
 * NearestPassingRow. When the suggestions row appears or disappears, extraHeightChanged tells the
 * owner to recheck extraHeight, which adds up the shown parts' heights and their spacing.
 * applyTheme stores the text and ground colours that applyRatioColor uses, and applyRatioColor
 * caches the result for ratioColor().
 */
#include "contrastsection.h"

#include "apcaline.h"
#include "color/contrast.h"
#include "compliancepill.h"
#include "eyebutton.h"
#include "nearestpassingrow.h"
#include "picking/colorpickerlogic.h"
#include "style/readableink.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themefollower.h"
#include "verdictcolors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Between the ratio and the APCA line.
constexpr int ratioSpacing = 4;
// Between the section's parts.
constexpr int partSpacing = 10;

} // namespace

ContrastSection::ContrastSection(const SettingsManager &settings, const ColorPickerLogic &logic,
                                 DesktopServices &desktop, QWidget *parent)
    : QWidget(parent),
      m_logic(logic),
      m_title(new QLabel(QStringLiteral("Contrast Ratio"), this)),
      m_ratioLabel(new QLabel(this)),
      m_colorVision(eyeButton(this)),
      m_apca(new ApcaLine(settings, 12, this)),
      m_nearest(new NearestPassingRow(settings, desktop, this)),
      m_compliance(new QLabel(QStringLiteral("WCAG Compliance"), this)),
      m_normalAA(new CompliancePill(QStringLiteral("AA"), this)),
      m_normalAAA(new CompliancePill(QStringLiteral("AAA"), this)),
      m_largeAA(new CompliancePill(QStringLiteral("AA"), this)),
      m_largeAAA(new CompliancePill(QStringLiteral("AAA"), this))
{
    // Without auto-fill, the Window colour that applyTheme sets would not be painted behind the
    // section.
    setAutoFillBackground(true);
    m_title->setFont(TextStyles::system(13, QFont::Bold));
    m_ratioLabel->setFont(TextStyles::system(14, QFont::Bold));
    m_compliance->setFont(TextStyles::font(TextStyles::Style::caption));

    connect(m_colorVision, &QToolButton::clicked, this, &ContrastSection::colorVisionRequested);
    // A clicked suggestion leaves the section as foregroundChosen, carrying its colour.
    connect(m_nearest, &NearestPassingRow::useRequested, this, &ContrastSection::foregroundChosen);

    auto *header = new QHBoxLayout;
    header->setSpacing(4);
    header->addWidget(m_title);
    header->addWidget(m_colorVision);
    header->addStretch();
    header->addWidget(m_ratioLabel);

    auto *groups = new QHBoxLayout;
    groups->setSpacing(12);
    // The lambda adds each group's row straight into groups and keeps its label in m_groupLabels
    // so applyTheme can colour it.
    const auto group = [this, groups](const QString &name, CompliancePill *aa, CompliancePill *aaa) {
        auto *label = new QLabel(name, this);
        label->setFont(TextStyles::system(12, QFont::Bold));
        m_groupLabels << label;
        aa->setGroup(name);
        aaa->setGroup(name);
        auto *row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(label);
        row->addWidget(aa);
        row->addWidget(aaa);
        groups->addLayout(row);
    };
    group(QStringLiteral("Normal"), m_normalAA, m_normalAAA);
    group(QStringLiteral("Large"), m_largeAA, m_largeAAA);
    groups->addStretch();

    auto *compliance = new QVBoxLayout;
    compliance->setSpacing(6);
    compliance->addWidget(m_compliance);
    compliance->addLayout(groups);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(partSpacing);
    auto *ratios = new QVBoxLayout;
    ratios->setSpacing(ratioSpacing);
    ratios->addLayout(header);
    ratios->addWidget(m_apca);

    column->addLayout(ratios);
    column->addLayout(compliance);
    column->addWidget(m_nearest);

    connect(&logic, &ColorPickerLogic::foregroundColorChanged, this, &ContrastSection::updateColors);
    connect(&logic, &ColorPickerLogic::backgroundColorChanged, this, &ContrastSection::updateColors);
    // Runs before the theme is followed, so m_text and m_ground are still default QColors here.
    // applyTheme's own applyRatioColor call sets the real colour.
    updateColors();
    ThemeFollower::follow(this, settings, [this](const ThemeColors &colors) { applyTheme(colors); });
}

// The suggestions' visibility is read before and after setColors, because that call can show or
// hide the row. isVisibleTo(this) gives the answer even while the section itself is hidden. Only a
// change emits extraHeightChanged.
void ContrastSection::updateColors()
{
    const ColorValue foreground = m_logic.foregroundColor();
    const ColorValue background = m_logic.backgroundColor();
    showRatio(contrastRatio(foreground, background));
    m_apca->setColors(foreground, background);
    const bool suggested = m_nearest->isVisibleTo(this);
    m_nearest->setColors(foreground, background);
    if (suggested != m_nearest->isVisibleTo(this))
        emit extraHeightChanged();
}

// Updates the label, the pills and the ratio colour only, leaving the APCA line and the
// suggestions as they were.
void ContrastSection::showRatio(double ratio)
{
    m_ratio = ratio;
    m_ratioLabel->setText(contrastRatioText(ratio));
    m_ratioLabel->setAccessibleName(QStringLiteral("Contrast Ratio ") + m_ratioLabel->text());
    m_normalAA->setPass(passesNormalAA(ratio));
    m_normalAAA->setPass(passesNormalAAA(ratio));
    m_largeAA->setPass(passesLargeAA(ratio));
    m_largeAAA->setPass(passesLargeAAA(ratio));
    applyRatioColor();
}

// Each shown part counts its size hint plus the spacing the layout puts before it. For example, a
// 16-high APCA line gives 16 + 4 = 20, and a 40-high suggestions row gives 40 + 10 = 50, so both
// shown give 70.
int ContrastSection::extraHeight() const
{
    return (m_apca->isVisibleTo(this) ? m_apca->sizeHint().height() + ratioSpacing : 0)
        + (m_nearest->isVisibleTo(this) ? m_nearest->sizeHint().height() + partSpacing : 0);
}

QString ContrastSection::ratioText() const { return m_ratioLabel->text(); }

// Any group other than "Normal" returns a large-text pill, and any level other than "AAA" an AA
// one.
CompliancePill *ContrastSection::pill(const QString &group, const QString &level) const
{
    const bool aaa = level == u"AAA";
    return group == u"Normal" ? (aaa ? m_normalAAA : m_normalAA) : (aaa ? m_largeAAA : m_largeAA);
}

void ContrastSection::applyTheme(const ThemeColors &colors)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colors.mainBackground);
    setPalette(p);
    m_text = colors.text;
    m_ground = colors.mainBackground;
    m_title->setStyleSheet(textColorRule(colors.secondaryText));
    tintEyeButton(m_colorVision, colors.secondaryText);
    // The caption is secondary text passed through readableFade against the main background.
    m_compliance->setStyleSheet(textColorRule(readableFade(colors.secondaryText, 0.8, colors.mainBackground)));
    for (QLabel *label : std::as_const(m_groupLabels))
        label->setStyleSheet(textColorRule(colors.text));
    applyRatioColor();
}

// Below the normal-text AA threshold the ratio takes the theme's text colour. The colour is cached
// in m_ratioColor for ratioColor().
void ContrastSection::applyRatioColor()
{
    // The green deepened on pale grounds: the ratio is 14 pixel text.
    m_ratioColor = passesNormalAA(m_ratio) ? readableInk(VerdictColors::readableRatio, m_ground, textContrast) : m_text;
    applyStyleSheet(m_ratioLabel, textColorRule(m_ratioColor));
}
