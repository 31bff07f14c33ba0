/*
 * Configures VerdictTag with the "check-circle-fill" and "x-circle-fill" icons and fixed metrics.
 */
#include "compliancepill.h"

CompliancePill::CompliancePill(const QString &level, QWidget *parent)
    : VerdictTag(level,
                 {11, QStringLiteral("check-circle-fill"), QStringLiteral("x-circle-fill"), 10, QMargins(4, 2, 4, 2), 2,
                  9, 0.2, 0, 0.4},
                 parent)
{ }
