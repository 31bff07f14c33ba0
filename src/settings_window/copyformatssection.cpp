/*
 * Builds the Copy Formats section: a header with "New Format…", a caption, the limit note, the two
 * box pickers, then a Presets card and a card of one's own formats. rebuild() fills both cards
 * with one CopyFormatRow per format and runs again on each copyTemplatesChanged from the settings,
 * so saves and deletions made elsewhere show up here. Editing, adding and duplicating all go
 * through one sheet, made on first use, while deleting goes through askToDeleteCopyFormat. The
 * last theme applied is kept so that rows made by a later rebuild take it too.
 */
#include "copyformatssection.h"

#include "copychoicepicker.h"
#include "copyformatdeletion.h"
#include "copyformatrow.h"
#include "copyformatsheet.h"
#include "settings/settingsmanager.h"
#include "settingscard.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "CSS hex copy", "CSS hex copy 2", … : the first that no format has, kept
// within the longest name there may be.
QString copyName(const QString &name, const QList<CopyTemplate> &own)
{
    // Tries " copy", then " copy 2", " copy 3" and so on, returning only once nameProblem finds
    // nothing. For example, "CSS hex" with "CSS hex copy" already taken fails first and returns
    // "CSS hex copy 2".
    for (int number = 1;; ++number) {
        const QString suffix = number == 1 ? QStringLiteral(" copy") : QStringLiteral(" copy %1").arg(number);
        // The name is cut so that name plus suffix fits maxNameLength, and trimmed so a cut just
        // after a space leaves no double space before the suffix.
        const QString candidate = name.left(CopyTemplates::maxNameLength - suffix.size()).trimmed() + suffix;
        // The candidate is checked as a format with no id and no text, against the list passed in.
        if (!CopyTemplates::nameProblem({QString(), candidate, QString()}, own))
            return candidate;
    }
}

} // namespace

CopyFormatsSection::CopyFormatsSection(SettingsManager &settings, const ColorPickerLogic &logic, QWidget *parent)
    : QWidget(parent),
      m_settings(settings),
      m_logic(logic),
      m_title(new QLabel(QStringLiteral("Copy Formats"), this)),
      m_caption(new QLabel(QStringLiteral("A copy slot or a preview box can copy a format of your own instead of a"
                                          " notation: a template such as bg-[#{hex}], filled from the color."),
                           this)),
      m_new(new QPushButton(QStringLiteral("New Format…"), this)),
      m_limit(new QLabel(QStringLiteral("There can be %1 formats of your own: delete one to make another.")
                             .arg(CopyTemplates::maxOwn),
                         this)),
      m_foregroundTitle(new QLabel(QStringLiteral("Foreground box copies"), this)),
      m_foreground(new CopyChoicePicker(settings, CopyChoiceTarget::foregroundBox(settings), this)),
      m_backgroundTitle(new QLabel(QStringLiteral("Background box copies"), this)),
      m_background(new CopyChoicePicker(settings, CopyChoiceTarget::backgroundBox(settings), this)),
      m_presetsCard(new SettingsCard(QStringLiteral("Presets"), this)),
      m_ownCard(new SettingsCard(QStringLiteral("Your Formats"), this)),
      m_noneYet(new QLabel(QStringLiteral("None yet: duplicate a preset or make a new format."), this))
{
    m_title->setFont(TextStyles::system(11, QFont::Bold));
    for (QLabel *label : {m_caption, m_limit}) {
        label->setFont(TextStyles::font(TextStyles::Style::caption));
        label->setWordWrap(true);
    }
    for (QLabel *label : {m_foregroundTitle, m_backgroundTitle, m_noneYet})
        label->setFont(TextStyles::font(TextStyles::Style::body));
    // Reached by Tab only, and never made the default button, so Enter elsewhere does not open a
    // new format.
    m_new->setFocusPolicy(Qt::TabFocus);
    m_new->setAutoDefault(false);
    m_foreground->setAccessibleName(m_foregroundTitle->text());
    m_background->setAccessibleName(m_backgroundTitle->text());
    for (CopyChoicePicker *picker : {m_foreground, m_background})
        picker->setFont(TextStyles::font(TextStyles::Style::subheadline));

    auto *header = new QHBoxLayout;
    header->addWidget(m_title);
    header->addStretch();
    header->addWidget(m_new);

    // Each box's picker under its title, across the whole tab: a format's
    // name may be long.
    auto *boxes = new QVBoxLayout;
    boxes->setSpacing(4);
    for (auto [title, picker] : {std::pair<QLabel *, CopyChoicePicker *>{m_foregroundTitle, m_foreground},
                                 std::pair<QLabel *, CopyChoicePicker *>{m_backgroundTitle, m_background}}) {
        boxes->addWidget(title);
        boxes->addWidget(picker, 0, Qt::AlignLeft);
        boxes->addSpacing(4);
    }

    m_ownCard->content()->addWidget(m_noneYet);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addLayout(header);
    column->addWidget(m_caption);
    column->addWidget(m_limit);
    column->addLayout(boxes);
    column->addWidget(m_presetsCard);
    column->addWidget(m_ownCard);

    // An empty template has no id, so the sheet adds a new format rather than changing one.
    connect(m_new, &QPushButton::clicked, this, [this] { sheet()->open({}); });
    // Every change to the stored formats rebuilds all rows, so nothing here patches single rows.
    connect(&m_settings, &SettingsManager::copyTemplatesChanged, this, &CopyFormatsSection::rebuild);
    rebuild();
}

