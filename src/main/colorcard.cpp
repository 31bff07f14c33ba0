#include "colorcard.h"

#include "style/elidedlabel.h"
#include "style/fittinglabel.h"
#include "style/textstyles.h"
#include "style/themecolors.h"
#include "style/trailinghint.h"
#include "tilebutton.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int faceHeight = 85;
constexpr int hexPixelSize = 24;
constexpr int cardMargin = 10;

void setOpacity(QWidget *widget, qreal opacity)
{
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    widget->setGraphicsEffect(effect);
}

} // namespace

ColorCard::ColorCard(const QString &title, QWidget *parent)
    : QWidget(parent),
      m_title(new QLabel(title, this)),
      // The hex may shrink to half its size to fit beside the edit button.
      m_hexLabel(new FittingLabel(TextStyles::monospaced(hexPixelSize, QFont::Bold), hexPixelSize / 2, this)),
      m_hexField(new QLineEdit(this)),
      m_name(new ElidedLabel(QString(), this)),
      m_editButton(new TileButton(13, 6, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);

    m_title->setFont(TextStyles::font(TextStyles::Style::smallestCaption));
    setOpacity(m_title, 0.8);
    // The hint is drawn a tenth smaller than the title's style.
    QFont hintFont = TextStyles::font(TextStyles::Style::smallestCaption);
    hintFont.setPixelSize(8);
    auto *hint = new QLabel(this);
    hint->setFont(hintFont);
    setOpacity(hint, 0.6);

    m_hexField->setFont(TextStyles::monospaced(hexPixelSize, QFont::Bold));
    m_hexField->setFrame(false);
    // At most 120 wide; narrower where the card is, so that it stays within
    // the card's margins.
    m_hexField->setMaximumWidth(120);
    m_hexField->setPlaceholderText(QStringLiteral("HEX"));
    m_hexField->setAccessibleName(title + QStringLiteral(" Hex"));
    m_hexField->hide();
    m_name->setFont(TextStyles::font(TextStyles::Style::caption));
    setOpacity(m_name, 0.9);
    // The hex and the name end before the edit button in the corner.
    const int besideButton = m_editButton->sizeHint().width() + 4;
    m_hexLabel->setContentsMargins(0, 0, besideButton, 0);
    m_name->setContentsMargins(0, 0, besideButton, 0);

    // The panel leaves the keyboard where it is until a hex is edited.
    m_editButton->setFocusPolicy(Qt::NoFocus);

    auto *header = new QHBoxLayout;
    header->setSpacing(4);
    header->addWidget(m_title);
    header->addStretch();
    auto *below = new QHBoxLayout;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(cardMargin, cardMargin, cardMargin, cardMargin);
    column->setSpacing(2);
    column->addLayout(header);
    column->addLayout(below);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(m_hexLabel);
    texts->addWidget(m_hexField);
    texts->addWidget(m_name);
    column->addLayout(texts);
    column->addStretch();
    m_shortcut = new TrailingHint(this, header, hint, below, Qt::AlignLeft);

    connect(m_editButton, &TileButton::clicked, this, &ColorCard::toggleEditing);
    connect(m_hexField, &QLineEdit::returnPressed, this, [this] {
        if (m_editing)
            toggleEditing();
    });
    applyColors();
}

void ColorCard::setColor(const ColorValue &color)
{
    if (m_color == color)
        return;
    m_color = color;
    applyColors();
}

void ColorCard::setHex(const QString &hex)
{
    if (m_hex == hex)
        return;
    m_hex = hex;
    m_hexLabel->setText(hexText(hex, LeadingHash::with));
}

void ColorCard::setName(const QString &name) { m_name->setFullText(name); }

void ColorCard::setShortcut(const QString &shortcut) { m_shortcut->setText(shortcut); }

QSize ColorCard::sizeHint() const
{
    return {QWidget::sizeHint().width(), std::max(faceHeight, layout()->totalSizeHint().height())};
}

QSize ColorCard::minimumSizeHint() const
{
    return {QWidget::minimumSizeHint().width(), std::max(faceHeight, layout()->totalMinimumSize().height())};
}

QString ColorCard::shownHex() const { return m_editing ? m_hexField->text() : m_hexLabel->text(); }

QString ColorCard::shortcutHint() const { return m_shortcut->text(); }

void ColorCard::toggleEditing()
{
    if (m_editing) {
        setEditing(false);
        emit saved(m_hexField->text());
        return;
    }
    m_hexField->setText(m_hex);
    setEditing(true);
    m_hexField->setFocus();
    emit editingStarted();
}

void ColorCard::cancelEditing()
{
    if (m_editing)
        setEditing(false);
}

void ColorCard::setEditing(bool editing)
{
    m_editing = editing;
    m_hexLabel->setVisible(!m_editing);
    m_hexField->setVisible(m_editing);
    applyColors();
}

void ColorCard::setClearance(Qt::Edge edge, int pixels)
{
    QMargins margins = layout()->contentsMargins();
    const int margin = std::max(cardMargin, pixels);
    switch (edge) {
    case Qt::LeftEdge: margins.setLeft(margin); break;
    case Qt::RightEdge: margins.setRight(margin); break;
    case Qt::TopEdge: margins.setTop(margin); break;
    case Qt::BottomEdge: margins.setBottom(margin); break;
    }
    layout()->setContentsMargins(margins);
    placeEditButton();
}

void ColorCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeEditButton();
}

void ColorCard::placeEditButton()
{
    // The edit button floats in the bottom right corner, over the texts.
    const QMargins margins = layout()->contentsMargins();
    m_editButton->move(width() - margins.right() - m_editButton->width(),
                       height() - margins.bottom() - m_editButton->height());
    m_editButton->raise();
}

void ColorCard::paintEvent(QPaintEvent *)
{
    // The colour as the card's face, with a hairline of the ink at a tenth.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(toQColor(m_color).rgb()));
    QColor edge = ink();
    edge.setAlpha(26);
    painter.setPen(edge);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

QColor ColorCard::ink() const { return m_color.isLight() ? QColor(Qt::black) : QColor(Qt::white); }

void ColorCard::applyColors()
{
    // Colours go through the palette rather than a style sheet: they change
    // with every pick, and a sheet costs milliseconds each time.
    const QColor ink = this->ink();
    QPalette p = palette();
    for (auto role : {QPalette::WindowText, QPalette::Text})
        p.setColor(role, ink);
    p.setColor(QPalette::Base, Qt::transparent);
    setPalette(p);
    m_editButton->setLook(m_editing ? QStringLiteral("check-lg") : QStringLiteral("pencil"), ink,
                          ink == Qt::black ? QColor(0, 0, 0, 20) : QColor(255, 255, 255, 51));
    m_editButton->setToolTip(m_editing ? QStringLiteral("Save") : QStringLiteral("Edit Hex"));
    // Which card's button, for a screen reader that cannot see the colours.
    m_editButton->setAccessibleName(
        (m_editing ? QStringLiteral("Save %1 Hex") : QStringLiteral("Edit %1 Hex")).arg(m_title->text()));
    update();
}
