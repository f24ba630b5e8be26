// Hive files that once broke the parser, and the typed hex forms the registry editor writes.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/RegistryHive.h"

namespace {

QString fixture(const char* name)
{
    return testsupport::sourceDir() + QStringLiteral("/tests/fixtures/readers/") + QString::fromUtf8(name);
}

// A lone surrogate has no UTF-8 form, so it goes in as a QChar between the two converted parts.
QString withSurrogate(const char* before, char16_t surrogate, const char* after)
{
    return QString::fromUtf8(before) + QChar(surrogate) + QString::fromUtf8(after);
}

TEST(RegistryHiveFiles, LongContinuedHexValueKeepsEveryByte)
{
    const RegistryHive hive = RegistryHive::load(fixture("registry_long_hex_10000.reg"));
    const auto big = hive.value(QStringLiteral("SOFTWARE\\BIPlatform"), QStringLiteral("Big"));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->type, RegValue::Binary);
    // "00," then 10,000 lines of "00,01,02,03," then "ff".
    QByteArray expected(1, '\0');
    for (int i = 0; i < 10000; ++i)
        expected.append("\x00\x01\x02\x03", 4);
    expected.append('\xff');
    EXPECT_EQ(big->raw.size(), 40002);
    EXPECT_EQ(big->raw, expected);
}

// 40,000 levels in an 80 KB file: a table of full paths held 40,000 paths of up to 80,000
// characters (3 GB).
TEST(RegistryHiveFiles, DeepKeyIsWalkedLevelByLevel)
{
    constexpr int Depth = 40000;
    QByteArray content = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER";
    QString path;
    // Each level takes two characters and differs in case between file and lookup: "\A" and "\a"
    // at even i, "\b" and "\B" at odd i. So path.left(2 * 1001) ends with the level of i = 1000,
    // an "a", and its only child is the "b" written for i = 1001.
    for (int i = 0; i < Depth; ++i) {
        content += i % 2 ? "\\b" : "\\A";
        path += i % 2 ? QStringLiteral("\\B") : QStringLiteral("\\a");
    }
    content += "]\n\"deepest\"=\"here\"\n";
    const RegistryHive hive = RegistryHive::parse(content);
    const auto deepest = hive.value(path, QStringLiteral("DEEPEST"));
    ASSERT_TRUE(deepest);
    EXPECT_EQ(deepest->text, QStringLiteral("here"));
    // Names as written, found through a path written in another case.
    EXPECT_EQ(hive.subKeys(path.left(2 * 1001)), QStringList{"b"});
    EXPECT_TRUE(hive.subKeys(path).isEmpty());
    // The path ends with the level of i = 39,999, so one more level must not be found.
    EXPECT_FALSE(hive.hasKey(path + QStringLiteral("\\a")));
}

// The name that subKeys() returns is fed back into hasKey(), so listing and lookup must treat the
// surrogate alike. The second lookup changes the case of the parent only.
TEST(RegistryHiveFiles, KeyWithALoneSurrogateIsFoundByTheNameItIsListedUnder)
{
    const RegistryHive hive = RegistryHive::load(fixture("registry_lone_surrogate_key.reg"));
    const QStringList listed = hive.subKeys(QStringLiteral("H"));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(hive.hasKey(QStringLiteral("H\\") + listed.first()));
    EXPECT_TRUE(hive.hasKey(QStringLiteral("h\\") + listed.first()));
}

