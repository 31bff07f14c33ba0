#pragma once

#include "windows/permissionrow.h"

// The settings window's permission row: a red cross while the permission is
// missing, and "Allow", which leads to where it is granted.
class SettingsPermissionRow : public PermissionRow
{
    Q_OBJECT

public:
    SettingsPermissionRow(const QString &title, const QString &description, QWidget *parent = nullptr)
        : PermissionRow(
            title, description,
            {QStringLiteral("Allow"), QStringLiteral("x-lg"), QColor(0xFF, 0x3B, 0x30), 0.1, 8, 10, 0.2, true}, parent)
    { }
};
