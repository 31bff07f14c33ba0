/*
 * Builds the toast widget: an inner pill holding an optional colour dot and a plain-text label,
 * wrapped in an outer layout. The public constructor makes copy toasts with a dot and copiedText,
 * while notice() makes dotless ones with an empty hexCode. The translucent flag chooses between a
 * semi-transparent pill with a drop shadow and margins to hold it, or an opaque pill whose window
 * resizeEvent masks to the rounded shape.
 */
#include "toastview.h"

#include "style/textstyles.h"
#include "style/themecolors.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QRegion>

// Copy toast: for example "#FF8800" gives a dot of that colour and the text "#FF8800 loaded.".
ToastView::ToastView(const QString &hexCode, bool translucent, QWidget *parent)
    : ToastView(hexCode, copiedText(hexCode), true, translucent, parent)
{ }

QString ToastView::copiedText(const QString &hexCode) { return hexCode + QStringLiteral(" loaded."); }

// A hex that cannot be parsed gives a black dot instead of failing.
QColor ToastView::dotColor(const QString &hexCode) { return toQColor(ColorValue::fromHexOrBlack(hexCode)); }

ToastView *ToastView::notice(const QString &message, bool translucent)
{
    // A notice has no parent, so it becomes a top-level window; the caller owns it.
    return new ToastView(QString(), message, false, translucent, nullptr);
}

ToastView::ToastView(const QString &hexCode, const QString &text, bool withDot, bool translucent, QWidget *parent)
    : QWidget(parent),
      m_translucent(translucent),
      m_hexCode(hexCode),
      m_text(text),
      m_pill(new QWidget(this)),
      m_label(new QLabel(m_pill))
{
    setAttribute(Qt::WA_TranslucentBackground, translucent);

    m_pill->setObjectName(QStringLiteral("toastPill"));
    // Without this attribute a plain QWidget does not paint its style-sheet background, so the
    // pill would not be drawn.
    m_pill->setAttribute(Qt::WA_StyledBackground);
    // Opaque where nothing composites: the same dark grey the translucent
    // pill shows over a light desktop.
    m_pill->setStyleSheet(QStringLiteral("#toastPill { background: %1; border-radius: 16px; }")
                              .arg(translucent ? QStringLiteral("rgba(0, 0, 0, 191)") : QStringLiteral("#404040")));
    // The shadow only applies when translucent, because it is drawn outside the pill, in margins
    // the opaque masked window would cut away.
    if (translucent) {
        auto *shadow = new QGraphicsDropShadowEffect(m_pill);
        shadow->setColor(QColor(0, 0, 0, 77));
        shadow->setBlurRadius(8);
        shadow->setOffset(0, 4);
        m_pill->setGraphicsEffect(shadow);
    }

    // Any copied text may be shown, a dropped "<b>x</b>" among them.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(m_text);
    // Read out by assistive tools and shown by window lists that list it.
    setWindowTitle(m_text);
    m_label->setFont(TextStyles::system(14, QFont::Medium));
    m_label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    auto *row = new QHBoxLayout(m_pill);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(6);
    // A 6-pixel radius on a 12-by-12 label makes the dot a full circle.
    if (withDot) {
        auto *dot = new QLabel(m_pill);
        dot->setFixedSize(12, 12);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(dotColor(hexCode).name()));
        row->addWidget(dot, 0, Qt::AlignVCenter);
    }
    row->addWidget(m_label, 0, Qt::AlignVCenter);

    // Room for the shadow: blur 8 all round, 4 more below for its offset.
    auto *outer = new QHBoxLayout(this);
    // With no margins the opaque pill fills the widget, which keeps the mask made in resizeEvent
    // aligned with it.
    outer->setContentsMargins(translucent ? QMargins(8, 8, 8, 12) : QMargins());
    outer->addWidget(m_pill);
    // The widget takes its layout's size hint, so activating the layout is enough to read
    // pillGeometry before the toast is shown.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

QRect ToastView::pillGeometry() const { return m_pill->geometry(); }

void ToastView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Translucent windows rely on transparent pixels around the pill and need no mask.
    if (m_translucent)
        return;
    QPainterPath pill;
    pill.addRoundedRect(QRectF(m_pill->geometry()), 16, 16);
    // The mask is rebuilt on every resize from the pill's current geometry, using a polygon that
    // approximates the rounded corners.
    setMask(QRegion(pill.toFillPolygon().toPolygon()));
}
