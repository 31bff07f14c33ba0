/*
 * A dark capsule of plain text that slides up from the bottom of its parent window while fading
 * in, stays for shownMs, then slides back down and hides. One animation drives m_progress from 0,
 * below the edge and transparent, to 1, resting 24 pixels above the bottom; each step sets the
 * opacity and calls place. An event filter on the parent keeps it centred when the window is
 * resized.
 */
#include "statuscapsule.h"

#include "style/textstyles.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

namespace {

constexpr int bottomGap = 24;
constexpr int motionMs = 250;

} // namespace

StatusCapsule::StatusCapsule(QWidget *window)
    : QWidget(window),
      m_text(new QLabel(this)),
      m_fade(new QGraphicsOpacityEffect(this)),
      m_motion(new QVariantAnimation(this)),
      m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text->setFont(TextStyles::system(13, QFont::Medium));
    m_text->setStyleSheet(QStringLiteral("color: white;"));
    m_text->setAccessibleName(QStringLiteral("Status"));
    // Messages name the user's palettes.
    m_text->setTextFormat(Qt::PlainText);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->addWidget(m_text);
    setGraphicsEffect(m_fade);
    m_timer->setSingleShot(true);
    m_timer->setInterval(shownMs);
    m_motion->setDuration(motionMs);
    m_motion->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_timer, &QTimer::timeout, this, [this] { animate(false); });
    connect(m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        m_fade->setOpacity(m_progress);
        place();
    });
    connect(m_motion, &QVariantAnimation::finished, this, [this] {
        if (!m_showing)
            hide();
    });
    window->installEventFilter(this);
    hide();
}

QString StatusCapsule::message() const { return m_text->text(); }

void StatusCapsule::showMessage(const QString &message)
{
    m_text->setText(message);
    adjustSize();
    // A running timer is not restarted, so a new message replaces the text but keeps the countdown
    // of the one already shown.
    if (!m_timer->isActive())
        m_timer->start();
    if (!m_showing)
        animate(true);
    place();
}

void StatusCapsule::animate(bool in)
{
    m_showing = in;
    // Starting from the current m_progress lets a reversal in mid-slide carry on smoothly instead
    // of jumping.
    m_motion->stop();
    m_motion->setStartValue(m_progress);
    m_motion->setEndValue(in ? 1.0 : 0.0);
    show();
    raise();
    m_motion->start();
}

void StatusCapsule::place()
{
    const QWidget *window = parentWidget();
    const int restingTop = window->height() - bottomGap - height();
    // For example, a window 600 high and a capsule 40 high give a resting top of 536; at progress
    // 0 the top is 536 + 64 = 600, just below the window.
    const int top = int(restingTop + (1.0 - m_progress) * (bottomGap + height()));
    move((window->width() - width()) / 2, top);
}

bool StatusCapsule::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void StatusCapsule::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by 2 so the shadow ring drawn around it, with radius half the height plus 2, stays
    // inside the widget.
    const QRectF capsule = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRoundedRect(capsule.adjusted(-2, -2, 2, 2), capsule.height() / 2 + 2, capsule.height() / 2 + 2);
    painter.setBrush(QColor(0, 0, 0, 204));
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
}
