/*
 * Asks for a hex in a small window-modal dialog. open sets the target, title and prefilled field.
 * Save passes the text, target, settings and logic to saveInputColor and closes only when that
 * reports success. Cancel rejects without saving.
 */
#include "colorinputsheet.h"

#include "style/hexfield.h"

#include "color/colorvalue.h"
#include "style/textstyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ColorInputSheet::ColorInputSheet(SettingsManager &settings, ColorPickerLogic &logic, QWidget *parent)
    : QDialog(parent),
      m_settings(settings),
      m_logic(logic),
      m_title(new QLabel(this)),
      m_field(new HexField(this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_save(new QPushButton(QStringLiteral("Save"), this))
{
    // Only the parent window is blocked while the sheet is open.
    setWindowModality(Qt::WindowModal);
    setFixedWidth(250);
    m_title->setFont(TextStyles::font(TextStyles::Style::headline));
    m_field->setPlaceholderText(QStringLiteral("HEX Code (e.g. FF0000)"));
    m_field->setFont(TextStyles::monospaced(TextStyles::font(TextStyles::Style::body).pixelSize()));
    m_field->setAccessibleName(QStringLiteral("HEX Code"));
    // Return in the field presses the default button, so it saves once.
    m_save->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_save);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(m_title);
    column->addWidget(m_field);
    column->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &ColorInputSheet::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ColorInputSheet::open(const std::optional<InputTarget> &target, const QString &hex)
{
    m_target = target;
    m_title->setText(inputTargetTitle(target));
    setWindowTitle(m_title->text());
    // The given hex is passed through filteredHex, and all of it is selected, so typing replaces
    // it.
    m_field->setText(filteredHex(hex));
    m_field->selectAll();
    m_field->setFocus();
    // QDialog::open shows the sheet and returns at once; the result arrives through accept or
    // reject.
    QDialog::open();
}

QString ColorInputSheet::inputHex() const { return m_field->text(); }

QString ColorInputSheet::title() const { return m_title->text(); }

void ColorInputSheet::save()
{
    // When saving fails, the sheet stays open with the typed text still in place.
    if (saveInputColor(inputHex(), m_target, m_settings, m_logic))
        accept();
}
