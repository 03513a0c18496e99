// Reading points: the layouts a file may have, every value kept exactly as written and rounded once,
// and each fault reported with the file, the line and the column.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "problem/points_file.h"
#include "runtime/error.h"

namespace kurvo::testing {
namespace {

// The bytes of UTF-16 text with its byte-order mark.
std::string Utf16(std::u16string_view text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

struct GoodFile {
    const char* name;
    std::string text;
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
    // A spreadsheet's decimal commas, found from the file: a semicolon or a tab separates the values.
    {"semicolons_decimal_commas_guessed", "x;y\n1,5;-2\n0,25 ; 3e2\n", ""},
    {"tabs_decimal_commas_guessed", "\"x, m\"\t\"y, N\"\n1,5\t-2\n0,25\t300\n", ""},
    {"semicolons_points_and_commas_guessed", "1,5;-2\n0.25;300\n", ""},
    {"semicolons_decimal_point_chosen", "1.5;-2\n0.25;300\n", "."},
    {"quoted_values", "\"x\",\"y\"\n\"1.5\",\"-2\"\n \"0.25\" , 300\n", ""},
    {"quoted_decimal_commas_between_commas", "\"1,5\",\"-2\"\n\"0,25\",\"3e2\"\n", ""},
    {"quoted_decimal_commas_between_semicolons", "\"1,5\";-2\n0,25;\"300\"\n", ""},
    {"utf16_little_endian", Utf16(u"Время;Сила\r\n1,5;-2\r\n0,25;300\r\n", false), ""},
    {"utf16_big_endian", Utf16(u"# \U0001D465\n1.5 -2\n0.25 300", true), ""},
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
    // A line that shows the commas as separators of values outweighs any decimal comma: no guess.
    {"commas_both_ways", "1,5;2\n3,4\n", "p.txt:1:5: a third value; a line holds x and y"},
    {"decimal_comma_in_blank_separated_line", "1 2\n3,5 4\n", "p.txt:2:5: a third value; a line holds x and y"},
    {"unclosed_quote", "1 2\n\"3 4\n", "p.txt:2:1: '\"3' is not a number"},
    {"text_after_quote", "1 \"2\"x\n", "p.txt:1:3: '\"2\"x' is not a number"},
    {"empty_quotes", "1;\"\"\n", "p.txt:1:4: a value is missing"},
    // Places in UTF-16 files are those of their characters.
    {"utf16_place", Utf16(u"x y\n1 2\n3 \U0001D465 abc\n", false), "p.txt:3:5: a third value; a line holds x and y"},
    {"utf16_cut_short", Utf16(u"1 2\n3 4", false) + "\n", "p.txt:2:4: the text is not UTF-16"},
    {"utf16_lone_surrogate", Utf16(u"1 2\n3 \xD800 4\n", true), "p.txt:2:3: the text is not UTF-16"},
    {"utf16_lone_low_surrogate", Utf16(u"1 \xDC00\n", false), "p.txt:1:3: the text is not UTF-16"},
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

// The choice of the separator outranks the guess, either way.
TEST(PointsFileTest, TheChosenSeparatorOutranksTheGuess)
{
    EXPECT_EQ(ParsePoints("1,5 2\n3 4\n", "p.txt", {","}).x, (std::vector<long double>{1.5L, 3}));
    try {
        ParsePoints("1;2,5\n", "p.txt", {"."});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Message(), "p.txt:1:5: a third value; a line holds x and y");
    }
}

// Up to the limit of points the file is read; one more pair is refused at its line.
TEST(PointsFileTest, PointsBeyondTheLimitAreRefused)
{
    EXPECT_EQ(ParsePoints("x y\n1 2\n3 4\n# end\n", "p.txt", {"", 2}).Count(), 2);
    try {
        ParsePoints("x y\n1 2\n\n3 4\n5 6\n", "p.txt", {"", 2});
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Message(), "p.txt:5: 2 points is the limit of a points file; the file goes on past it");
    }
}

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

// A file that never ends is read up to the limit of bytes and refused, naming the file and the
// limit; a file of exactly the limit is read whole.
TEST(PointsFileTest, ReadsUpToTheLimitOfBytes)
{
    constexpr int64_t kLimit = 1 << 20;
    std::vector<int64_t> told;
    ReadWatch watch;
    watch.progress = [&](int64_t bytes) { told.push_back(bytes); };
    watch.mostBytes = kLimit;
    try {
        ReadFileBytes("/dev/zero", watch);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.Message(), "/dev/zero: 1048576 bytes is the limit of a points file; the file goes on past it");
    }
    EXPECT_EQ(told.front(), 0);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_LE(told.back(), kLimit);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "kurvo_points_limit.txt";
    std::ofstream(path, std::ios::binary) << std::string(kLimit, '1');
    EXPECT_EQ(ReadFileBytes(path.string(), watch).size(), size_t{kLimit});
    std::ofstream(path, std::ios::binary | std::ios::app) << '\n';
    EXPECT_THROW(ReadFileBytes(path.string(), watch), Error);
    std::filesystem::remove(path);
}

// A FIFO is opened without waiting for a writer; its bytes are read once one comes, to the end of
// its writing; a stop ends the wait for a writer that never comes.
TEST(PointsFileTest, AFifoIsWaitedForUntilStopped)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "kurvo_points_fifo";
    std::filesystem::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ofstream(path) << "1 2\n";
    });
    EXPECT_EQ(ReadFileBytes(path.string()), "1 2\n");
    writer.join();

    StopToken stop;
    stop.Begin({});
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop.Request();
    });
    ReadWatch watch;
    watch.stop = &stop;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(ReadFileBytes(path.string(), watch), CommandStopped);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100 + 200));
    stopper.join();
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace kurvo::testing
