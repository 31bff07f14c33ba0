/*
 * Lays out the "Nearest passing" row: a title, then for AA and for AAA a bold level label followed
 * by its suggestion chip. The chips' use requests and copy requests are passed outward. setColors
 * decides from the pair's contrast whether the row shows and what it suggests, and applyTheme
 * recolours the title and the level labels on each theme change.
 */
#include "nearestpassingrow.h"

#include "color/contrast.h"
#include "color/passingcolor.h"
#include "picking/gui/copytoast.h"
#include "style/readableink.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themefollower.h"
#include "suggestionchip.h"

#include <QHBoxLayout>
#include <QLabel>

NearestPassingRow::NearestPassingRow(const SettingsManager &settings, DesktopServices &desktop, QWidget *parent)
    : QWidget(parent),
      m_title(new QLabel(QStringLiteral("Nearest passing"), this)),
      m_aa(new SuggestionChip(conformanceLevelName(ConformanceLevel::aa), requiredRatio(ConformanceLevel::aa, false),
                              this)),
      m_aaa(new SuggestionChip(conformanceLevelName(ConformanceLevel::aaa), requiredRatio(ConformanceLevel::aaa, false),
                               this))
{
    m_title->setFont(TextStyles::font(TextStyles::Style::caption));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_title);
    row->addStretch();
    // Labels are appended in chip order, so m_levelLabels holds AA first, then AAA.
    for (SuggestionChip *chip : {m_aa, m_aaa}) {
        auto *level = new QLabel(chip->level(), this);
        level->setFont(TextStyles::system(11, QFont::Bold));
        m_levelLabels << level;
        row->addSpacing(4);
        row->addWidget(level);
        row->addWidget(chip);
        connect(chip, &SuggestionChip::useRequested, this, &NearestPassingRow::useRequested);
        connect(chip, &SuggestionChip::copyRequested, this,
                [&desktop](const QString &hex) { copyWithToast(desktop, hex); });
    }
    ThemeFollower::follow(this, settings, [this](const ThemeColors &colors) { applyTheme(colors); });
}

void NearestPassingRow::setColors(const ColorValue &foreground, const ColorValue &background)
{
    // When the pair already passes AA, the row hides and returns before any suggestion is
    // computed, so the chips keep their last suggestions while hidden.
    const bool failsAA = !passesNormalAA(contrastRatio(foreground, background));
    setVisible(failsAA);
    if (!failsAA)
        return;
    m_aa->setSuggestion(nearestPassingColor(foreground, background, requiredRatio(ConformanceLevel::aa, false)));
    m_aaa->setSuggestion(nearestPassingColor(foreground, background, requiredRatio(ConformanceLevel::aaa, false)));
}

void NearestPassingRow::applyTheme(const ThemeColors &colors)
{
    // The title goes through readableFade at 0.8 against the main background, while the level
    // labels take the full secondary text colour.
    m_title->setStyleSheet(textColorRule(readableFade(colors.secondaryText, 0.8, colors.mainBackground)));
    for (QLabel *label : std::as_const(m_levelLabels))
        label->setStyleSheet(textColorRule(colors.secondaryText));
}
