/*
 * Tests palette storage: the JSON encoding and decoding in Palettes, and the SettingsManager calls
 * that change My Palette and the palette library. Each test builds a SettingsManager over a
 * TempPreferences store and acts on it. It then opens the stored preferences afresh with
 * reopened() to prove the change reached storage. A stored value that cannot be read falls back to
 * a default, logs keptLine's message and is copied under its unreadable key. StoredSettings seeds
 * such bytes before the manager reads them. QSignalSpy on changed and on the store's valueChanged
 * counts notifications and writes.
 */
#include "settings/settingsmanager.h"
#include "support/logcapture.h"
#include "support/temppreferences.h"

#include <QSignalSpy>
#include <QTest>

// Lets MyPaletteColor sit in a QTest data column.
Q_DECLARE_METATYPE(MyPaletteColor)

namespace {

// Slots with ids 1, 2, ... in order; nullptr is an empty slot.
QList<MyPaletteColor> paletteOf(std::initializer_list<const char *> hexes)
{
    // Ids start at 1, so {"ABC", nullptr} gives the slots {1, "ABC"} and {2, empty}.
    QList<MyPaletteColor> palette;
    int id = 0;
    for (const char *hex : hexes)
        palette << MyPaletteColor{++id, hex ? std::optional(QString::fromLatin1(hex)) : std::nullopt};
    return palette;
}

// The two ids differ only in their last digit; the decodePalette rows spell firstId in other
// forms.
const QUuid firstId = QUuid::fromString(QLatin1StringView("6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A01"));
const QUuid secondId = QUuid::fromString(QLatin1StringView("6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A02"));

QByteArray paletteJson(const char *id, const char *name)
{
    // Builds palette JSON with slot 1 holding 1A2B3C and slot 2 empty. The id and name go in
    // unescaped, so they must hold no quote or backslash.
    return QStringLiteral(R"({"id":"%1","name":"%2","colors":[{"id":1,"hex":"1A2B3C"},{"id":2}]})")
        .arg(QLatin1StringView(id), QLatin1StringView(name))
        .toUtf8();
}

QStringList names(const QList<LibraryPalette> &library)
{
    QStringList list;
    for (const LibraryPalette &palette : library)
        list << palette.name;
    return list;
}

QString keptLine(const QString &key)
{
    // The diagnostic that an unreadable stored value produces, naming the key and where its bytes
    // were copied.
    return QStringLiteral("SettingsManager: Could not read %1; kept a copy under Unreadable/%1").arg(key);
}

// Settings over preferences holding `key` with `bytes`.
struct StoredSettings {
    // Bytes are stored before the manager is constructed, because the manager has read and logged
    // them by the end of construction. The optional defers construction until then.
    StoredSettings(const QString &key, const QByteArray &bytes)
    {
        preferences.store().setBytes(key, bytes);
        settings.emplace(preferences.store());
    }
    // Declared before settings, so it is destroyed after the manager that uses its store.
    TempPreferences preferences;
    std::optional<SettingsManager> settings;
};

QStringList writtenKeys(const QSignalSpy &spy)
{
    // valueChanged carries the written key as its first argument.
    QStringList keys;
    for (const QList<QVariant> &arguments : spy)
        keys << arguments.at(0).toString();
    return keys;
}

} // namespace

class TestPalettes : public QObject
{
    Q_OBJECT

private slots:
    // A fresh capture per test keeps log checks to that test's own lines.
    void init() { m_log.emplace(); }
    void cleanup() { m_log.reset(); }

    void encodedForm();
    void decodeColor_data();
    void decodeColor();
    void decodePalette_data();
    void decodePalette();

    void saveMyPaletteColor_data();
    void saveMyPaletteColor();
    void storedMyPalette_data();
    void storedMyPalette();
    void myPaletteOfAnUnknownTypeIsKeptAsItStands();

    void addToLibraryKeepsEveryPalette();
    void loadFromLibraryCopiesThePalette();
    void deleteFromLibraryRemovesEveryMatch();
    void renameLibraryPalette();
    void updateLibraryPaletteColor_data();
    void updateLibraryPaletteColor();
    void replaceLibraryStoresTheNewOne();
    void storedLibrary_data();
    void storedLibrary();

    void search_data();
    void search();

private:
    // Diagnostic lines of the settings under test.
    std::optional<LogCapture> m_log;
};

