/*
 * Parses a sample registry export and some shorter inputs, then asks the hive for values, value
 * names and subkeys. The parameterized cases look up single values, and the tests after them cover
 * hex data, malformed lines, key order, encodings and missing files. The last test writes a hive
 * file into a temporary prefix and reaches it first by argument, then through the environment
 * variable.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/PlatformPrefix.h"
#include "platform/RegistryHive.h"

namespace {

// Lookups leave out the root name, so keys from both HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER are
// found in the one hive. Good and broken lines are mixed on purpose: a test below counts the
// values of the Sales key, so a value added there changes that count.
const QByteArray Sample =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; a comment line\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BIPlatform\\Data Sources\\Sales]\r\n"
    "\"Location\"=\"sales.db\"\r\n"
    "\"MetadataLogin\"=\"jdoe\"\r\n"
    "\"Count\"=dword:0000002a\r\n"
    "\"Negative\"=dword:ffffffff\r\n"
    "\"Quoted\"=\"say \\\"hi\\\" to C:\\\\temp\\\\\"\r\n"
    "@=\"the default\"\r\n"
    "\"Blob\"=hex:01,02,\\\r\n"
    "  ff\r\n"
    "\"Expand\"=hex(2):41,00,00,00\r\n"
    "\"Big\"=qword:0000000000000001\r\n"
    "this line is nonsense\r\n"
    "\"Unclosed=\"x\"\r\n"
    "\"BadDword\"=dword:xyz\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BIPlatform\\Data Sources\\Castor Archive]\r\n"
    "\"Location\"=\"castor.db\"\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BIPlatform\\Data Sources\\{B3A1-0001}]\r\n"
    "[HKEY_CURRENT_USER\\SOFTWARE\\BIPlatform\\Client\\Logon]\r\n"
    "\"Sales\\\\LOGIN\"=\"from user hive\"\r\n"
    "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Removed]\r\n"
    "\"Ignored\"=\"x\"\r\n"
    "[broken key line\r\n"
    "\"AfterBroken\"=\"x\"\r\n";

const QString SalesKey = QStringLiteral("SOFTWARE\\BIPlatform\\Data Sources\\Sales");

// The type decides which field is compared: number for a Dword, text for the rest. The other field
// is a filler.
struct ValueCase {
    const char* key;
    const char* name;
    int type;
    const char* text;
    qint32 number;
};

void PrintTo(const ValueCase& c, std::ostream* out)
{
    *out << c.key << " / " << c.name;
}

class RegistryHiveValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RegistryHiveValues, ReadsValue)
{
    const RegistryHive hive = RegistryHive::parse(Sample);
    const ValueCase& c = GetParam();
    const auto value = hive.value(QString::fromUtf8(c.key), QString::fromUtf8(c.name));
    // A fatal check, because the lines after it dereference the optional.
    ASSERT_TRUE(value.has_value()) << c.name;
    EXPECT_EQ(value->type, c.type);
    if (c.type == RegValue::Dword)
        EXPECT_EQ(value->number, c.number);
    else
        EXPECT_EQ(value->text, QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Sample, RegistryHiveValues,
    ::testing::Values(ValueCase{"SOFTWARE\\BIPlatform\\Data Sources\\Sales", "Location", 1, "sales.db", 0},
                      // key paths and value names are case-insensitive; slashes at the ends do not matter
                      ValueCase{"software\\biplatform\\DATA SOURCES\\sales\\", "metadatalogin", 1, "jdoe", 0},
                      ValueCase{"SOFTWARE\\BIPlatform\\Data Sources\\Sales", "Count", 4, "", 42},
                      ValueCase{"SOFTWARE\\BIPlatform\\Data Sources\\Sales", "Negative", 4, "", -1},
                      ValueCase{"SOFTWARE\\BIPlatform\\Data Sources\\Sales", "Quoted", 1, "say \"hi\" to C:\\temp\\", 0},
                      ValueCase{"SOFTWARE\\BIPlatform\\Data Sources\\Sales", "", 1, "the default", 0},
                      ValueCase{"SOFTWARE\\BIPlatform\\Data Sources\\Sales", "Big", 0, "qword:0000000000000001", 0},
                      ValueCase{"SOFTWARE\\BIPlatform\\Client\\Logon\\", "Sales\\LOGIN", 1, "from user hive", 0}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return "Case" + std::to_string(info.index); });

TEST(RegistryHive, KeepsHexValuesWithTheirBytesAcrossContinuationLines)
{
    const RegistryHive hive = RegistryHive::parse(Sample);
    const auto blob = hive.value(SalesKey, QStringLiteral("Blob"));
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->type, RegValue::Binary);
    // The backslash at the end of the line joins the next one, whose indent is skipped, so 01,02
    // and ff form one value.
    EXPECT_EQ(blob->raw, QByteArray("\x01\x02\xff", 3));
    const auto expand = hive.value(SalesKey, QStringLiteral("Expand"));
    ASSERT_TRUE(expand);
    EXPECT_EQ(expand->type, 2);
    // raw keeps all four bytes, 41 00 00 00, with the terminator that decoded text leaves out.
    EXPECT_EQ(expand->raw.size(), 4);
}

TEST(RegistryHive, SkipsMalformedLinesAndDeletedKeys)
{
    const RegistryHive hive = RegistryHive::parse(Sample);
    EXPECT_FALSE(hive.value(SalesKey, QStringLiteral("BadDword")));
    EXPECT_FALSE(hive.value(SalesKey, QStringLiteral("Unclosed")));
    // A header that starts with "[-" makes no key, so the value under it has nowhere to go either.
    EXPECT_FALSE(hive.hasKey(QStringLiteral("SOFTWARE\\Removed")));
    // Eight named values and the default one make nine; the nonsense line, Unclosed and BadDword
    // add nothing.
    EXPECT_EQ(hive.valueNames(SalesKey).size(), 9);
    // Values after a broken key line do not land in the key before it.
    EXPECT_FALSE(hive.value(QStringLiteral("SOFTWARE\\BIPlatform\\Client\\Logon"), QStringLiteral("AfterBroken")));
}

TEST(RegistryHive, ListsSubKeysInFileOrderIncludingImpliedParents)
{
    const RegistryHive hive = RegistryHive::parse(Sample);
    EXPECT_EQ(hive.subKeys(QStringLiteral("SOFTWARE\\BIPlatform\\Data Sources")),
              (QStringList{"Sales", "Castor Archive", "{B3A1-0001}"}));
    // BIPlatform has no header line of its own and exists through the longer paths. Its children
    // come from both roots: Data Sources from the machine keys, Client from the user key further
    // down.
    EXPECT_EQ(hive.subKeys(QStringLiteral("SOFTWARE\\BIPlatform")), (QStringList{"Data Sources", "Client"}));
    EXPECT_TRUE(hive.subKeys(QStringLiteral("SOFTWARE\\Nothing")).isEmpty());
    EXPECT_FALSE(hive.value(QStringLiteral("SOFTWARE\\Nothing"), QStringLiteral("x")));
}

TEST(RegistryHive, AcceptsRegedit4Utf8BomAndUtf16)
{
    const QByteArray regedit4 = "\xEF\xBB\xBFREGEDIT4\n\n[HKEY_CURRENT_USER\\A\\B]\n\"V\"=\"w\"\n";
    EXPECT_EQ(RegistryHive::parse(regedit4).value(QStringLiteral("A\\B"), QStringLiteral("V"))->text, "w");

    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\A]\r\n\"N\"=\"\u00e9t\u00e9\"\r\n");
    QByteArray utf16("\xff\xfe", 2);
    // size() counts 16-bit units, so the byte length is twice that. The units are copied in the
    // machine's own order, which agrees with the ff fe mark on a little-endian machine.
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_EQ(RegistryHive::parse(utf16).value(QStringLiteral("A"), QStringLiteral("N"))->text, QStringLiteral("\u00e9t\u00e9"));
}

TEST(RegistryHive, MissingFileAndGarbageGiveAnEmptyHive)
{
    EXPECT_TRUE(RegistryHive::load(QStringLiteral("/nonexistent/machine.reg")).subKeys({}).isEmpty());
    // The length is given because the first byte is zero: without it the array would be empty and
    // the parser would see no garbage.
    const QByteArray garbage("\x00\x01\x02[[[\"=\n\\\\\\", 12);
    EXPECT_TRUE(RegistryHive::parse(garbage).valueNames(QStringLiteral("x")).isEmpty());
}

TEST(PlatformPrefix, HivesComeFromTheGivenPrefixOrTheEnvironment)
{
    QTemporaryDir dir;
    QFile machine(dir.filePath(QStringLiteral("machine.reg")));
    ASSERT_TRUE(machine.open(QIODevice::WriteOnly));
    machine.write("REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n\"V\"=\"here\"\n");
    // Closing flushes the buffered text to disk, before machineHive() reads the file by its path.
    machine.close();
    EXPECT_EQ(machineHive(dir.path()).value(QStringLiteral("K"), QStringLiteral("V"))->text, "here");

    // qgetenv() returns a null array for an unset variable and an empty one for a variable set to
    // nothing. The check at the end relies on this, so a variable that was unset stays unset.
    const QByteArray saved = qgetenv("BIPLATFORM_PREFIX");
    qputenv("BIPLATFORM_PREFIX", dir.path().toUtf8());
    EXPECT_EQ(PlatformPrefix(), dir.path());
    EXPECT_EQ(machineHive().value(QStringLiteral("K"), QStringLiteral("V"))->text, "here");
    // A relative name is joined to the prefix, an absolute one is returned unchanged.
    EXPECT_EQ(ResolveInPrefix(dir.path(), QStringLiteral("a.db")), QDir(dir.path()).filePath(QStringLiteral("a.db")));
    EXPECT_EQ(ResolveInPrefix(dir.path(), QStringLiteral("/abs/a.db")), QStringLiteral("/abs/a.db"));
    // With the variable gone, the prefix falls back to .biplatform in the home folder.
    qunsetenv("BIPLATFORM_PREFIX");
    EXPECT_EQ(PlatformPrefix(), QDir::homePath() + QStringLiteral("/.biplatform"));
    if (!saved.isNull())
        qputenv("BIPLATFORM_PREFIX", saved);
}

} // namespace
