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

// The same table with the light and the dark theme only: the pictures a person
// looks at.
inline void addLightAndDarkRows()
{
    QTest::addColumn<AppTheme>("theme");
    QTest::newRow("light") << AppTheme::light;
    QTest::newRow("dark") << AppTheme::dark;
}