// Empty slots lose their hex member entirely. Names are escaped as JSON strings, and ids are
// written upper-case without braces.
void TestPalettes::encodedForm()
{
    QCOMPARE(Palettes::encode(paletteOf({"1A2B3C", nullptr})), QByteArray(R"([{"id":1,"hex":"1A2B3C"},{"id":2}])"));
    const LibraryPalette quoted{firstId, QStringLiteral("Say \"hi\"\n"), paletteOf({"ABC"})};
    QCOMPARE(Palettes::encode(quoted),
             QByteArray("{\"id\":\"6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A01\",\"name\":\"Say \\\"hi\\\"\\n\","
                        "\"colors\":[{\"id\":1,\"hex\":\"ABC\"}]}"));
    // A round trip through parse and decodeLibrary keeps a non-ASCII name, an empty name, an empty
    // colour list and "#FFF" exactly as given.
    const QList<LibraryPalette> library{{firstId, QStringLiteral("Ünï 🎨"), paletteOf({"1A2B3C", nullptr, "#FFF"})},
                                        {secondId, QString(), {}}};
    QCOMPARE(Palettes::decodeLibrary(*Palettes::parse(Palettes::encode(library))), std::optional(library));
}

void TestPalettes::decodeColor_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("read");
    QTest::addColumn<MyPaletteColor>("color");

    // A decoded slot needs an integer id. hex may be absent or null, which both mean an empty
    // slot, or a string kept as written.
    QTest::newRow("with hex") << QByteArray(R"({"id":4,"hex":"#aabbcc"})") << true
                              << MyPaletteColor{4, QStringLiteral("#aabbcc")};
    QTest::newRow("empty slot") << QByteArray(R"({"id":2})") << true << MyPaletteColor{2, std::nullopt};
    QTest::newRow("null hex is empty") << QByteArray(R"({"id":2,"hex":null})") << true
                                       << MyPaletteColor{2, std::nullopt};
    // Unknown members are ignored. An empty string stays an empty string rather than becoming an
    // empty slot.
    QTest::newRow("extra member") << QByteArray(R"({"id":1,"hex":"","x":[]})") << true << MyPaletteColor{1, QString()};
    // An id given as text or with a fraction, or a hex given as a number, rejects the whole slot.
    QTest::newRow("id as text") << QByteArray(R"({"id":"1"})") << false << MyPaletteColor{};
    QTest::newRow("fractional id") << QByteArray(R"({"id":1.5})") << false << MyPaletteColor{};
    QTest::newRow("missing id") << QByteArray(R"({"hex":"FFFFFF"})") << false << MyPaletteColor{};
    QTest::newRow("hex as number") << QByteArray(R"({"id":1,"hex":123456})") << false << MyPaletteColor{};
    // parse accepts any JSON value, so decodeColor itself has to refuse a non-object.
    QTest::newRow("not an object") << QByteArray("1") << false << MyPaletteColor{};
}

void TestPalettes::decodeColor()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, read);
    QFETCH(MyPaletteColor, color);

    const auto value = Palettes::parse(json);
    QVERIFY(value);
    const auto decoded = Palettes::decodeColor(*value);
    QCOMPARE(decoded.has_value(), read);
    if (read)
        QCOMPARE(*decoded, color);
}

void TestPalettes::decodePalette_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("read");

    QTest::newRow("as written") << paletteJson("6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A01", "Mine") << true;
    // Upper- and lower-case ids decode to the same firstId. Braces or any non-UUID text reject the
    // palette.
    QTest::newRow("lower-case id") << paletteJson("6f1c2a0e-3b4d-4e5f-8a9b-0c1d2e3f4a01", "Mine") << true;
    QTest::newRow("id in braces") << paletteJson("{6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A01}", "Mine") << false;
    QTest::newRow("id not a UUID") << paletteJson("palette-1", "Mine") << false;
    QTest::newRow("missing name") << QByteArray(R"({"id":"6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A01","colors":[]})")
                                  << false;
    QTest::newRow("missing colours") << QByteArray(R"({"id":"6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A01","name":"x"})")
                                     << false;
    // One unreadable colour rejects the whole palette.
    QTest::newRow("one bad colour") << QByteArray(
        R"({"id":"6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A01","name":"x","colors":[{"id":1},{"id":"2"}]})")
                                    << false;
}

