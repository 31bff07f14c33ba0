#include "colorcard.h"

#include "style/textstyles.h"
#include "style/themecolors.h"
#include "tilebutton.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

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
      m_shortcut(new QLabel(this)),
      m_hexLabel(new QLabel(this)),
      m_hexField(new QLineEdit(this)),
      m_name(new QLabel(this)),
      m_editButton(new TileButton(13, 6, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(85);

    m_title->setFont(TextStyles::font(TextStyles::Style::smallestCaption));
    setOpacity(m_title, 0.8);
    // The hint is drawn a tenth smaller than the title's style.
    QFont hintFont = TextStyles::font(TextStyles::Style::smallestCaption);
    hintFont.setPixelSize(8);
    m_shortcut->setFont(hintFont);
    setOpacity(m_shortcut, 0.6);
    m_shortcut->hide();

    m_hexLabel->setFont(TextStyles::monospaced(hexPixelSize, QFont::Bold));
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

    // The panel leaves the keyboard where it is until a hex is edited.
    m_editButton->setFocusPolicy(Qt::NoFocus);

    auto *header = new QHBoxLayout;
    header->setSpacing(4);
    header->addWidget(m_title);
    header->addStretch();
    header->addWidget(m_shortcut);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(cardMargin, cardMargin, cardMargin, cardMargin);
    column->setSpacing(2);
    column->addLayout(header);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(m_hexLabel);
    texts->addWidget(m_hexField);
    texts->addWidget(m_name);
    column->addLayout(texts);
    column->addStretch();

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
    fitHexFont();
}

void ColorCard::setName(const QString &name) { m_name->setText(name); }

void ColorCard::setShortcut(const QString &shortcut)
{
    m_shortcut->setText(shortcut);
    m_shortcut->setVisible(!shortcut.isEmpty());
}

QString ColorCard::shownHex() const { return m_editing ? m_hexField->text() : m_hexLabel->text(); }

QString ColorCard::shortcutHint() const { return m_shortcut->isHidden() ? QString() : m_shortcut->text(); }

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
    fitHexFont();
}

void ColorCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeEditButton();
    fitHexFont();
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

void ColorCard::fitHexFont()
{
    // The hex may shrink to half its size to fit beside the edit button.
    const QMargins margins = layout()->contentsMargins();
    const int available = width() - margins.left() - margins.right() - m_editButton->sizeHint().width() - 4;
    QFont font = TextStyles::monospaced(hexPixelSize, QFont::Bold);
    for (int size = hexPixelSize; size >= hexPixelSize / 2; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(m_hexLabel->text()) <= available)
            break;
    }
    m_hexLabel->setFont(font);
}
