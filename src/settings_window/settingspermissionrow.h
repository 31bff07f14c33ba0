#pragma once

#include "windows/permissionrow.h"

// The settings window's permission row: a red cross while picking cannot
// work. No button: no desktop has a place where the user grants it (on
// Wayland the portal's back end has to be installed, which the row says).
class SettingsPermissionRow : public PermissionRow
{
    Q_OBJECT

public:
    SettingsPermissionRow(const QString &title, const QString &description, QWidget *parent = nullptr)
        : PermissionRow(title, description,
                        {QString(), QStringLiteral("x-lg"), QColor(0xFF, 0x3B, 0x30), 0.1, 8, 10, 0.2, true}, parent)
    { }
};