void TestPalettes::decodePalette()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, read);

    // Every json in these rows parses, so dereferencing parse's result is valid here.
    const auto decoded = Palettes::decodePalette(*Palettes::parse(json));
    QCOMPARE(decoded.has_value(), read);
    if (read)
        QCOMPARE(*decoded, (LibraryPalette{firstId, QStringLiteral("Mine"), paletteOf({"1A2B3C", nullptr})}));
}

void TestPalettes::saveMyPaletteColor_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVariant>("hex");
    QTest::addColumn<QByteArray>("result");

    const QByteArray full(R"([{"id":1,"hex":"111111"},{"id":2,"hex":"222222"},{"id":3,"hex":"333333"},)"
                          R"({"id":4,"hex":"444444"},{"id":5,"hex":"555555"}])");
    // With nothing stored, the manager starts from the default palette of five empty slots with
    // ids 1 to 5, and index 0 fills slot 1.
    QTest::newRow("first slot of a fresh palette")
        << QByteArray() << 0 << QVariant(QStringLiteral("1A2B3C"))
        << QByteArray(R"([{"id":1,"hex":"1A2B3C"},{"id":2},{"id":3},{"id":4},{"id":5}])");
    // The index is 0-based, so 2 addresses the slot with id 3.
    QTest::newRow("clearing slot 3") << full << 2 << QVariant()
                                     << QByteArray(R"([{"id":1,"hex":"111111"},{"id":2,"hex":"222222"},{"id":3},)"
                                                   R"({"id":4,"hex":"444444"},{"id":5,"hex":"555555"}])");
    // The hex is stored as given, not normalised.
    QTest::newRow("stored as given") << QByteArray() << 4 << QVariant(QStringLiteral("#abc"))
                                     << QByteArray(R"([{"id":1},{"id":2},{"id":3},{"id":4},{"id":5,"hex":"#abc"}])");
    // Indexes outside the palette, including 3 in a three-slot one, are ignored rather than
    // growing the palette. A null result marks these rows.
    QTest::newRow("position 5") << full << 5 << QVariant(QStringLiteral("1A2B3C")) << QByteArray();
    QTest::newRow("position -1") << full << -1 << QVariant(QStringLiteral("1A2B3C")) << QByteArray();
    QTest::newRow("beyond a short palette")
        << QByteArray(R"([{"id":1},{"id":2},{"id":3}])") << 3 << QVariant(QStringLiteral("1A2B3C")) << QByteArray();
}

void TestPalettes::saveMyPaletteColor()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, index);
    QFETCH(QVariant, hex);
    QFETCH(QByteArray, result);

    TempPreferences preferences;
    // A null QByteArray means nothing stored, so the key is left absent rather than set to empty
    // bytes.
    if (!stored.isNull())
        preferences.store().setBytes(SettingsManager::myPaletteKey, stored);
    SettingsManager settings(preferences.store());
    const QList<MyPaletteColor> before = settings.myPalette();
    QSignalSpy changed(&settings, &SettingsManager::changed);
    QSignalSpy written(&preferences.store(), &PreferencesStore::valueChanged);

    // An invalid QVariant in the row stands for clearing the slot (std::nullopt).
    settings.saveMyPaletteColor(index, hex.isValid() ? std::optional(hex.toString()) : std::nullopt);

    // A rejected call must change nothing: no changed signal and no write to the store.
    if (result.isNull()) {
        QCOMPARE(settings.myPalette(), before);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(written.count(), 0);
        return;
    }
    QCOMPARE(changed.count(), 1);
    // The bytes in storage and the in-memory palette must both equal the expected encoding.
    QCOMPARE(preferences.reopened()->bytes(SettingsManager::myPaletteKey), result);
    QCOMPARE(Palettes::encode(settings.myPalette()), result);
}

void TestPalettes::storedMyPalette_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QList<MyPaletteColor>>("palette");
    QTest::addColumn<bool>("kept");

    // Each unreadable case falls back to the default palette.
    const QList<MyPaletteColor> empty = Palettes::defaultMyPalette();
    QTest::newRow("three entries") << QByteArray(R"([{"id":1,"hex":"1A2B3C"},{"id":2},{"id":3}])")
                                   << paletteOf({"1A2B3C", nullptr, nullptr}) << false;
    // Stored ids are kept as they are, even out of order.
    QTest::newRow("ids as stored") << QByteArray(R"([{"id":9,"hex":"FFF"},{"id":7}])")
                                   << QList<MyPaletteColor>{{9, QStringLiteral("FFF")}, {7, std::nullopt}} << false;
    QTest::newRow("not JSON") << QByteArray("garbage") << empty << true;
    QTest::newRow("an object") << QByteArray(R"({"id":1})") << empty << true;
    // Positions matter, so one unreadable slot drops them all.
    QTest::newRow("one bad slot") << QByteArray(R"([{"id":1,"hex":"1A2B3C"},{"id":"two"},{"id":3}])") << empty << true;
}

