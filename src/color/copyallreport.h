#pragma once

#include "colorvalue.h"

#include <QString>

// "Copy all": a foreground and a background colour with their contrast, as
// the picker state copies it and `tintora report` prints it.
namespace CopyAllReport {

// One colour of the report: its value, its hex text as the picker state holds
// it (the text form writes it as it stands, "FFFFFF" right after start), and
// its nearest name.
struct ReportedColor {
    ColorValue color;
    QString hex;
    QString name;
};

// Four lines: each colour in five notations, the ratio, the WCAG verdicts.
QString text(const ReportedColor &foreground, const ReportedColor &background);

// The same with each colour's name, indented two blanks a level; the hex
// always with one "#".
QString json(const ReportedColor &foreground, const ReportedColor &background);

} // namespace CopyAllReport
