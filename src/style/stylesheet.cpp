#include "stylesheet.h"

#include <QEvent>
#include <QStyle>
#include <QWidget>

void applyStyleSheet(QWidget *widget, const QString &sheet)
{
    // Polishing a widget and its children again costs milliseconds: views
    // that re-apply their sheet on every colour change mostly give the same.
    if (widget->styleSheet() == sheet)
        return;
    widget->setStyleSheet(sheet);
    QList<QWidget *> widgets = widget->findChildren<QWidget *>();
    widgets.prepend(widget);
    for (QWidget *w : std::as_const(widgets)) {
        w->style()->unpolish(w);
        w->style()->polish(w);
    }
    widget->update();
}

QString textColorRule(const QColor &color) { return QStringLiteral("color: %1;").arg(color.name(QColor::HexArgb)); }

namespace {

// Re-applies a widget's palette-built sheet when the palette it inherits
// changes. A child of the widget, so it goes with it.
class PaletteStyleSheet : public QObject
{
public:
    PaletteStyleSheet(QWidget *widget, std::function<QString(const QPalette &)> sheet)
        : QObject(widget),
          m_widget(widget),
          m_source(widget->parentWidget() ? widget->parentWidget() : widget),
          m_sheet(std::move(sheet))
    {
        m_source->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange && !m_applying)
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        m_applying = true;
        applyStyleSheet(m_widget, m_sheet(m_source->palette()));
        m_applying = false;
    }

    QWidget *m_widget;
    QWidget *m_source;
    std::function<QString(const QPalette &)> m_sheet;
    bool m_applying = false;
};

} // namespace

void followPaletteStyleSheet(QWidget *widget, std::function<QString(const QPalette &)> sheet)
{
    new PaletteStyleSheet(widget, std::move(sheet));
}
