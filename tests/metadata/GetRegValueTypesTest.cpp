// GetRegValue over the value forms the registry editor exports: the machine hive in the
// version 5 format (UTF-16 strings), the user hive in REGEDIT4 (8-bit strings).
#include <optional>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "metadata/basRegistry.h"

namespace {

// One row of the table: root and name say which value is read, and number decides what is
// expected. When number is set, text is not compared and the rows leave it empty. When number is
// empty, text holds the expected string as UTF-8.
struct RegCase {
    qint32 root;
    const char* name;
    const char* text;             // the expected text when no number is expected
    std::optional<qint32> number; // a number value's result
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RegCase. Without it a failing row would be logged as raw bytes.
void PrintTo(const RegCase& c, std::ostream* out)
{
    *out << (c.root == basRegistry::HKEY_LOCAL_MACHINE ? "HKLM " : "HKCU ") << c.name;
}

class GetRegValueTypes : public ::testing::TestWithParam<RegCase> {
protected:
    // ASSERT_TRUE needs a void function and returns from this one alone, so after a failed open
    // SetUp still carries on. The file is closed as it leaves scope, so the hive is complete
    // before a test reads it.
    static void write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    void SetUp() override
    {
        ASSERT_TRUE(prefix.isValid());
        qputenv("BIPLATFORM_PREFIX", prefix.path().toLocal8Bit());
        // Version 5 strings are UTF-16 with the low byte first: 48,00,69,00 is "Hi". The digit in
        // hex(n) is the value's type, and fe,ff,ff,ff is 0xfffffffe, which is -2 as a signed
        // number.
        write(prefix.filePath(QStringLiteral("machine.reg")),
              "Windows Registry Editor Version 5.00\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\K]\r\n"
              "\"sz\"=hex(1):48,00,69,00,00,00\r\n"
              "\"szNoNul\"=hex(1):48,00,69,00\r\n"
              "\"szEmbeddedNul\"=hex(1):41,00,00,00,42,00,00,00\r\n"
              "\"szOddByte\"=hex(1):41,00,42\r\n"
              "\"szUnicode\"=hex(1):e9,00,3b,04,00,00\r\n"
              "\"szContinued\"=hex(1):61,00,\\\r\n  62,00,00,00\r\n"
              "\"expand\"=hex(2):25,00,50,00,41,00,54,00,48,00,25,00,00,00\r\n"
              "\"dword\"=hex(4):2a,00,00,00\r\n"
              "\"dwordNegative\"=hex(4):fe,ff,ff,ff\r\n"
              "\"dwordShort\"=hex(4):2a\r\n"
              "\"dwordLong\"=hex(4):2a,00,00,00,00\r\n"
              "\"multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
              "\"qword\"=hex(b):2a,00,00,00,00,00,00,00\r\n"
              "\"quoted\"=\"plain\"\r\n");
        // Here a character of the strings is a UTF-8 byte sequence without padding, so c3,a9 is
        // one letter. The number is again low byte first: 07,01,00,00 is 7 + 256 = 263.
        write(prefix.filePath(QStringLiteral("user.reg")),
              "REGEDIT4\n"
              "[HKEY_CURRENT_USER\\SOFTWARE\\K]\n"
              "\"sz\"=hex(1):48,69,00\n"
              "\"szUtf8\"=hex(1):c3,a9,74,c3,a9,00\n"
              "\"expand\"=hex(2):25,50,25,00\n"
              "\"dword\"=hex(4):07,01,00,00\n");
    }
    // The variable belongs to the whole process and would otherwise still name this directory
    // after QTemporaryDir has deleted it.
    void TearDown() override { qunsetenv("BIPLATFORM_PREFIX"); }

    QTemporaryDir prefix;
};

TEST_P(GetRegValueTypes, AnswersTextNumberOrEmptyText)
{
    const RegCase& c = GetParam();
    const QVariant result = basRegistry::GetRegValue(c.root, QStringLiteral("SOFTWARE\\K"), QString::fromUtf8(c.name));
    if (c.number) {
        // The type is checked apart from the value because toInt() would also turn a text "42"
        // into 42. In the other branch the check tells an empty string from an invalid QVariant,
        // whose toString() is empty as well.
        EXPECT_EQ(result.typeId(), QMetaType::Int);
        EXPECT_EQ(result.toInt(), *c.number);
    } else {
        EXPECT_EQ(result.typeId(), QMetaType::QString);
        EXPECT_EQ(result.toString(), QString::fromUtf8(c.text));
    }
}

constexpr qint32 HKLM = basRegistry::HKEY_LOCAL_MACHINE;
constexpr qint32 HKCU = basRegistry::HKEY_CURRENT_USER;

INSTANTIATE_TEST_SUITE_P(
    Forms, GetRegValueTypes,
    ::testing::Values(RegCase{HKLM, "sz", "Hi", {}},
                      RegCase{HKLM, "szNoNul", "Hi", {}},
                      // the text stops at the first NUL
                      RegCase{HKLM, "szEmbeddedNul", "A", {}},
                      // a last odd byte is no character
                      RegCase{HKLM, "szOddByte", "A", {}},
                      RegCase{HKLM, "szUnicode", "\xc3\xa9\xd0\xbb", {}},
                      RegCase{HKLM, "szContinued", "ab", {}},
                      // another type: an empty text
                      RegCase{HKLM, "expand", "", {}},
                      RegCase{HKLM, "dword", "", 42},
                      RegCase{HKLM, "dwordNegative", "", -2},
                      // four bytes are queried: fewer fill the low bytes, more fail the query
                      RegCase{HKLM, "dwordShort", "", 42},
                      RegCase{HKLM, "dwordLong", "", {}},
                      RegCase{HKLM, "multi", "", {}},
                      RegCase{HKLM, "qword", "", {}},
                      RegCase{HKLM, "quoted", "plain", {}},
                      RegCase{HKCU, "sz", "Hi", {}},
                      RegCase{HKCU, "szUtf8", "\xc3\xa9t\xc3\xa9", {}},
                      RegCase{HKCU, "expand", "", {}},
                      RegCase{HKCU, "dword", "", 263}),
    [](const ::testing::TestParamInfo<RegCase>& info) {
        // The hive goes into the test name because sz, expand and dword occur in both, and
        // GoogleTest demands unique names: Machine_sz and User_sz.
        return std::string(info.param.root == HKLM ? "Machine_" : "User_") + info.param.name;
    });

} // namespace
