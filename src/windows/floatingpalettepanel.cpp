#include "floatingpalettepanel.h"

#include "desktop/desktopservices.h"

#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>
#include <QWindow>

FloatingPalettePanel::FloatingPalettePanel(const DesktopServices &desktop, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    // A desktop that stacks the windows itself would ignore the request.
    setWindowFlag(Qt::WindowStaysOnTopHint, !desktop.decidesWindowStacking());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Floating Palette"));
    // Where the desktop composites, rounded corners may be soft.
    setAttribute(Qt::WA_TranslucentBackground, desktop.drawsTranslucentWindows());
}

void FloatingPalettePanel::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit hoverChanged(true);
}

void FloatingPalettePanel::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit hoverChanged(false);
}

void FloatingPalettePanel::mousePressEvent(QMouseEvent *event)
{
    if (!m_movable || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The window manager moves it when it can (snapping, edges); otherwise
    // the panel follows the pointer itself.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    m_grab = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void FloatingPalettePanel::mouseMoveEvent(QMouseEvent *event)
{
    if (m_grab)
        move(event->globalPosition().toPoint() - *m_grab);
}

void FloatingPalettePanel::mouseReleaseEvent(QMouseEvent *event)
{
    m_grab.reset();
    QWidget::mouseReleaseEvent(event);
}

void FloatingPalettePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The rounded shape, also where nothing composites: no square corners
    // and no black ones.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 16, 16);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void FloatingPalettePanel::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit closed();
}

void FloatingPalettePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_justShown = true;
}

void FloatingPalettePanel::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (std::exchange(m_justShown, false))
        emit shownOnScreen();
}
