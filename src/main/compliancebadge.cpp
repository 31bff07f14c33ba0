/*
 * Configures VerdictTag with the "check-lg" and "x-lg" icons and fixed metrics.
 */
#include "compliancebadge.h"

ComplianceBadge::ComplianceBadge(const QString &level, QWidget *parent)
    : VerdictTag(level,
                 {9, QStringLiteral("check-lg"), QStringLiteral("x-lg"), 8, QMargins(4, 1, 4, 1), 2, 4, 0.2, 0.3, 1.0},
                 parent)
{
    setMinimumWidth(32);
}