void TestPalettes::storedMyPalette()
{
    QFETCH(QByteArray, stored);
    QFETCH(QList<MyPaletteColor>, palette);
    QFETCH(bool, kept);

    StoredSettings s(SettingsManager::myPaletteKey, stored);
    QCOMPARE(s.settings->myPalette(), palette);
    // The log line appears exactly when the stored bytes were unreadable.
    QCOMPARE(m_log->contains(keptLine(SettingsManager::myPaletteKey)), kept);

    // After the next save, the original bytes sit under the unreadable key when they could not be
    // read, and that key is absent otherwise.
    s.settings->saveMyPaletteColor(0, QStringLiteral("ABCDEF"));
    const auto reopened = s.preferences.reopened();
    const auto copy = reopened->bytes(PreferencesStore::unreadableKey(SettingsManager::myPaletteKey));
    QCOMPARE(copy, kept ? std::optional(stored) : std::nullopt);
}

void TestPalettes::myPaletteOfAnUnknownTypeIsKeptAsItStands()
{
    // Not bytes at all: a serialised type of another program.
    const QByteArray line = R"x(MyPaletteColors=@Variant(\0\0\0\x7f\0\0\0\x5QJunk))x";
    // The line goes into the preferences text under [General] exactly as written.
    TempPreferences preferences("[General]\n" + line + '\n');
    SettingsManager settings(preferences.store());
    QCOMPARE(settings.myPalette(), Palettes::defaultMyPalette());
    QVERIFY(m_log->contains(keptLine(SettingsManager::myPaletteKey)));

    settings.saveMyPaletteColor(0, QStringLiteral("ABCDEF"));
    // After a save the same line appears word for word under [Unreadable], while the key itself
    // holds the new encoding.
    QVERIFY2(preferences.contents().contains("[Unreadable]\n" + line + '\n'), preferences.contents().constData());
    QCOMPARE(preferences.reopened()->bytes(SettingsManager::myPaletteKey), Palettes::encode(settings.myPalette()));
}

void TestPalettes::addToLibraryKeepsEveryPalette()
{
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    QSignalSpy changed(&settings, &SettingsManager::changed);
    const QList<MyPaletteColor> colors = paletteOf({"111111", nullptr, "333333", nullptr, "555555"});

    // Adding twice with the same untrimmed name keeps both entries, each with its own non-null id.
    settings.addToLibrary(QStringLiteral(" Brand "), colors);
    settings.addToLibrary(QStringLiteral(" Brand "), colors);

    const QList<LibraryPalette> library = settings.libraryPalettes();
    QCOMPARE(names(library), (QStringList{" Brand ", " Brand "}));
    QVERIFY(library[0].id != library[1].id);
    QVERIFY(!library[0].id.isNull());
    QCOMPARE(library[1].colors, colors);
    // Library changes emit no changed signal, unlike saveMyPaletteColor.
    QCOMPARE(changed.count(), 0);
    const auto reopened = preferences.reopened();
    // A manager built over the reopened store reads the same library back.
    QCOMPARE(SettingsManager(*reopened).libraryPalettes(), library);
}

void TestPalettes::loadFromLibraryCopiesThePalette()
{
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    const QList<MyPaletteColor> saved = paletteOf({"111111", nullptr, "333333", nullptr, "555555"});
    settings.addToLibrary(QStringLiteral("Saved"), saved);
    // Overwrites all five slots so that the load below is visible.
    for (int i = 0; i < 5; ++i)
        settings.saveMyPaletteColor(i, QStringLiteral("EEEEEE"));
    const QUuid id = settings.libraryPalettes().first().id;

    QSignalSpy written(&preferences.store(), &PreferencesStore::valueChanged);
    // An unknown id writes nothing.
    settings.loadFromLibrary(QUuid::createUuid());
    QCOMPARE(written.count(), 0);

    settings.loadFromLibrary(id);
    QCOMPARE(settings.myPalette(), saved);
    // Editing My Palette after a load leaves the library entry untouched, so the load copied the
    // colours.
    settings.saveMyPaletteColor(1, QStringLiteral("ABCDEF"));
    QCOMPARE(settings.libraryPalettes().first().colors, saved);

    const auto reopened = preferences.reopened();
    const SettingsManager next(*reopened);
    // Both the edited My Palette and the unchanged library entry survive a reopen.
    QCOMPARE(next.myPalette(), paletteOf({"111111", "ABCDEF", "333333", nullptr, "555555"}));
    QCOMPARE(next.libraryPalettes().first().colors, saved);
}

