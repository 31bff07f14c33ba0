/*
 * A window-modal dialog for writing a new copy format or editing one's own: name, template, a grid
 * of placeholder buttons and a preview filled from the current foreground color. open loads a
 * CopyTemplate and its id, empty for a new one, and shows the sheet. check runs again on each edit
 * of either field, on each change of the foreground color and of the saved formats, setting the
 * messages under the fields, whether Save is enabled, and the preview. save hands the edited
 * format to the SettingsManager and closes only if no problem comes back; one that does is shown
 * under the name.
 */
#include "copyformatsheet.h"

#include "color/colortemplate.h"
#include "main/verdictcolors.h"
#include "picking/colorpickerlogic.h"
#include "settings/settingsmanager.h"
#include "style/readableink.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themecolors.h"
#include "style/themefollower.h"
#include "style/wrappinglabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Buttons fill the grid row by row: the fifth placeholder, index 4, goes to row 1, column 0.
constexpr int placeholderColumns = 4;

// What a placeholder stands for, as its button's tool tip says.
QString meaning(const QString &placeholder)
{
    // Built once; a placeholder missing here gets an empty meaning.
    static const QHash<QString, QString> meanings = {
        {QStringLiteral("hex"), QStringLiteral("six hex digits, lower case")},
        {QStringLiteral("HEX"), QStringLiteral("six hex digits, upper case")},
        {QStringLiteral("r"), QStringLiteral("red, 0 to 255")},
        {QStringLiteral("g"), QStringLiteral("green, 0 to 255")},
        {QStringLiteral("b"), QStringLiteral("blue, 0 to 255")},
        {QStringLiteral("rf"), QStringLiteral("red, 0 to 1")},
        {QStringLiteral("gf"), QStringLiteral("green, 0 to 1")},
        {QStringLiteral("bf"), QStringLiteral("blue, 0 to 1")},
        {QStringLiteral("h"), QStringLiteral("HSL hue in degrees")},
        {QStringLiteral("s"), QStringLiteral("HSL saturation in percent")},
        {QStringLiteral("l"), QStringLiteral("HSL lightness in percent")},
        {QStringLiteral("L"), QStringLiteral("OKLCH lightness in percent")},
        {QStringLiteral("C"), QStringLiteral("OKLCH chroma")},
        {QStringLiteral("H"), QStringLiteral("OKLCH hue in degrees")},
        {QStringLiteral("name"), QStringLiteral("the nearest color name")},
        {QStringLiteral("name-slug"), QStringLiteral("the nearest color name, as-a-slug")},
    };
    return meanings.value(placeholder);
}

// The core's sentence as a message under a field: "Unknown placeholder {hexx}".
QString sentence(const std::optional<QString> &problem)
{
    // No problem, or an empty one, gives empty text, which hides the message.
    if (!problem || problem->isEmpty())
        return {};
    return problem->at(0).toUpper() + problem->mid(1);
}

QLabel *fieldTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setFont(TextStyles::system(11, QFont::Bold));
    return title;
}

// Hidden until check has a message; plain text, as messages can quote what the user typed.
QLabel *problemLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(TextStyles::font(TextStyles::Style::subheadline));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->hide();
    return label;
}

} // namespace

CopyFormatSheet::CopyFormatSheet(SettingsManager &settings, const ColorPickerLogic &logic, QWidget *parent)
    : QDialog(parent),
      m_settings(settings),
      m_logic(logic),
      m_title(new QLabel(this)),
      m_nameTitle(fieldTitle(QStringLiteral("Name"), this)),
      m_name(new QLineEdit(this)),
      m_nameProblem(problemLabel(this)),
      m_textTitle(fieldTitle(QStringLiteral("Template"), this)),
      m_text(new QLineEdit(this)),
      m_textProblem(problemLabel(this)),
      m_placeholdersTitle(fieldTitle(QStringLiteral("Placeholders"), this)),
      m_previewTitle(fieldTitle(QStringLiteral("Preview"), this)),
      m_preview(new WrappingLabel(this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_save(new QPushButton(QStringLiteral("Save"), this))
{
    // Window-modal: only the window it sits over is blocked.
    setWindowModality(Qt::WindowModal);
    setFixedWidth(460);
    m_title->setFont(TextStyles::font(TextStyles::Style::headline));
    // The fields stop typing at the lengths CopyTemplates allows.
    m_name->setMaxLength(int(CopyTemplates::maxNameLength));
    m_name->setAccessibleName(QStringLiteral("Name"));
    m_name->setPlaceholderText(QStringLiteral("e.g. Tailwind class"));
    m_text->setMaxLength(int(CopyTemplates::maxTextLength));
    m_text->setFont(TextStyles::monospaced(TextStyles::font(TextStyles::Style::body).pixelSize()));
    m_text->setAccessibleName(QStringLiteral("Template"));
    m_text->setPlaceholderText(QStringLiteral("e.g. bg-[#{hex}]"));
    // Ties each title to the field under it.
    m_nameTitle->setBuddy(m_name);
    m_textTitle->setBuddy(m_text);
    // The preview shares the template's font, so the two line up.
    m_preview->setFont(m_text->font());
    m_preview->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Only Save is the default button, so Enter in a field presses Save and no other.
    for (QPushButton *button : {m_cancel, m_save})
        button->setAutoDefault(false);
    m_save->setDefault(true);

    auto *placeholders = new QGridLayout;
    placeholders->setSpacing(4);
    int index = 0;
    for (const QString &name : ColorTemplate::placeholders()) {
        // Both the button's text and what it inserts are the braced name, e.g. "{hex}".
        const QString placeholder = u'{' + name + u'}';
        auto *button = new QPushButton(placeholder, this);
        button->setFont(TextStyles::monospaced(11));
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
        button->setAccessibleName(QStringLiteral("Insert ") + placeholder);
        button->setAccessibleDescription(meaning(name));
        button->setToolTip(placeholder + QStringLiteral(": ") + meaning(name));
        connect(button, &QPushButton::clicked, this, [this, placeholder] { insertPlaceholder(placeholder); });
        placeholders->addWidget(button, index / placeholderColumns, index % placeholderColumns);
        m_placeholders << button;
        ++index;
    }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    buttons->addWidget(m_save);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(6);
    column->addWidget(m_title);
    column->addSpacing(8);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_nameTitle, m_name, m_nameProblem})
        column->addWidget(widget);
    column->addSpacing(8);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_textTitle, m_text, m_textProblem})
        column->addWidget(widget);
    column->addSpacing(8);
    column->addWidget(m_placeholdersTitle);
    column->addLayout(placeholders);
    column->addSpacing(8);
    column->addWidget(m_previewTitle);
    column->addWidget(m_preview);
    column->addSpacing(8);
    column->addLayout(buttons);

    connect(m_name, &QLineEdit::textChanged, this, &CopyFormatSheet::check);
    connect(m_text, &QLineEdit::textChanged, this, &CopyFormatSheet::check);
    connect(&logic, &ColorPickerLogic::foregroundColorChanged, this, &CopyFormatSheet::check);
    connect(&settings, &SettingsManager::copyTemplatesChanged, this, &CopyFormatSheet::check);
    connect(m_save, &QPushButton::clicked, this, &CopyFormatSheet::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The sheet follows the theme from the start, not only after a change.
    ThemeFollower::follow(this, settings, [this](const ThemeColors &colors) { applyTheme(colors); });
}

