#pragma once

#include "settings/apptheme.h"

#include <QTest>

Q_DECLARE_METATYPE(AppTheme)

// A test table of one row per theme, in the column "theme".
inline void addThemeRows()
{
    QTest::addColumn<AppTheme>("theme");
    for (AppTheme theme : AppThemes::allCases)
        QTest::newRow(qPrintable(AppThemes::rawValue(theme))) << theme;
}