void TestPalettes::deleteFromLibraryRemovesEveryMatch()
{
    // Two palettes that share an id, as only stored data can hold them.
    const QByteArray stored = "[" + paletteJson("6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A01", "A") + ","
        + paletteJson("6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A02", "B") + ","
        + paletteJson("6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A01", "C") + "]";
    StoredSettings s(SettingsManager::libraryKey, stored);
    QSignalSpy written(&s.preferences.store(), &PreferencesStore::valueChanged);

    // Every palette with firstId goes, A and C alike, leaving B.
    s.settings->deleteFromLibrary(firstId);
    QCOMPARE(names(s.settings->libraryPalettes()), QStringList{"B"});
    // An id that is gone still rewrites the unchanged library.
    s.settings->deleteFromLibrary(firstId);
    // The written keys show that the library lives under "PaletteLibrary".
    QCOMPARE(writtenKeys(written), (QStringList{"PaletteLibrary", "PaletteLibrary"}));

    const auto reopened = s.preferences.reopened();
    QCOMPARE(names(SettingsManager(*reopened).libraryPalettes()), QStringList{"B"});
}

void TestPalettes::renameLibraryPalette()
{
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    settings.addToLibrary(QStringLiteral("Old"), paletteOf({"111111"}));
    settings.addToLibrary(QStringLiteral("Other"), paletteOf({"222222"}));
    const QUuid id = settings.libraryPalettes().first().id;
    QSignalSpy written(&preferences.store(), &PreferencesStore::valueChanged);

    // An unknown id writes nothing, and an empty name is accepted as given.
    settings.renameLibraryPalette(QUuid::createUuid(), QStringLiteral("Lost"));
    QCOMPARE(written.count(), 0);
    settings.renameLibraryPalette(id, QString());

    QCOMPARE(names(settings.libraryPalettes()), (QStringList{"", "Other"}));
    const auto reopened = preferences.reopened();
    const QList<LibraryPalette> stored = SettingsManager(*reopened).libraryPalettes();
    QCOMPARE(names(stored), (QStringList{"", "Other"}));
    // Renaming keeps the palette's id and its place in the list.
    QCOMPARE(stored.first().id, id);
}

void TestPalettes::updateLibraryPaletteColor_data()
{
    QTest::addColumn<bool>("knownPalette");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<MyPaletteColor>>("colors");

    const QList<MyPaletteColor> saved = paletteOf({"111111", nullptr, "333333", nullptr, "555555"});
    // Index 1 is the empty second slot. Only an in-range index in a known palette changes
    // anything.
    QTest::newRow("empty slot gets a colour")
        << true << 1 << paletteOf({"111111", "ABCDEF", "333333", nullptr, "555555"});
    QTest::newRow("last slot") << true << 4 << paletteOf({"111111", nullptr, "333333", nullptr, "ABCDEF"});
    QTest::newRow("position 5") << true << 5 << saved;
    QTest::newRow("position -1") << true << -1 << saved;
    QTest::newRow("unknown palette") << false << 0 << saved;
}

void TestPalettes::updateLibraryPaletteColor()
{
    QFETCH(bool, knownPalette);
    QFETCH(int, index);
    QFETCH(QList<MyPaletteColor>, colors);

    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    settings.addToLibrary(QStringLiteral("Saved"), paletteOf({"111111", nullptr, "333333", nullptr, "555555"}));
    const QUuid id = knownPalette ? settings.libraryPalettes().first().id : QUuid::createUuid();
    QSignalSpy written(&preferences.store(), &PreferencesStore::valueChanged);

    settings.updateLibraryPaletteColor(id, index, QStringLiteral("ABCDEF"));

    QCOMPARE(settings.libraryPalettes().first().colors, colors);
    // A write happens only when the colours actually change. Out-of-range indexes and unknown
    // palettes leave the store untouched.
    const bool changed = colors != paletteOf({"111111", nullptr, "333333", nullptr, "555555"});
    QCOMPARE(written.count(), changed ? 1 : 0);
    const auto reopened = preferences.reopened();
    QCOMPARE(SettingsManager(*reopened).libraryPalettes().first().colors, colors);
}

