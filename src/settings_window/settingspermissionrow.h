#pragma once

#include "windows/permissionrow.h"

// The settings window's permission row: a red cross while picking cannot
// work.
class SettingsPermissionRow : public PermissionRow
{
    Q_OBJECT

public:
    SettingsPermissionRow(const QString &title, const QString &description, QWidget *parent = nullptr)
        : PermissionRow(title, description, {QStringLiteral("x-lg"), QColor(0xFF, 0x3B, 0x30), 0.1, 8, 10}, parent)
    { }
};