CopyFormatSheet *CopyFormatsSection::sheet()
{
    // Parented to the section, so it is destroyed with it; later calls reuse the same sheet and
    // its fields.
    if (!m_sheet)
        m_sheet = new CopyFormatSheet(m_settings, m_logic, this);
    return m_sheet;
}

void CopyFormatsSection::rebuild()
{
    // Old rows are deleted before new ones are made. Each row's lambdas hold the format by value,
    // so a row always acts on the snapshot it was built from.
    qDeleteAll(m_rows);
    m_rows.clear();
    const QList<CopyTemplate> own = m_settings.copyTemplates();
    // Presets first, then one's own, which gives the order rows() promises.
    for (const bool preset : {true, false}) {
        SettingsCard *card = preset ? m_presetsCard : m_ownCard;
        const QList<CopyTemplate> &formats = preset ? CopyTemplates::presets() : own;
        for (const CopyTemplate &format : formats) {
            auto *row = new CopyFormatRow(format, preset, card);
            connect(row, &CopyFormatRow::editRequested, this, [this, format] { sheet()->open(format); });
            connect(row, &CopyFormatRow::duplicateRequested, this, [this, format] { duplicate(format); });
            connect(row, &CopyFormatRow::deleteRequested, this,
                    [this, format] { askToDeleteCopyFormat(this, m_settings, format); });
            card->content()->addWidget(row);
            // Before the first applyTheme there is no theme to give; later rows take the stored
            // one.
            if (m_colors)
                row->applyTheme(*m_colors);
            m_rows << row;
        }
    }
    m_noneYet->setVisible(own.isEmpty());
    // Once one's own formats reach maxOwn, both adding and duplicating are turned off, preset rows
    // included, since a duplicate also becomes one of one's own.
    const bool full = own.size() >= CopyTemplates::maxOwn;
    m_new->setEnabled(!full);
    m_new->setAccessibleDescription(full ? m_limit->text() : QString());
    m_limit->setVisible(full);
    for (CopyFormatRow *row : std::as_const(m_rows)) {
        row->duplicateButton()->setEnabled(!full);
        row->duplicateButton()->setAccessibleDescription(full ? m_limit->text() : QString());
    }
}

void CopyFormatsSection::duplicate(const CopyTemplate &format)
{
    // No id, so saving adds it; the text is copied as is and the name is a fresh one from
    // copyName.
    sheet()->open({QString(), copyName(format.name, m_settings.copyTemplates()), format.text});
}

void CopyFormatsSection::applyTheme(const ThemeColors &colors)
{
    // Stored for rows that rebuild() makes after this call.
    m_colors = colors;
    for (QLabel *label : {m_title, m_foregroundTitle, m_backgroundTitle})
        applyStyleSheet(label, textColorRule(colors.text));
    for (QLabel *label : {m_caption, m_limit, m_noneYet})
        applyStyleSheet(label, textColorRule(colors.secondaryText));
    for (SettingsCard *card : {m_presetsCard, m_ownCard})
        card->applyTheme(colors);
    for (CopyFormatRow *row : std::as_const(m_rows))
        row->applyTheme(colors);
}
