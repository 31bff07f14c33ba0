/*
 * Builds the APCA row from three labels and keeps it in step with two sources: setColors
 * recomputes Lc and the texts, and the theme callback stores the ground and the accent ink. Both
 * paths end in applyValueColor, which does nothing until a theme has supplied a valid ground, so
 * whichever of the two calls comes second colours the value.
 */
#include "apcaline.h"

#include "color/apca.h"
#include "settings/settingsmanager.h"
#include "style/readableink.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themefollower.h"
#include "verdictcolors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <cmath>

ApcaLine::ApcaLine(const SettingsManager &settings, int textPixels, QWidget *parent)
    : QWidget(parent),
      m_settings(settings),
      m_title(new QLabel(QStringLiteral("APCA"), this)),
      m_level(new QLabel(this)),
      m_value(new QLabel(this))
{
    m_title->setFont(TextStyles::system(textPixels, QFont::Bold));
    m_level->setFont(TextStyles::system(textPixels - 1));
    m_value->setFont(TextStyles::system(textPixels, QFont::Bold));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_title);
    row->addStretch();
    row->addWidget(m_level);
    row->addWidget(m_value);

    // Visibility follows the setting, and calling it once here makes the row start in the right
    // state.
    const auto follow = [this] { setVisible(m_settings.showAPCAContrast()); };
    connect(&settings, &SettingsManager::showAPCAContrastChanged, this, follow);
    follow();
    ThemeFollower::follow(this, settings, [this](const ThemeColors &colors) { applyTheme(colors); });
}

void ApcaLine::setColors(const ColorValue &foreground, const ColorValue &background)
{
    m_lc = apcaContrast(foreground, background);
    m_value->setText(apcaValueText(m_lc));
    m_level->setText(apcaLevelText(m_lc));
    // The value and the level are read as one name, for example "APCA Lc 63.1, Content text".
    m_value->setAccessibleName(QStringLiteral("APCA ") + m_value->text() + QStringLiteral(", ") + m_level->text());
    applyValueColor();
}

QString ApcaLine::valueText() const { return m_value->text(); }

QString ApcaLine::levelText() const { return m_level->text(); }

void ApcaLine::applyTheme(const ThemeColors &colors)
{
    m_ground = colors.mainBackground;
    m_accentInk = colors.accentInk;
    m_title->setStyleSheet(textColorRule(colors.secondaryText));
    m_level->setStyleSheet(textColorRule(readableFade(colors.secondaryText, 0.8, colors.mainBackground)));
    applyValueColor();
}

void ApcaLine::applyValueColor()
{
    // Without a ground there is nothing to measure readability against, so the colour waits for
    // applyTheme.
    if (!m_ground.isValid())
        return;
    // The sign only says which side is darker, so the thresholds apply to the magnitude: Lc -63.1
    // gives 63.1, which lies between 45 and 75 and so takes the accent ink.
    const double magnitude = std::abs(m_lc);
    const QColor hue = magnitude >= bodyTextLc ? VerdictColors::readableRatio
        : magnitude >= headlineLc              ? m_accentInk
                                               : VerdictColors::fail;
    // The chosen hue goes through readableInk against the ground; the result is kept so
    // valueColor() reports what is shown.
    m_valueColor = readableInk(hue, m_ground, textContrast);
    applyStyleSheet(m_value, textColorRule(m_valueColor));
}
