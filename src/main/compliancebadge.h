#pragma once

#include "verdicttag.h"

// A WCAG level of the tray panel with a checkmark on green when it passes, a
// cross on red when it fails.
class ComplianceBadge : public VerdictTag
{
    Q_OBJECT

public:
    explicit ComplianceBadge(const QString &level, QWidget *parent = nullptr);
};
