#include "icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

// The resources live in a static library: register them before first use.
static void registerResources() { Q_INIT_RESOURCE(tintora); }

namespace Icons {
namespace {

QString resource(const QString &path)
{
    static const bool registered = (registerResources(), true);
    Q_UNUSED(registered);
    return path;
}

qreal ratio(qreal requested) { return requested > 0 ? requested : qApp->devicePixelRatio(); }

QImage render(QSvgRenderer &renderer, QSize size, qreal dpr)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Scaled to fit, centred: the symbols are square, the target may not be.
    QSizeF fitted = QSizeF(renderer.defaultSize()).scaled(QSizeF(size), Qt::KeepAspectRatio);
    renderer.render(
        &painter, QRectF(QPointF((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted));
    return image;
}

} // namespace

QPixmap pixmap(const QString &name, const QColor &tint, QSize size, qreal devicePixelRatio)
{
    // A symbol is drawn from its file once per size; each tint after that is
    // one fill over the kept shape, as views re-tint on every colour change.
    const qreal dpr = ratio(devicePixelRatio);
    static QHash<QString, QImage> shapes;
    const QString key = QStringLiteral("%1@%2x%3@%4").arg(name).arg(size.width()).arg(size.height()).arg(dpr);
    QImage shape = shapes.value(key);
    if (shape.isNull() && !shapes.contains(key)) {
        QSvgRenderer renderer(resource(QStringLiteral(":/icons/%1.svg").arg(name)));
        shape = renderer.isValid() ? render(renderer, size, dpr) : QImage();
        shapes.insert(key, shape);
    }
    if (shape.isNull())
        return {};
    QImage tinted = shape.copy();
    QPainter painter(&tinted);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(QPoint(), size), tint);
    painter.end();
    return QPixmap::fromImage(std::move(tinted));
}

QIcon icon(const QString &name, const QColor &tint, QSize size)
{
    QIcon result;
    result.addPixmap(pixmap(name, tint, size, 1));
    result.addPixmap(pixmap(name, tint, size, 2));
    return result;
}

QPixmap appIcon(QSize size, qreal devicePixelRatio)
{
    // Read once: the window, its header and the about window all draw it.
    static QSvgRenderer renderer(resource(QStringLiteral(":/tintora.svg")));
    if (!renderer.isValid())
        return pixmap(QStringLiteral("eyedropper"), QColor(0x0A, 0x84, 0xFF), size, devicePixelRatio);
    return QPixmap::fromImage(render(renderer, size, ratio(devicePixelRatio)));
}

QIcon appIcon()
{
    // The sizes window managers and task switchers ask for; larger views of
    // the application take the icon theme's picture from the desktop entry.
    QIcon result;
    for (int side : {16, 24, 32, 48, 64, 128})
        result.addPixmap(appIcon(QSize(side, side), 1));
    return result;
}

} // namespace Icons
