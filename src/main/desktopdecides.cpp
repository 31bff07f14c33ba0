#include "desktopdecides.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace DesktopDecides {

void markDecided(QWidget *control, const QString &reason)
{
    control->setEnabled(false);
    // Drawn at half strength: an accent-coloured slider or switch would still
    // look like it works.
    auto *dim = new QGraphicsOpacityEffect(control);
    dim->setOpacity(0.5);
    control->setGraphicsEffect(dim);
    const QString name = control->accessibleName();
    control->setToolTip(name.isEmpty() ? reason : name + QLatin1Char('\n') + reason);
    control->setAccessibleDescription(reason);
}

} // namespace DesktopDecides
