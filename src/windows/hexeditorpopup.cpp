/*
 * Edits one colour's hex text in a popup frame. open fills and selects the field, centres the
 * frame just under the anchor and gives the field focus. Return in the field and the Save button
 * both run save, which emits saved only for a text of three or six characters and closes the popup
 * either way.
 */
#include "hexeditorpopup.h"

#include "color/colorvalue.h"
#include "style/hexfield.h"
#include "style/textstyles.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HexEditorPopup::HexEditorPopup(QWidget *parent)
    : QFrame(parent, Qt::Popup), m_field(new HexField(this)), m_save(new QPushButton(QStringLiteral("Save"), this))
{
    setFrameShape(QFrame::StyledPanel);
    auto *title = new QLabel(QStringLiteral("Edit HEX"), this);
    title->setFont(TextStyles::system(10, QFont::Bold));
    m_field->setPlaceholderText(QStringLiteral("HEX"));
    m_field->setFixedWidth(80);
    m_field->setAccessibleName(QStringLiteral("HEX"));
    m_save->setDefault(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(m_field, 0, Qt::AlignHCenter);
    column->addWidget(m_save, 0, Qt::AlignHCenter);
    connect(m_field, &QLineEdit::returnPressed, this, &HexEditorPopup::save);
    connect(m_save, &QPushButton::clicked, this, &HexEditorPopup::save);
}

void HexEditorPopup::open(const QString &hex, QWidget *anchor)
{
    m_field->setText(filteredHex(hex));
    m_field->selectAll();
    // adjustSize must come first, so width() below is the popup's final width when it is centred.
    adjustSize();
    // The anchor's bottom centre plus 4 pixels, in screen coordinates: for a 28 by 28 anchor this
    // is (14, 32) in the anchor's own coordinates.
    const QPoint below = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height() + 4));
    move(below.x() - width() / 2, below.y());
    show();
    m_field->setFocus();
}

void HexEditorPopup::save()
{
    const QString hex = m_field->text();
    // Only the length is checked here: "FF8800" or "F80" is emitted, and a four-character text
    // closes with nothing emitted.
    if (hex.size() == 6 || hex.size() == 3)
        emit saved(hex);
    close();
}
