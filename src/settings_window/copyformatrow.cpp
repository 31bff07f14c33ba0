/*
 * One copy format as a row: its name with buttons beside it, its template under it. Buttons are
 * made through addButton, which gathers them in m_buttons in the order made, so the row shows
 * Edit, Duplicate, Delete, and a preset gets Duplicate alone; isPreset is read off a null m_edit.
 * Each button only passes its click on as a signal, for the owner to act on.
 */
#include "copyformatrow.h"

#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themecolors.h"
#include "style/wrappinglabel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CopyFormatRow::CopyFormatRow(const CopyTemplate &format, bool preset, QWidget *parent)
    : QWidget(parent), m_format(format), m_name(new WrappingLabel(this)), m_text(new WrappingLabel(this))
{
    m_name->setText(format.name);
    m_name->setFont(TextStyles::system(11, QFont::Bold));
    m_text->setText(format.text);
    m_text->setFont(TextStyles::monospaced(11));
    // The template can be selected with the mouse, to copy it from here.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Read out as one, e.g. "Tailwind class template bg-[#{hex}]".
    m_text->setAccessibleName(format.name + QStringLiteral(" template ") + format.text);

    auto *line = new QHBoxLayout;
    line->setSpacing(8);
    // The name takes the spare width; the buttons keep their own.
    line->addWidget(m_name, 1);
    if (!preset) {
        m_edit = addButton(QStringLiteral("Edit"), QStringLiteral("Edit"));
        connect(m_edit, &QPushButton::clicked, this, &CopyFormatRow::editRequested);
    }
    m_duplicate = addButton(QStringLiteral("Duplicate"), QStringLiteral("Duplicate"));
    connect(m_duplicate, &QPushButton::clicked, this, &CopyFormatRow::duplicateRequested);
    if (!preset) {
        m_delete = addButton(QStringLiteral("Delete"), QStringLiteral("Delete"));
        connect(m_delete, &QPushButton::clicked, this, &CopyFormatRow::deleteRequested);
    }
    // Laid out only after all are made, in the order addButton gathered them.
    for (QPushButton *button : std::as_const(m_buttons))
        line->addWidget(button, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addLayout(line);
    column->addWidget(m_text);
}

QPushButton *CopyFormatRow::addButton(const QString &text, const QString &action)
{
    auto *button = new QPushButton(text, this);
    button->setFont(TextStyles::font(TextStyles::Style::subheadline));
    // Not auto-default, so Enter in a dialog holding the row does not press it.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::TabFocus);
    // "Edit" alone would not say which of the formats.
    button->setAccessibleName(action + u' ' + m_format.name);
    m_buttons << button;
    return button;
}

void CopyFormatRow::applyTheme(const ThemeColors &colors)
{
    applyStyleSheet(m_name, textColorRule(colors.text));
    applyStyleSheet(m_text, textColorRule(colors.secondaryText));
}
