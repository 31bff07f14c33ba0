// Writes the C++ source of the shipped colour-name table: the list parsed at
// build time by the same code that parses any list at run time, so a start
// that finds the shipped list unchanged has nothing left to parse.
//
//   tintora_colornametablegen LIST.csv OUTPUT.cpp

#include "color/colornamemanager.h"
#include "platform/log.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

template <typename... Arguments>
QByteArray format(const char *pattern, Arguments... arguments)
{
    QByteArray out(std::snprintf(nullptr, 0, pattern, arguments...), Qt::Uninitialized);
    std::snprintf(out.data(), size_t(out.size()) + 1, pattern, arguments...);
    return out;
}

QByteArray stringLiteral(QByteArrayView bytes)
{
    QByteArray out = "\"";
    qsizetype lineLength = 0;
    for (const char c : bytes) {
        const auto u = uchar(c);
        if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\')
            out += c;
        else
            out += format("\\%03o", unsigned(u));
        if (++lineLength == 100) {
            out += "\"\n\"";
            lineLength = 0;
        }
    }
    return out + '"';
}

QByteArray source(const ColorNameManager &list, qsizetype listSize, quint64 listHash)
{
    const ColorNameTable &table = list.table();
    QByteArray out = "// Generated at build time from the shipped colour-name list. Do not edit.\n"
                     "#include \"color/colornametable.h\"\n\n";
    if (table.entries.empty())
        return out + "const ShippedColorNames *shippedColorNames() { return nullptr; }\n";
    out += "namespace {\n\nconstexpr ColorNameTable::Entry entries[] = {\n";
    for (const ColorNameTable::Entry &e : table.entries)
        out += format("{%u,%u,%u,%u},\n", unsigned(e.nameStart), unsigned(e.r), unsigned(e.g), unsigned(e.b));
    out += "};\n\nconstexpr char names[] = " + stringLiteral(table.names) + ";\n\nconstexpr quint32 byGreen[] = {\n";
    for (const quint32 position : table.byGreen)
        out += QByteArray::number(position) + ",\n";
    out += format("};\n\nconstexpr ShippedColorNames shipped{%lld, %lluULL, "
                  "{entries, QByteArrayView(names, %lld), byGreen}};\n\n} // namespace\n\n",
                  static_cast<long long>(listSize), static_cast<unsigned long long>(listHash),
                  static_cast<long long>(table.names.size()));
    return out + "const ShippedColorNames *shippedColorNames() { return &shipped; }\n";
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LIST.csv OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    Log::setSink([](Log::Kind, const QString &) {});
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(list.errorString()));
        return 1;
    }
    const QByteArray bytes = list.readAll();
    if (!QByteArrayView(bytes).isValidUtf8()) {
        std::fprintf(stderr, "%s: not valid UTF-8 text\n", argv[1]);
        return 1;
    }
    ColorNameManager parsed;
    parsed.loadText(bytes);
    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly) || output.write(source(parsed, bytes.size(), colorListHash(bytes))) < 0
        || !output.commit()) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(output.errorString()));
        return 1;
    }
    return 0;
}
