#pragma once

#include "verdicttag.h"

// One WCAG level of the main window's contrast section: a filled circle with
// a checkmark on green when it passes, with a cross on red, dimmed, when it
// fails.
class CompliancePill : public VerdictTag
{
    Q_OBJECT

public:
    explicit CompliancePill(const QString &level, QWidget *parent = nullptr);
};
