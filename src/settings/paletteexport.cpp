/*
 * Turns library palettes into text for other programs and maps form names and file extensions to
 * forms. The forms() table drives every lookup of a form by name or by extension. write() hands a
 * GIMP palette to GimpPalette and every other form to writeAll. writeAll first gives each palette
 * a distinct identifier, then writes either declaration lines (CSS, SCSS, Tailwind) or a JSON
 * token document. Only the slots that Palettes::readableColors returns appear in any of these.
 */
#include "paletteexport.h"

#include "color/colornamemanager.h"
#include "gimppalette.h"
#include "platform/orderedjson.h"
#include "platform/slug.h"
#include "platform/wholefile.h"

#include <QSet>
#include <algorithm>

namespace PaletteExport {
namespace {

const QString fallbackSlug = QStringLiteral("palette");

// The name a palette goes by in a form's identifiers. A Sass variable cannot
// start with a digit; CSS custom properties and token names may.
QString identifierOf(const QString &slug, Form form)
{
    // The slug is never empty here, since slugOf falls back to "palette", so front() has a
    // character to look at. For SCSS, "80s" becomes "palette-80s"; the other forms keep "80s".
    if (form == Form::scss && slug.front().isDigit())
        return fallbackSlug + u'-' + slug;
    return slug;
}

// One name per palette, distinct within the file: a name taken by an earlier
// palette, or by another palette's own slug, gets the first free "-N".
QStringList distinctNames(const QList<LibraryPalette> &palettes, Form form)
{
    QStringList own;
    for (const LibraryPalette &palette : palettes)
        own << identifierOf(slugOf(palette.name), form);
    // Holds every palette's own name, so that a suffixed name cannot take one that a later palette
    // would claim unsuffixed.
    const QSet<QString> reserved(own.cbegin(), own.cend());
    QSet<QString> used;
    QStringList names;
    for (const QString &name : std::as_const(own)) {
        QString chosen = name;
        // An unused name keeps itself; otherwise suffixes are tried from 2 while the name is taken
        // or reserved. Slugs "a", "a", "a-2" give "a", then "a-3" (because "a-2" is reserved),
        // then "a-2".
        for (int n = 2; used.contains(chosen) || (chosen != name && reserved.contains(chosen)); ++n)
            chosen = QStringLiteral("%1-%2").arg(name).arg(n);
        used.insert(chosen);
        names << chosen;
    }
    return names;
}

QString hexOf(const ColorValue &color) { return color.toHex().toLower(); }

// One "PREFIX-N: #rrggbb;" line per colour of every palette.
QByteArray declarations(const QList<LibraryPalette> &palettes, Form form, const QString &prefix, const QString &indent)
{
    const QStringList names = distinctNames(palettes, form);
    QString text;
    for (qsizetype i = 0; i < palettes.size(); ++i) {
        // The first arg fills %1 to %3 and the next two fill %4 and %5. For CSS, indent "  ",
        // prefix "--", name "ete-indien" and slot 3 give "  --ete-indien-3: " followed by the
        // value.
        for (const Palettes::NumberedColor &slot : Palettes::readableColors(palettes[i]))
            text += QStringLiteral("%1%2%3-%4: %5;\n")
                        .arg(indent, prefix, names[i])
                        .arg(slot.number)
                        .arg(hexOf(slot.color));
    }
    return text.toUtf8();
}

QByteArray tokens(const QList<LibraryPalette> &palettes)
{
    const QStringList names = distinctNames(palettes, Form::tokens);
    const ColorNameManager &colorNames = ColorNameManager::shared();
    OrderedJson::Object document;
    for (qsizetype i = 0; i < palettes.size(); ++i) {
        OrderedJson::Object group;
        // Each readable slot becomes one token, keyed by its slot number and described by the
        // closest colour name. The group holding them is keyed by the palette's distinct name.
        for (const Palettes::NumberedColor &slot : Palettes::readableColors(palettes[i])) {
            OrderedJson::Object token;
            token.add(QStringLiteral("$type"), OrderedJson::string(QStringLiteral("color")))
                .add(QStringLiteral("$value"), OrderedJson::string(hexOf(slot.color)))
                .add(QStringLiteral("$description"), OrderedJson::string(colorNames.findClosestColorName(slot.color)));
            group.add(QString::number(slot.number), token);
        }
        document.add(names[i], group);
    }
    return document.toIndentedJson() + '\n';
}

} // namespace

const QList<FormInfo> &forms()
{
    // The order matters beyond menus: formOfFileName takes the first row with a matching
    // extension, and css comes before tailwind, which shares that extension.
    static const QList<FormInfo> all{
        {Form::gpl, QStringLiteral("gpl"), QStringLiteral("gpl"), QStringLiteral("GIMP Palette")},
        {Form::css, QStringLiteral("css"), QStringLiteral("css"), QStringLiteral("CSS Custom Properties")},
        {Form::scss, QStringLiteral("scss"), QStringLiteral("scss"), QStringLiteral("SCSS Variables")},
        {Form::tokens, QStringLiteral("tokens"), QStringLiteral("json"), QStringLiteral("Design Tokens")},
        {Form::tailwind, QStringLiteral("tailwind"), QStringLiteral("css"), QStringLiteral("Tailwind Theme")},
    };
    return all;
}

const FormInfo &infoOf(Form form)
{
    return *std::find_if(forms().cbegin(), forms().cend(), [form](const FormInfo &info) { return info.form == form; });
}

std::optional<Form> formNamed(QStringView name)
{
    for (const FormInfo &info : forms()) {
        if (info.name == name)
            return info.form;
    }
    return std::nullopt;
}

std::optional<Form> formOfFileName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A name with no dot, or with a slash after its last dot, has no extension: in "dir.v2/file"
    // the dot belongs to a directory.
    if (dot < 0 || fileName.indexOf(u'/', dot) >= 0)
        return std::nullopt;
    const QStringView extension = QStringView(fileName).sliced(dot + 1);
    // The first form with the extension: css before tailwind.
    for (const FormInfo &info : forms()) {
        if (extension.compare(info.extension, Qt::CaseInsensitive) == 0)
            return info.form;
    }
    return std::nullopt;
}