QLabel *CopyFormatSheet::preview() const { return m_preview; }

void CopyFormatSheet::open(const CopyTemplate &format)
{
    // An empty id marks a new format.
    m_id = format.id;
    m_title->setText(m_id.isEmpty() ? QStringLiteral("New Format") : QStringLiteral("Edit Format"));
    setWindowTitle(m_title->text());
    setAccessibleName(m_title->text());
    m_name->setText(format.name);
    m_text->setText(format.text);
    // Checked before showing, so messages, Save and preview fit the loaded values.
    check();
    m_name->setFocus();
    // Selected, so typing replaces the name.
    m_name->selectAll();
    QDialog::open();
}

// Keeps the loaded id, so check and save treat the format as the one being edited.
CopyTemplate CopyFormatSheet::edited() const { return {m_id, m_name->text(), m_text->text()}; }

void CopyFormatSheet::check()
{
    const CopyTemplate format = edited();
    QList<CopyTemplate> others = m_settings.copyTemplates();
    // Without its own saved copy, editing a format does not clash with its own name.
    others.removeIf([&format](const CopyTemplate &other) { return other.id == format.id; });
    const QString nameProblem = sentence(CopyTemplates::nameProblem(format, others));
    const QString textProblem = sentence(CopyTemplates::textProblem(format.text));
    // An empty field of a new format is not yet a mistake: Save waits for it
    // without a message.
    const bool sayName = !format.name.isEmpty() || !m_id.isEmpty();
    const bool sayText = !format.text.isEmpty() || !m_id.isEmpty();
    m_nameProblem->setText(sayName ? nameProblem : QString());
    m_nameProblem->setVisible(!m_nameProblem->text().isEmpty());
    m_textProblem->setText(sayText ? textProblem : QString());
    m_textProblem->setVisible(!m_textProblem->text().isEmpty());
    m_name->setAccessibleDescription(m_nameProblem->text());
    m_text->setAccessibleDescription(m_textProblem->text());
    // Goes by the problems themselves, not the shown messages: a new, still empty name keeps Save
    // off without a word.
    m_save->setEnabled(nameProblem.isEmpty() && textProblem.isEmpty());

    const auto filled = ColorTemplate::fill(format.text, m_logic.foregroundColor());
    const QString *text = std::get_if<QString>(&filled);
    // The preview is a dash when fill does not give text or the template has a problem.
    m_preview->setText(text && textProblem.isEmpty() ? *text : QStringLiteral("—"));
    m_preview->setAccessibleName(QStringLiteral("Preview ") + m_preview->text());
}

void CopyFormatSheet::insertPlaceholder(const QString &name)
{
    m_text->insert(name);
    m_text->setFocus();
}

void CopyFormatSheet::save()
{
    // Saves only what check has allowed.
    if (!m_save->isEnabled())
        return;
    if (const auto problem = m_settings.saveCopyTemplate(edited())) {
        // Only what changed since the check (another process's formats, say).
        m_nameProblem->setText(sentence(problem));
        m_nameProblem->show();
        return;
    }
    // Closes with Accepted only after the SettingsManager took the format.
    accept();
}

void CopyFormatSheet::applyTheme(const ThemeColors &colors)
{
    QPalette own = palette();
    own.setColor(QPalette::Window, colors.mainBackground);
    setPalette(own);
    // Fills the sheet's background with the theme's window color.
    setAutoFillBackground(true);
    for (QLabel *label : std::initializer_list<QLabel *>{m_title, m_preview})
        applyStyleSheet(label, textColorRule(colors.text));
    for (QLabel *label : {m_nameTitle, m_textTitle, m_placeholdersTitle, m_previewTitle})
        applyStyleSheet(label, textColorRule(colors.secondaryText));
    // The fail color, adjusted to reach textContrast against the sheet's background.
    const QColor problem = readableInk(VerdictColors::fail, colors.mainBackground, textContrast);
    for (QLabel *label : {m_nameProblem, m_textProblem})
        applyStyleSheet(label, textColorRule(problem));
}
