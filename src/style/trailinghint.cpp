#include "trailinghint.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace {

// `text` broken after a "+" wherever a line would be wider than `width`.
QString brokenAtPlus(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    QString line;
    const QStringList parts = text.split(u'+');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = parts[i] + (i + 1 < parts.size() ? QStringLiteral("+") : QString());
        if (!line.isEmpty() && metrics.size(0, line + part).width() > width) {
            lines << line;
            line.clear();
        }
        line += part;
    }
    lines << line;
    return lines.join(u'\n');
}

} // namespace

TrailingHint::TrailingHint(QWidget *owner, QBoxLayout *line, QLabel *hint, QBoxLayout *below,
                           Qt::Alignment belowAlignment, QWidget *before)
    : QObject(owner),
      m_owner(owner),
      m_line(line),
      m_hint(hint),
      m_below(below),
      m_belowAlignment(belowAlignment),
      m_before(before)
{
    m_hint->setTextFormat(Qt::PlainText);
    // The line may be narrower than with the hint in it (a scroll area's
    // content, say, is no wider than its lines have to be): the hint then
    // moves under it instead of widening it.
    m_hint->setMinimumWidth(1);
    m_hint->hide();
    m_owner->installEventFilter(this);
    m_line->insertWidget(m_before ? m_line->indexOf(m_before) : m_line->count(), m_hint);
}

void TrailingHint::setText(const QString &text)
{
    m_text = text;
    m_hint->setText(text);
    m_hint->setVisible(!text.isEmpty());
    place();
}

bool TrailingHint::isBelow() const { return m_line->indexOf(m_hint) < 0; }

bool TrailingHint::eventFilter(QObject *watched, QEvent *event)
{
    // A new width, or a text in the line that changed its size.
    if (watched == m_owner && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        place();
    return QObject::eventFilter(watched, event);
}

int TrailingHint::lineWidth() const
{
    const QMargins margins = m_owner->layout()->contentsMargins();
    return m_owner->width() - margins.left() - margins.right();
}

int TrailingHint::restWidth() const
{
    int width = 0;
    int shown = 0;
    for (int i = 0; i < m_line->count(); ++i) {
        QLayoutItem *item = m_line->itemAt(i);
        if (item->widget() == m_hint || item->isEmpty()) {
            // Fixed spacing between items counts; stretches are nothing.
            if (item->spacerItem())
                width += item->spacerItem()->sizeHint().width();
            continue;
        }
        width += item->sizeHint().width();
        ++shown;
    }
    return width + std::max(0, shown - 1) * std::max(0, m_line->spacing());
}

void TrailingHint::place()
{
    if (m_text.isEmpty())
        return;
    const int room = lineWidth();
    const QFontMetrics metrics(m_hint->font());
    // What the label adds around its text: margins, padding.
    const int around = m_hint->sizeHint().width() - metrics.size(0, m_hint->text()).width();
    const bool fits = restWidth() + std::max(0, m_line->spacing()) + metrics.size(0, m_text).width() + around <= room;
    if (fits && isBelow()) {
        m_below->removeWidget(m_hint);
        m_line->insertWidget(m_before ? m_line->indexOf(m_before) : m_line->count(), m_hint);
        emit movedBelow(false);
    } else if (!fits && !isBelow()) {
        m_line->removeWidget(m_hint);
        m_below->addWidget(m_hint, 0, m_belowAlignment);
        emit movedBelow(true);
    }
    const QString shown = fits ? m_text : brokenAtPlus(m_text, metrics, room - around);
    if (m_hint->text() != shown)
        m_hint->setText(shown);
}