Form formOfChoice(const QString &fileName, Form chosenType)
{
    const std::optional<Form> named = formOfFileName(fileName);
    // The typed extension wins only when it differs from the chosen type's. "theme.css" saved with
    // the Tailwind type stays Tailwind, since both use "css", while "x.json" chosen as CSS becomes
    // tokens.
    return named && infoOf(*named).extension != infoOf(chosenType).extension ? *named : chosenType;
}

QString slugOf(const QString &name)
{
    const QString slug = Slug::of(name);
    return slug.isEmpty() ? fallbackSlug : slug;
}

QByteArray write(const LibraryPalette &palette, Form form)
{
    // A GIMP palette holds one palette a file and has its own writer; every other form writes a
    // list of one.
    return form == Form::gpl ? GimpPalette::write(palette) : writeAll({palette}, form);
}

QByteArray writeAll(const QList<LibraryPalette> &palettes, Form form)
{
    switch (form) {
    case Form::css:
        // CSS wraps the lines in :root with a two-space indent, SCSS writes them bare, and
        // Tailwind puts them in @theme with a "--color-" prefix.
        return ":root {\n" + declarations(palettes, form, QStringLiteral("--"), QStringLiteral("  ")) + "}\n";
    case Form::scss: return declarations(palettes, form, QStringLiteral("$"), QString());
    case Form::tokens: return tokens(palettes);
    case Form::tailwind:
        return "@theme {\n" + declarations(palettes, form, QStringLiteral("--color-"), QStringLiteral("  ")) + "}\n";
    case Form::gpl: break;
    }
    // One palette a file: write() takes it.
    Q_UNREACHABLE();
    return {};
}

std::optional<QString> writeFile(const QString &path, const QByteArray &text)
{
    if (const auto reason = writeWholeFile(path, text))
        return QStringLiteral("the file cannot be written (%1)").arg(*reason);
    return std::nullopt;
}

} // namespace PaletteExport