// The surrogate is the same in both fields; just the letters around it change case.
struct SurrogateCase {
    QString stored;  // the key as written in the file, under [HKEY_CURRENT_USER\...]
    QString lookup;  // the same key, written in another case
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. The surrogate is
// lost in UTF-8, so the text serves for display only.
void PrintTo(const SurrogateCase& c, std::ostream* out)
{
    *out << c.stored.toUtf8().toStdString();
}

class LoneSurrogateKeys : public ::testing::TestWithParam<SurrogateCase> {};

TEST_P(LoneSurrogateKeys, StoreAndLookUpFoldAlike)
{
    const SurrogateCase& c = GetParam();
    // The value is named after the last level of its key, so one file tests the case folding of
    // key paths and of value names. A key without a backslash, such as the second case, gives its
    // whole name.
    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\") + c.stored +
                         QStringLiteral("]\n\"") + c.stored.section(u'\\', -1) + QStringLiteral("\"=\"v\"\n");
    // UTF-8 cannot carry a lone surrogate: the file is UTF-16, as the registry editor writes it.
    QByteArray utf16("\xff\xfe", 2);
    // The low byte goes first, to match the ff fe mark: "A" (0x0041) becomes 41 00, and the
    // surrogate 0xd900 becomes 00 d9.
    for (const QChar ch : text)
        utf16.append(static_cast<char>(ch.unicode() & 0xff)).append(static_cast<char>(ch.unicode() >> 8));
    const RegistryHive hive = RegistryHive::parse(utf16);
    for (const QString& path : {c.stored, c.lookup}) {
        EXPECT_TRUE(hive.hasKey(path));
        const auto value = hive.value(path, c.lookup.section(u'\\', -1));
        ASSERT_TRUE(value);
        EXPECT_EQ(value->text, QStringLiteral("v"));
    }
}

// The surrogate stands at the start of a nested level, inside a top-level key, and after a letter
// in a nested level. 0xd900 and 0xd83d are high surrogates without their low half, 0xdc00 is a low
// one without its high half.
INSTANTIATE_TEST_SUITE_P(
    Keys, LoneSurrogateKeys,
    ::testing::Values(SurrogateCase{withSurrogate("A\\", 0xd900, "b"), withSurrogate("a\\", 0xd900, "B")},
                      SurrogateCase{withSurrogate("Key", 0xdc00, "Tail"), withSurrogate("KEY", 0xdc00, "tail")},
                      SurrogateCase{withSurrogate("Mixed\\x", 0xd83d, "Y"), withSurrogate("mixed\\X", 0xd83d, "y")}),
    [](const ::testing::TestParamInfo<SurrogateCase>& info) { return "Case" + std::to_string(info.index); });

TEST(RegistryHiveTypes, HexFormsAreDecodedByTheirType)
{
    const RegistryHive hive = RegistryHive::parse(
        "Windows Registry Editor Version 5.00\n"
        "[HKEY_CURRENT_USER\\K]\n"
        "\"sz\"=hex(1):48,00,e9,00,\\\n  3b,04,00,00\n"
        "\"expand\"=hex(2):25,00,50,00,25,00,00,00\n"
        "\"dword\"=hex(4):fe,ff,ff,ff\n"
        "\"multi\"=hex(7):61,00,00,00,62,00,63,00,00,00,00,00\n"
        "\"qword\"=hex(b):01,00,00,00,00,00,00,80\n"
        "\"blob\"=hex:01,02\n");
    const auto sz = hive.value("K", "sz");
    ASSERT_TRUE(sz);
    EXPECT_EQ(sz->type, RegValue::String);
    // Two bytes make one character, low byte first: 48 00 is H, e9 00 is U+00E9, and 3b 04 from
    // the continued line is U+043B. The closing 00 00 is not part of the text.
    EXPECT_EQ(sz->text, QStringLiteral("H\u00e9\u043b"));

    EXPECT_EQ(hive.value("K", "expand")->type, RegValue::ExpandString);
    EXPECT_EQ(hive.value("K", "expand")->text, QStringLiteral("%P%"));

    EXPECT_EQ(hive.value("K", "dword")->type, RegValue::Dword);
    // fe ff ff ff is 0xfffffffe with the low byte first, which is -2 as a signed 32-bit number.
    EXPECT_EQ(hive.value("K", "dword")->number, -2);

    const auto multi = hive.value("K", "multi");
    EXPECT_EQ(multi->type, RegValue::MultiString);
    // 61 00 is "a" and 00 00 ends it; 62 00 63 00 is "bc" and 00 00 ends that. The last 00 00
    // closes the list and must not add an empty string.
    EXPECT_EQ(multi->strings, (QStringList{"a", "bc"}));

    EXPECT_EQ(hive.value("K", "qword")->type, RegValue::Qword);
    // The top byte 80 sets the sign bit, so the expected value is written unsigned and cast to the
    // signed type of number64.
    EXPECT_EQ(hive.value("K", "qword")->number64, static_cast<qint64>(0x8000000000000001ull));

    EXPECT_EQ(hive.value("K", "blob")->raw, QByteArray("\x01\x02"));
}

// Under the REGEDIT4 header the same hex types hold one-byte text: c3 a9 is read as UTF-8 and
// gives the single character U+00E9, and one zero byte ends a string instead of two.
TEST(RegistryHiveTypes, Regedit4StringsAreEightBit)
{
    const RegistryHive hive = RegistryHive::parse("REGEDIT4\n"
                                                  "[HKEY_CURRENT_USER\\K]\n"
                                                  "\"sz\"=hex(1):48,69,c3,a9,00\n"
                                                  "\"multi\"=hex(7):61,00,62,63,00,00\n");
    EXPECT_EQ(hive.value("K", "sz")->text, QStringLiteral("Hi\u00e9"));
    EXPECT_EQ(hive.value("K", "multi")->strings, (QStringList{"a", "bc"}));
}

} // namespace
