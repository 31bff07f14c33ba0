#pragma once

#include "palettes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Library palettes written for other programs: a GIMP palette, or the
// colours as CSS custom properties, SCSS variables, design tokens (the
// Design Tokens Community Group's JSON) or a Tailwind CSS 4 theme. Outside
// the GIMP palette each colour is named after the palette's slug and its
// slot's number ("ete-indien-3"), its value "#rrggbb".
namespace PaletteExport {

enum class Form { gpl, css, scss, tokens, tailwind };

struct FormInfo {
    Form form;
    // The word `--as` takes.
    QString name;
    // The file name extension, without its dot.
    QString extension;
    // What a file dialog calls the file type.
    QString title;
};

// Every form, in the order they are offered.
const QList<FormInfo> &forms();
const FormInfo &infoOf(Form form);
std::optional<Form> formNamed(QStringView name);
// The form a file name's extension stands for: ".css" is plain CSS (a
// Tailwind theme is written as .css too, but only when asked for by name).
std::optional<Form> formOfFileName(const QString &fileName);
// The form a save dialog's answer asks for: the chosen file type's, unless
// the name typed ends in another form's extension, which the file then
// carries ("x.json" chosen with the CSS type holds tokens).
Form formOfChoice(const QString &fileName, Form chosenType);

// The palette name as an identifier (see Slug::of); "palette" when nothing of
// it is left.
QString slugOf(const QString &name);

// The file text of one palette, UTF-8 with "\n" line ends.
QByteArray write(const LibraryPalette &palette, Form form);
// Several palettes in one file, in the order given, each under a name of its
// own (palettes whose slugs are alike get "-2", "-3"). Every form but gpl,
// which holds one palette a file.
QByteArray writeAll(const QList<LibraryPalette> &palettes, Form form);

// Writes file text in one piece (an existing file is replaced only once the
// new one is complete); the reason when it cannot.
std::optional<QString> writeFile(const QString &path, const QByteArray &text);

} // namespace PaletteExport
