// Reading points: the layouts a file may have, every value kept exactly as written and rounded once,
// and each fault reported with the file, the line and the column.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "problem/points_file.h"
#include "runtime/error.h"

namespace kurvo::testing {
namespace {

struct GoodFile {
    const char* name;
    const char* text;
    std::string separator;
};

// Each file holds the points (1.5, -2), (0.25, 3e2) in a layout of its own.
const GoodFile kGoodFiles[] = {
    {"blanks", "1.5 -2\n0.25 3e2\n", ""},
    {"comma_crlf_no_final_newline", "1.5,-2\r\n0.25,3e2", ""},
    {"semicolon_with_blanks", "1.5 ; -2\n  0.25;3E+2  \n", ""},
    {"tabs", "1.5\t-2\n0.25\t\t300\n", ""},
    {"header_comments_blank_lines", "# measured\n\nx, y  # units\n1.5, -2\n\n# gap\n0.25, 300.\n", ""},
    {"byte_order_mark_and_header", "\xEF\xBB\xBFВремя;Сила\n+1.50;-2\n.25;3e+002\n", ""},
    {"decimal_comma", "1,5;-2\n0,25 ; 300\n", ","},
    {"decimal_comma_and_point", "1,5 -2\n0.25 300\n", ","},
};

class PointsLayoutTest : public ::testing::TestWithParam<GoodFile> {};

TEST_P(PointsLayoutTest, ReadsThePairsOfEveryLayout)
{
    const GoodFile& file = GetParam();
    PointsData points = ParsePoints(file.text, "p.txt", {file.separator});
    EXPECT_EQ(points.name, "p.txt");
    EXPECT_EQ(points.x, (std::vector<long double>{1.5L, 0.25L}));
    EXPECT_EQ(points.y, (std::vector<long double>{-2, 300}));
    EXPECT_EQ(points.xText, (std::vector<DecimalNumber>{{"15", -1}, {"25", -2}}));
    EXPECT_EQ(points.yText, (std::vector<DecimalNumber>{{"-2", 0}, {"3", 2}}));
}

INSTANTIATE_TEST_SUITE_P(Layouts, PointsLayoutTest, ::testing::ValuesIn(kGoodFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The texts kept are the values as written, and each extended value is the text rounded once to
// nearest (as the C library rounds it), also where one operation on exact values would not do.
TEST(PointsFileTest, EveryValueExactAndRoundedOnce)
{
    const char* texts[] = {"0.1", "-0.000123456789012345678901234567890", "123456789012345678901234567890",
                           "1.18973149535723176502e+4932", "3.6451995318824746025e-4951", "9007199254740993e-30",
                           "0.00", "-0e5", "1e27", "1e28", "7.00E-29"};
    std::string file;
    for (const char* t : texts)
        file += std::string(t) + " " + t + "\n";
    PointsData points = ParsePoints(file, "p.txt");
    ASSERT_EQ(points.Count(), std::size(texts));
    for (size_t k = 0; k < std::size(texts); ++k) {
        EXPECT_EQ(points.x[k], std::strtold(texts[k], nullptr)) << texts[k];
        EXPECT_EQ(std::signbit(points.x[k]), texts[k][0] == '-') << texts[k];
        EXPECT_EQ(points.xText[k], points.yText[k]);
    }
    EXPECT_EQ(points.xText[1], (DecimalNumber{"-12345678901234567890123456789", -32}));
    EXPECT_EQ(points.xText[2], (DecimalNumber{"12345678901234567890123456789", 1}));
    EXPECT_EQ(points.xText[6], (DecimalNumber{"0", 0}));
    EXPECT_EQ(points.xText[10], (DecimalNumber{"7", -29}));
}

struct BadFile {
    const char* name;
    std::string text;
    std::string message;
};

const BadFile kBadFiles[] = {
    {"not_utf8", "1 2\n3 \xC3\x28\n", "p.txt:2:3: the text is not UTF-8"},
    {"overlong_utf8", "# \xC0\xAF\n", "p.txt:1:3: the text is not UTF-8"},
    {"not_a_number", "x y\n1 2\n3 4.5.6\n", "p.txt:3:3: '4.5.6' is not a number"},
    // Blank and comment lines count: the faulty line is the file's sixth.
    {"after_blank_and_comment_lines", "x y\n1 2\n\n# comment\n\n3 abc\n", "p.txt:6:3: 'abc' is not a number"},
    {"after_crlf_blank_lines", "1 2\r\n\r\n# c\r\n3 abc\r\n", "p.txt:4:3: 'abc' is not a number"},
    {"column_counts_characters", "1 2 # ё\nё 2\n", "p.txt:2:1: 'ё' is not a number"},
    {"second_header", "x y\nx y\n", "p.txt:2:1: 'x' is not a number"},
    {"nan", "1 2\n3 NaN\n", "p.txt:2:3: 'NaN' is not a finite number"},
    {"infinity", "-inf 2\n", "p.txt:1:1: '-inf' is not a finite number"},
    {"one_value", "1 2\n  3  \n", "p.txt:2:4: the line holds one value, not x and y"},
    {"three_values", "1 2\n3, 4, 5\n", "p.txt:2:7: a third value; a line holds x and y"},
    {"missing_value", "1,,2\n", "p.txt:1:3: a value is missing"},
    {"trailing_separator", "1;2\n3;\n", "p.txt:2:3: a value is missing"},
    {"too_large", "1 1.2e4932\n", "p.txt:1:3: '1.2e4932' is beyond the range of 80-bit numbers"},
    {"too_small", "1e-4952 1\n", "p.txt:1:1: '1e-4952' is beyond the range of 80-bit numbers"},
    {"huge_exponent", "1 1e99999999999999999999\n", "p.txt:1:3: '1e99999999999999999999' is beyond the range of 80-bit numbers"},
    {"header_only", "x y\n# nothing\n", "p.txt holds no points"},
    {"empty", "", "p.txt holds no points"},
};

class BadPointsTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadPointsTest, OneMessageWithFileLineAndColumn)
{
    try {
        ParsePoints(GetParam().text, "p.txt");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Message(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, BadPointsTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointsFileTest, FileBytesOrAnErrorNamingTheFile)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kurvo_points_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "p.txt").string();
    const std::string bytes("1 2\n\0\xFF", 6);  // every byte, whatever it is
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(ReadFileBytes(path), bytes);
    const std::string missing = (dir / "missing.txt").string();
    try {
        ReadFileBytes(missing);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Message(), "Cannot read " + missing + ": No such file or directory");
    }
    try {
        ReadFileBytes(dir.string());
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Message(), "Cannot read " + dir.string() + ": Is a directory");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kurvo::testing
