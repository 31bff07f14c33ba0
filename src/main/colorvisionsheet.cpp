/*
 * Builds a sheet with one row per entry of allVisionDeficiencies, each holding a sample, the
 * deficiency's name and cause, a ratio label and an AA pill. recompute reads both colours from the
 * picker logic, runs each through simulateVision for that row, and from the simulated pair sets
 * the sample, the ratio text and the pill. It recomputes on open and, through followColors, on
 * each colour change while visible. showEvent installs an application-wide event filter that
 * closes the sheet on a press outside it, and hideEvent removes it. Theme colours reach only the
 * background and the labels, never the samples.
 */
#include "colorvisionsheet.h"

#include "color/contrast.h"
#include "compliancepill.h"
#include "picking/colorpickerlogic.h"
#include "style/readableink.h"
#include "style/stylesheet.h"
#include "style/textstyles.h"
#include "style/themecolors.h"
#include "style/themefollower.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// "Aa" in the simulated foreground on the simulated background. Its colours
// are the user's, seen another way: no theme rule applies to them.
class VisionSample : public QWidget
{
public:
    // A fixed size keeps every row's sample column the same width in the grid.
    explicit VisionSample(QWidget *parent) : QWidget(parent) { setFixedSize(48, 32); }

    // Stores both colours and schedules a repaint through update().
    void setColors(const ColorValue &foreground, const ColorValue &background)
    {
        m_foreground = foreground;
        m_background = background;
        update();
    }
    ColorValue foreground() const { return m_foreground; }
    ColorValue background() const { return m_background; }

protected:
    // The outline takes WindowText at 15% opacity, so it follows the palette. The rect is pulled
    // in half a pixel so the 1-pixel pen lies wholly inside the widget.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor outline = palette().color(QPalette::WindowText);
        outline.setAlphaF(0.15);
        painter.setPen(QPen(outline, 1));
        painter.setBrush(toQColor(m_background));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter.setPen(toQColor(m_foreground));
        painter.setFont(TextStyles::system(16, QFont::Bold));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Aa"));
    }

private:
    // Black on white is shown only until the first recompute.
    ColorValue m_foreground = ColorValue::black();
    ColorValue m_background = ColorValue::white();
};

// The four enumerators each return their text; a value outside them falls through to an empty
// string.
QString causeText(VisionDeficiency deficiency)
{
    switch (deficiency) {
    case VisionDeficiency::protanopia: return QStringLiteral("no red cones");
    case VisionDeficiency::deuteranopia: return QStringLiteral("no green cones");
    case VisionDeficiency::tritanopia: return QStringLiteral("no blue cones");
    case VisionDeficiency::achromatopsia: return QStringLiteral("no color");
    }
    return {};
}

} // namespace

