#include "licensesection.h"

#include "style/icons.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

LicenseSection::LicenseSection(const Component &component, QWidget *parent)
    : QWidget(parent),
      m_name(component.name),
      m_chevron(new QToolButton(this)),
      m_licenseText(new QLabel(component.licenseText, this))
{
    setObjectName(QStringLiteral("licenseSection"));
    // WA_StyledBackground lets the #licenseSection rule paint the rounded background on a plain
    // QWidget; followPaletteStyleSheet rebuilds the colours from the palette, with the card on
    // AlternateBase and the licence text on Base.
    setAttribute(Qt::WA_StyledBackground);
    followPaletteStyleSheet(this, [](const QPalette &palette) {
        return QStringLiteral("#licenseSection { background: %1; border-radius: 8px; }"
                              "#licenseText { background: %2; border-radius: 4px; padding: 8px; }")
            .arg(palette.color(QPalette::AlternateBase).name(), palette.color(QPalette::Base).name());
    });

    auto *name = new QLabel(component.name, this);
    name->setFont(TextStyles::font(TextStyles::Style::headline));
    auto *notice = new QLabel(
        QStringLiteral("\u00A9 %1 %2 \u2022 %3").arg(component.year, component.author, component.licenseType), this);
    notice->setFont(TextStyles::font(TextStyles::Style::caption));
    notice->setForegroundRole(QPalette::PlaceholderText);
    auto *description = new QLabel(component.description, this);
    description->setFont(TextStyles::font(TextStyles::Style::caption));
    description->setForegroundRole(QPalette::PlaceholderText);
    description->setWordWrap(true);

    m_chevron->setAutoRaise(true);
    m_chevron->setFocusPolicy(Qt::NoFocus);
    m_chevron->setIconSize(QSize(10, 10));
    m_licenseText->setObjectName(QStringLiteral("licenseText"));
    m_licenseText->setFont(TextStyles::monospaced(10));
    m_licenseText->setForegroundRole(QPalette::PlaceholderText);
    m_licenseText->setWordWrap(true);
    m_licenseText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The text can be selected with the mouse, and it starts hidden to match the down chevron set
    // at the end of the constructor.
    m_licenseText->hide();

    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(name);
    titles->addWidget(notice);
    auto *header = new QHBoxLayout;
    header->addLayout(titles);
    header->addStretch();
    header->addWidget(m_chevron, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    column->addLayout(header);
    column->addWidget(description);
    column->addWidget(m_licenseText);

    connect(m_chevron, &QToolButton::clicked, this, &LicenseSection::toggle);
    m_chevron->setIcon(
        Icons::icon(QStringLiteral("chevron-down"), palette().color(QPalette::WindowText), QSize(10, 10)));
}

void LicenseSection::toggle()
{
    // Each click flips the state; the icon is made again in the current WindowText colour rather
    // than reused.
    m_expanded = !m_expanded;
    m_licenseText->setVisible(m_expanded);
    m_chevron->setIcon(Icons::icon(m_expanded ? QStringLiteral("chevron-up") : QStringLiteral("chevron-down"),
                                   palette().color(QPalette::WindowText), QSize(10, 10)));
    emit toggled();
}
