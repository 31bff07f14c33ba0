/*
 * Builds the preview row: two PreviewBoxes side by side in a layout with 16/8 margins and no
 * spacing, and a rounded outline and the swap button laid over them by hand on each resize.
 * Colours, hex texts, names and shortcut hints flow one way from ColorPickerLogic and
 * ShortcutHints into the boxes through three update methods, each run once at construction and
 * then on the matching signals. A click on a box copies its colour in the notation the settings
 * choose for that side, and a pencil is passed on as editRequested with the hex stripped of its
 * '#'. m_swapping silences colour updates while a swap is in progress.
 */
#include "previewsection.h"

#include "desktop/shortcuthints.h"
#include "picking/colorpickerlogic.h"
#include "picking/gui/copytoast.h"
#include "platform/shortcuttype.h"
#include "previewbox.h"
#include "settings/settingsmanager.h"
#include "style/themefollower.h"
#include "swapbutton.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

// Corner radius of the outline that frames both boxes.
constexpr qreal radius = 12;

// The rounded outline drawn over both boxes, letting the pointer through.
class PreviewOutline : public QWidget
{
public:
    // The outline is raised above the boxes, so it must let clicks and drags fall through to them.
    explicit PreviewOutline(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

    void setBorder(const QColor &color, qreal width)
    {
        m_color = color;
        m_width = width;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_color, m_width));
        // A pen is centred on the path, so insetting by half its width keeps the whole stroke
        // inside the widget: a 1 point border is drawn half a point in from each edge.
        const qreal inset = m_width / 2;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
    }

private:
    QColor m_color = Qt::gray;
    qreal m_width = 1;
};

} // namespace

// The boxes get no parent here; adding them to the layout below gives them this widget as parent.
// The outline and the swap button are not in the layout and are placed in resizeEvent.
PreviewSection::PreviewSection(SettingsManager &settings, ColorPickerLogic &logic, DesktopServices &desktop,
                               QWidget *parent)
    : QWidget(parent),
      m_settings(settings),
      m_logic(logic),
      m_desktop(desktop),
      m_shortcutHints(new ShortcutHints(settings.shortcuts(), desktop, this)),
      m_foreground(new PreviewBox(QStringLiteral("Foreground"), Qt::LeftEdge)),
      m_background(new PreviewBox(QStringLiteral("Background"), Qt::RightEdge)),
      m_outline(new PreviewOutline(this)),
      m_swap(new SwapButton(12, 6, this))
{
    // The height is fixed at the size hint, so the row does not stretch vertically with the
    // window.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // SwapButton turns focus off in its own constructor, so it is turned back on here, after
    // construction.
    m_swap->setFocusPolicy(Qt::TabFocus);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(0);
    row->addWidget(m_foreground);
    row->addWidget(m_background);

    connect(m_foreground, &PreviewBox::clicked, this, [this] { copy(true); });
    connect(m_background, &PreviewBox::clicked, this, [this] { copy(false); });
    connect(m_foreground, &PreviewBox::editRequested, this,
            [this] { emit editRequested(InputTarget::foreground(), m_logic.foregroundHex().remove(u'#')); });
    connect(m_background, &PreviewBox::editRequested, this,
            [this] { emit editRequested(InputTarget::background(), m_logic.backgroundHex().remove(u'#')); });
    connect(m_swap, &SwapButton::clicked, this, [this] {
        // The boxes blend from the pair they show, not from the half-swapped
        // state between the two updates a swap makes.
        m_swapping = true;
        // The swap changes both colours, and each change would call updateColors. With m_swapping
        // set those calls return early, so the boxes keep the old pair and the single animated
        // update below blends from it.
        m_logic.swapColors();
        m_swapping = false;
        updateColors(true);
    });

    // Colour changes from elsewhere repaint at once, without a blend.
    connect(&m_logic, &ColorPickerLogic::foregroundColorChanged, this, [this] { updateColors(); });
    connect(&m_logic, &ColorPickerLogic::backgroundColorChanged, this, [this] { updateColors(); });
    // Any one of the four text signals rewrites all four texts.
    for (auto changed : {&ColorPickerLogic::foregroundHexChanged, &ColorPickerLogic::backgroundHexChanged,
                         &ColorPickerLogic::foregroundColorNameChanged, &ColorPickerLogic::backgroundColorNameChanged})
        connect(&m_logic, changed, this, &PreviewSection::updateTexts);
    connect(m_shortcutHints, &ShortcutHints::changed, this, &PreviewSection::updateShortcuts);
    // The signals fire only on later changes, so the boxes are filled once here.
    updateColors();
    updateTexts();
    updateShortcuts();
    ThemeFollower::follow(this, m_settings, [this](const ThemeColors &colors) { applyTheme(colors); });
}

void PreviewSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // With zero spacing, the contents rect minus the layout margins is exactly the area the two
    // boxes cover. The outline is raised because the boxes were added to the layout after it was
    // created and would otherwise be stacked above it.
    const QRect boxes = contentsRect().marginsRemoved(layout()->contentsMargins());
    m_outline->setGeometry(boxes);
    m_outline->raise();
    // The swap button is centred on that area, over the seam, and raised last so it sits above the
    // outline too.
    m_swap->move(boxes.center() - QPoint(m_swap->width() / 2, m_swap->height() / 2));
    m_swap->raise();
}

void PreviewSection::updateColors(bool animated)
{
    if (m_swapping)
        return;
    // Each box gets its own colour and the other side's colour, crossed, so its text is drawn in
    // the opposite colour.
    m_foreground->setColors(m_logic.foregroundColor(), m_logic.backgroundColor(), animated);
    m_background->setColors(m_logic.backgroundColor(), m_logic.foregroundColor(), animated);
}

void PreviewSection::updateTexts()
{
    m_foreground->setHex(m_logic.foregroundHex());
    m_foreground->setName(m_logic.foregroundColorName());
    m_background->setHex(m_logic.backgroundHex());
    m_background->setName(m_logic.backgroundColorName());
}

void PreviewSection::updateShortcuts()
{
    m_foreground->setShortcut(m_shortcutHints->text(ShortcutType::foregroundColor));
    m_background->setShortcut(m_shortcutHints->text(ShortcutType::backgroundColor));
}

void PreviewSection::applyTheme(const ThemeColors &colors)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colors.mainBackground);
    setPalette(p);
    // m_outline is declared as a plain QWidget but always constructed as a PreviewOutline, which
    // is why the cast reaches setBorder.
    static_cast<PreviewOutline *>(m_outline)->setBorder(colors.border, colors.borderWidth);
    QColor arrows = colors.text;
    // The arrows use the theme text at 70% opacity. SwapButton picks a light or dark disc from
    // this colour's lightness.
    arrows.setAlphaF(0.7);
    m_swap->setSymbolColor(arrows);
}

void PreviewSection::copy(bool foreground)
{
    // The colour is read from the logic at click time. Each side has its own notation setting.
    const ColorValue color = foreground ? m_logic.foregroundColor() : m_logic.backgroundColor();
    const CopyChoice choice = foreground ? m_settings.foregroundColorChoice() : m_settings.backgroundColorChoice();
    copyWithToast(m_desktop, choice.copiedText(color));
}