// Rows are made in the order of allVisionDeficiencies. The grid's columns are sample, name over
// cause, right-aligned ratio and pill, and only column 1 stretches.
ColorVisionSheet::ColorVisionSheet(const SettingsManager &settings, const ColorPickerLogic &logic, QWidget *parent)
    : QDialog(parent), m_logic(logic), m_title(new QLabel(QStringLiteral("Color Vision"), this))
{
    setWindowTitle(m_title->text());
    setAccessibleName(m_title->text());
    setFixedWidth(330);
    m_title->setFont(TextStyles::font(TextStyles::Style::headline));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (VisionDeficiency deficiency : allVisionDeficiencies) {
        const QString name = visionDeficiencyName(deficiency);
        // The braces fill Row in its field order, so this list must follow the struct's
        // declaration.
        Row row{deficiency,
                new VisionSample(this),
                new QLabel(name, this),
                new QLabel(causeText(deficiency), this),
                new QLabel(this),
                new CompliancePill(conformanceLevelName(ConformanceLevel::aa), this)};
        row.sample->setAccessibleName(name + QStringLiteral(" sample"));
        row.name->setFont(TextStyles::system(13, QFont::Bold));
        row.cause->setFont(TextStyles::font(TextStyles::Style::caption));
        row.ratio->setFont(TextStyles::system(13, QFont::Bold));
        row.pill->setGroup(name);
        auto *names = new QVBoxLayout;
        names->setSpacing(0);
        names->addWidget(row.name);
        names->addWidget(row.cause);
        grid->addWidget(row.sample, line, 0);
        grid->addLayout(names, line, 1);
        grid->addWidget(row.ratio, line, 2, Qt::AlignRight);
        grid->addWidget(row.pill, line, 3);
        // m_rows keeps allVisionDeficiencies' order, which ratioTexts relies on.
        m_rows << row;
        ++line;
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    column->addWidget(m_title);
    column->addLayout(grid);

    // Both colour signals go to followColors, which does nothing while the sheet is hidden.
    connect(&logic, &ColorPickerLogic::foregroundColorChanged, this, &ColorVisionSheet::followColors);
    connect(&logic, &ColorPickerLogic::backgroundColorChanged, this, &ColorVisionSheet::followColors);
    ThemeFollower::follow(this, settings, [this](const ThemeColors &colors) { applyTheme(colors); });
}

// The sheet recomputes before it shows, since changes that arrived while it was hidden were
// skipped. It is then centred on the parent window and placed a third of the way down the free
// height. For example, a 600-high frame and a 300-high sheet put its top 100 below the frame's
// top. A sheet taller than the frame is clamped to the top.
void ColorVisionSheet::open()
{
    recompute();
    QDialog::open();
    if (QWidget *over = parentWidget()) {
        const QRect frame = over->window()->geometry();
        move(frame.center().x() - width() / 2, frame.top() + std::max(0, (frame.height() - height()) / 3));
    }
    activateWindow();
}

// The texts come out in m_rows order, one per deficiency.
QStringList ColorVisionSheet::ratioTexts() const
{
    QStringList texts;
    for (const Row &row : m_rows)
        texts << row.ratio->text();
    return texts;
}

// Returns nullptr if no row has that deficiency.
CompliancePill *ColorVisionSheet::pill(VisionDeficiency deficiency) const
{
    for (const Row &row : m_rows)
        if (row.deficiency == deficiency)
            return row.pill;
    return nullptr;
}

// The cast holds because the constructor creates every row's sample as a VisionSample. A
// deficiency without a row gives a default-constructed pair.
std::pair<ColorValue, ColorValue> ColorVisionSheet::sampleColors(VisionDeficiency deficiency) const
{
    for (const Row &row : m_rows) {
        if (row.deficiency == deficiency) {
            const auto *sample = static_cast<const VisionSample *>(row.sample);
            return {sample->foreground(), sample->background()};
        }
    }
    return {};
}

void ColorVisionSheet::followColors()
{
    // Only while shown: a pick costs nothing here otherwise.
    if (isVisible())
        recompute();
}

// The ratio is taken between the simulated colours, not the originals, so each row shows the
// contrast that viewer sees.
void ColorVisionSheet::recompute()
{
    const ColorValue foreground = m_logic.foregroundColor();
    const ColorValue background = m_logic.backgroundColor();
    // std::as_const keeps the range loop from detaching the QList.
    for (const Row &row : std::as_const(m_rows)) {
        const ColorValue seenForeground = simulateVision(foreground, row.deficiency);
        const ColorValue seenBackground = simulateVision(background, row.deficiency);
        static_cast<VisionSample *>(row.sample)->setColors(seenForeground, seenBackground);
        const double ratio = contrastRatio(seenForeground, seenBackground);
        row.ratio->setText(contrastRatioText(ratio) + QStringLiteral(":1"));
        row.ratio->setAccessibleName(visionDeficiencyName(row.deficiency) + QStringLiteral(" contrast ratio ")
                                     + row.ratio->text());
        row.pill->setPass(passesNormalAA(ratio));
    }
}

// The filter is installed at each show and removed at each hide, so it acts only while the sheet
// is on screen.
void ColorVisionSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A press anywhere else in the application closes the sheet, as a
    // click outside a popup does.
    qApp->installEventFilter(this);
}

void ColorVisionSheet::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

// A press on any widget whose top-level window is not this sheet rejects the sheet and is
// consumed, so it does not reach that widget. Presses inside the sheet and events on non-widget
// objects pass on.
bool ColorVisionSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() != this) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Auto-fill makes the Window colour set here paint the sheet's background. The cause text is
// secondary text passed through readableFade against the main background.
void ColorVisionSheet::applyTheme(const ThemeColors &colors)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colors.mainBackground);
    setPalette(p);
    setAutoFillBackground(true);
    m_title->setStyleSheet(textColorRule(colors.text));
    for (const Row &row : std::as_const(m_rows)) {
        row.name->setStyleSheet(textColorRule(colors.text));
        row.cause->setStyleSheet(textColorRule(readableFade(colors.secondaryText, 0.8, colors.mainBackground)));
        row.ratio->setStyleSheet(textColorRule(colors.text));
    }
}