void TestPalettes::replaceLibraryStoresTheNewOne()
{
    TempPreferences preferences;
    SettingsManager settings(preferences.store());
    settings.addToLibrary(QStringLiteral("Local"), paletteOf({"111111"}));
    const QList<LibraryPalette> fetched{{firstId, QStringLiteral("Fetched"), paletteOf({"ABCDEF", nullptr})}};

    // replaceLibrary drops the locally added palette and keeps the fetched list's ids as given.
    settings.replaceLibrary(fetched);
    QCOMPARE(settings.libraryPalettes(), fetched);
    const auto reopened = preferences.reopened();
    QCOMPARE(SettingsManager(*reopened).libraryPalettes(), fetched);
}

void TestPalettes::storedLibrary_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<bool>("kept");

    const QByteArray a = paletteJson("6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A01", "A");
    const QByteArray c = paletteJson("6F1C2A0E-3B4D-4E5F-8A9B-0C1D2E3F4A03", "C");
    // Readable values load as stored and leave neither a copy nor a log line.
    QTest::newRow("readable") << "[" + a + "," + c + "]" << QStringList{"A", "C"} << false;
    QTest::newRow("empty") << QByteArray("[]") << QStringList() << false;
    // Palettes stand alone: the readable ones are used.
    QTest::newRow("one bad palette") << "[" + a + R"(,{"id":"x","name":"B","colors":[]},)" + c + "]"
                                     << QStringList{"A", "C"} << true;
    // Unparsable text or a value that is not a list loads as an empty library, logged and copied.
    QTest::newRow("not JSON") << QByteArray("[{") << QStringList() << true;
    QTest::newRow("not a list") << a << QStringList() << true;
}

void TestPalettes::storedLibrary()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, loaded);
    QFETCH(bool, kept);

    StoredSettings s(SettingsManager::libraryKey, stored);
    QCOMPARE(names(s.settings->libraryPalettes()), loaded);
    QCOMPARE(m_log->contains(keptLine(SettingsManager::libraryKey)), kept);

    // Adding a palette saves the library, so New is appended to whatever loaded. The unreadable
    // copy keeps the original bytes, even for one bad palette where the rest still loaded.
    s.settings->addToLibrary(QStringLiteral("New"), Palettes::defaultMyPalette());
    const auto reopened = s.preferences.reopened();
    QCOMPARE(names(SettingsManager(*reopened).libraryPalettes()), loaded + QStringList{"New"});
    const auto copy = reopened->bytes(PreferencesStore::unreadableKey(SettingsManager::libraryKey));
    QCOMPARE(copy, kept ? std::optional(stored) : std::nullopt);
}

void TestPalettes::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");

    // Search matches a substring of each name regardless of case and returns matches in library
    // order. Empty text matches every name.
    QTest::newRow("empty lists all") << QString() << QStringList{"Ocean Blues", "SUNSET", "forest", "Straße Ärger"};
    QTest::newRow("small letters find capitals") << "sunset" << QStringList{"SUNSET"};
    QTest::newRow("stored order") << "o" << QStringList{"Ocean Blues", "forest"};
    // The text is not trimmed: a space finds only names that contain one, and " sunset" finds
    // nothing.
    QTest::newRow("a space as typed") << " " << QStringList{"Ocean Blues", "Straße Ärger"};
    QTest::newRow("not trimmed") << " sunset" << QStringList();
    // Case folding covers non-ASCII letters too.
    QTest::newRow("beyond ASCII") << "äRGER" << QStringList{"Straße Ärger"};
    QTest::newRow("nothing") << "violet" << QStringList();
}

void TestPalettes::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);

    QList<LibraryPalette> library;
    // The ids are random on each run, so the expected lists depend on the names alone.
    for (const char *name : {"Ocean Blues", "SUNSET", "forest", "Straße Ärger"})
        library << LibraryPalette{QUuid::createUuid(), QString::fromUtf8(name), {}};
    QCOMPARE(names(Palettes::search(library, text)), found);
}

QTEST_GUILESS_MAIN(TestPalettes)
#include "tst_palettes.moc"
