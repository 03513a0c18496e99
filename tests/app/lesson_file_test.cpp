// The lesson file: every field written and read back to the same lesson, the embedded points to
// the same 80-bit values, every shipped lesson read, and every fault refused with the file's name
// and the place in it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "app/lesson/lesson_file.h"
#include "runtime/error.h"
#include "support/error_of.h"

namespace kurvo {
namespace {

// The same value to the last bit, the sign of zero included.
bool SameBits(long double a, long double b)
{
    // Ten bytes hold the whole of an x87 extended value. The rest of a long double is padding with
    // no defined content, so comparing sizeof bytes could fail for equal numbers. Plain == would
    // not do either: it takes -0 and 0 for the same.
    return std::memcmp(&a, &b, 10) == 0;
}

// Texts and numbers are checked separately: the texts show that the notation survived ("1.50" must
// not come back as "1.5"), the bits that reading it gave the same number.
void ExpectSamePoints(const PointsData& read, const PointsData& written)
{
    EXPECT_EQ(read.name, written.name);
    EXPECT_EQ(read.sha256, written.sha256);
    EXPECT_EQ(read.xText, written.xText);
    EXPECT_EQ(read.yText, written.yText);
    // Fatal, because the loop below uses indices of the read points on the written ones. It ends
    // this helper, not the test that called it.
    ASSERT_EQ(read.Count(), written.Count());
    for (size_t i = 0; i < read.x.size(); ++i) {
        EXPECT_TRUE(SameBits(read.x[i], written.x[i])) << "x of point " << i;
        EXPECT_TRUE(SameBits(read.y[i], written.y[i])) << "y of point " << i;
    }
}

// Goes field by field, so that a failure shows which one was lost. A field added to Lesson needs a
// line here, or its loss in writing or reading passes unnoticed.
void ExpectSameLesson(const Lesson& read, const Lesson& written)
{
    EXPECT_EQ(read.typed, written.typed);
    // Compares presence, not addresses: reading builds its own PointsData, so the two pointers
    // differ even when all is well. After this line either both can be dereferenced or both are
    // null, and a lesson without points skips the comparison.
    ASSERT_EQ(read.points != nullptr, written.points != nullptr);
    if (read.points)
        ExpectSamePoints(*read.points, *written.points);
    EXPECT_EQ(read.pointsFitted, written.pointsFitted);
    EXPECT_EQ(read.basis, written.basis);
    EXPECT_EQ(read.method, written.method);
    EXPECT_EQ(read.pause, written.pause);
    // The bounds are given as texts, so the notation counts too: "-1e-3" has to return as "-1e-3",
    // not as "-0.001".
    EXPECT_EQ(read.view, written.view);
    EXPECT_EQ(read.title, written.title);
    EXPECT_EQ(read.note, written.note);
    EXPECT_EQ(read.runs, written.runs);
}

// The round trip stays in memory. The name stands for a file in the messages of ParseLesson and
// need not exist on disk.
Lesson ReadBack(const Lesson& lesson)
{
    return ParseLesson(LessonBytes(lesson), "lesson.kurvo");
}

// Points made by the same parser that reads points from a text, so their texts and values agree
// from the start. They are built as a mutable object, since sha256 is set afterwards, and become
// const on return.
std::shared_ptr<const PointsData> Points(const std::string& text, const std::string& name = "p.txt")
{
    auto points = std::make_shared<PointsData>(ParsePoints(text, name));
    // A fixed text, not a digest of these points. The round trip has to carry it through as it
    // stands; a reader that computed it anew would fail ExpectSamePoints.
    points->sha256 = "0123abcd";
    return points;
}

struct FieldCase {
    // Shown as the name of the test once the generator below has replaced its spaces and
    // punctuation, so two labels must still differ after that.
    const char* field;
    // Changes a default lesson in place, ideally in one respect, so that a failure points to what
    // the case is about.
    std::function<void(Lesson&)> set;
};

// Empty, as the test needs nothing beyond GetParam() of the base class.
class LessonFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(LessonFieldTest, IsReadBackAsWritten)
{
    Lesson lesson;
    GetParam().set(lesson);
    // The whole lesson is compared, not just the field that was set, so a value that spills into
    // another field is caught as well.
    ExpectSameLesson(ReadBack(lesson), lesson);
}

INSTANTIATE_TEST_SUITE_P(
    LessonFile, LessonFieldTest,
    ::testing::Values(
        FieldCase{"nothing", [](Lesson&) {}},
        FieldCase{"typed texts, odd ones too",
                  [](Lesson& l) {
                      l.typed[1] = "1";
                      l.typed[3] = "";
                      l.typed[8] = " -7 ";
                      l.typed[10] = "1e-9";
                      // The quote and the backslash must be escaped in JSON and restored on
                      // reading; the Cyrillic letter takes two bytes in UTF-8.
                      l.typed[12] = "ж\"\\%s";
                      // A digit outside the Basic Multilingual Plane: four bytes in UTF-8 and a
                      // surrogate pair in the UTF-16 of QString, so a conversion that handles
                      // units singly would break it.
                      l.typed[14] = "\U0001D7D8";
                  }},
        FieldCase{"points fitted", [](Lesson& l) {
                      // The first line is a heading, not a point, so this gives two points. The
                      // values lack a leading zero or keep a trailing one, which a rewriting
                      // through numbers would lose.
                      l.points = Points("x y\n.11019 150000\n-3e-2 1.50\n");
                      l.pointsFitted = true;
                  }},
        FieldCase{"points kept while f is fitted", [](Lesson& l) { l.points = Points("1 2\n3 4\n", "data/p q.txt"); }},
        FieldCase{"basis", [](Lesson& l) { l.basis = Basis::Legendre; }},
        FieldCase{"method", [](Lesson& l) { l.method = Method::SteepestDescent; }},
        FieldCase{"pause", [](Lesson& l) { l.pause = std::chrono::milliseconds(1750); }},
        FieldCase{"no pause", [](Lesson& l) { l.pause = std::chrono::milliseconds(0); }},
        FieldCase{"view", [](Lesson& l) { l.view = std::array<std::string, 4>{"-0.5", "2.25", "-1e-3", "7"}; }},
        FieldCase{"a view of extended values beyond the range of doubles",
                  [](Lesson& l) { l.view = std::array<std::string, 4>{"1e-4000", "2e-4000", "-1e4000", "1e4000"}; }},
        FieldCase{"one title for both languages", [](Lesson& l) { l.title = {"Kurvo", "Kurvo"}; }},
        FieldCase{"title and note in two languages",
                  [](Lesson& l) {
                      l.title = {"Синус", "Sine"};
                      // A note may hold line breaks, unlike the texts of entries and runs, which
                      // are refused with one.
                      l.note = {"Строка 1.\nСтрока 2.", "Line 1.\nLine 2."};
                  }},
        FieldCase{"runs", [](Lesson& l) {
                      // The two optional texts are tried both absent, then one at a time. An
                      // absent one must come back as nullopt, and "0" as a text, not as absent.
                      l.runs = {{Basis::Monomial, Method::FletcherReeves, std::nullopt, std::nullopt},
                                {Basis::Chebyshev, Method::SteepestDescent, "5", std::nullopt},
                                {Basis::Scaled, Method::FletcherReeves, std::nullopt, "0"}};
                  }},
        FieldCase{"runs by a method other than the lesson's", [](Lesson& l) {
                      // The two methods differ on purpose. If the run's method were left out of
                      // the file, the run would take the lesson's on reading and come back as
                      // SteepestDescent.
                      l.method = Method::SteepestDescent;
                      l.runs = {{Basis::Legendre, Method::FletcherReeves, "4", std::nullopt}};
                  }}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in these names, without duplicates:
        // "no pause" becomes "no_pause". The cast matters because isalnum is undefined for a
        // negative char.
        std::string name;
        for (const char* c = info.param.field; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Values as written, whatever their notation, read back to the same texts and the same bits.
TEST(LessonFile, EmbeddedPointsKeepEveryValueExactly)
{
    // Besides odd notations, the list has a negative zero, more digits than 64 bits of mantissa
    // can hold, a value below the range of doubles, and at the end the smallest normal and the
    // largest finite 80-bit numbers. 7e6 and 7e7 lie on either side of the limit where DecimalText
    // turns to an exponent.
    const char* values[] = {".11019", "-3e-2", "1.50", "-0", "0.000", "123456789012345678901234567890",
                            "1e300", "-2.5e-4000", "0.1", "1e-7", "12345e-10", "7e6", "7e7",
                            "3.36210314311209350626e-4932", "1.18973149535723176502e4932"};
    std::string text;
    // Each value is both x and y of its point, so both columns go through every notation.
    for (const char* value : values)
        text += std::string(value) + " " + value + "\n";
    Lesson lesson;
    lesson.points = Points(text);
    // The lesson from ReadBack is a temporary, but it lives until the end of the full expression,
    // so the points it owns outlast the call.
    ExpectSamePoints(*ReadBack(lesson).points, *lesson.points);
}

struct DecimalCase {
    // Signed digits and a power of ten: {"15", -1} is 15 * 10^-1, that is 1.5.
    DecimalNumber number;
    const char* text;
};

class DecimalTextTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalTextTest, IsPlainWhereShort)
{
    EXPECT_EQ(DecimalText(GetParam().number), GetParam().text);
}

// The pairs mark both limits of plain notation: 3 * 10^-7 is still written out, with seven
// decimals, while 3 * 10^-8 becomes 3e-8; 7 * 10^6 is written out, while -7 * 10^7 becomes -7e7.
INSTANTIATE_TEST_SUITE_P(LessonFile, DecimalTextTest,
                         ::testing::Values(DecimalCase{{"0", 0}, "0"}, DecimalCase{{"15", -1}, "1.5"},
                                           DecimalCase{{"-11019", -5}, "-0.11019"},
                                           DecimalCase{{"3", -7}, "0.0000003"}, DecimalCase{{"3", -8}, "3e-8"},
                                           DecimalCase{{"7", 6}, "7000000"}, DecimalCase{{"-7", 7}, "-7e7"},
                                           DecimalCase{{"12345", -2}, "123.45"}));

// The lessons that come with Kurvo read without a fault, each with a title and a note in both
// languages, and the points of Pontius as NIST gives them.
TEST(LessonFile, ShippedLessonsAreRead)
{
    const QDir folder(KURVO_LESSONS);
    const QStringList names = folder.entryList({"*.kurvo"}, QDir::Files, QDir::Name);
    // Without this check an empty or misplaced folder would pass, as the loop would have nothing
    // to read. The number has to change when a lesson is added or removed.
    ASSERT_EQ(names.size(), 5);
    for (const QString& name : names) {
        // Adds the file's name to any failure in this turn of the loop.
        SCOPED_TRACE(name.toStdString());
        const Lesson lesson = ReadLesson(folder.filePath(name).toStdString());
        // A lesson may give one text for both languages, which reads as two equal ones; a shipped
        // lesson must not, and two empty texts fail here too.
        EXPECT_NE(lesson.title.ru, lesson.title.en);
        EXPECT_NE(lesson.note.ru, lesson.note.en);
        EXPECT_GT(lesson.note.en.size(), 200u);
    }
    const Lesson pontius = ReadLesson(folder.filePath("5-pontius.kurvo").toStdString());
    QFile nist(KURVO_TEST_DATA "/nist/pontius.txt");
    // Fatal, since reading from an unopened file would give an empty text and a misleading failure
    // further on.
    ASSERT_TRUE(nist.open(QIODevice::ReadOnly));
    const PointsData original = ParsePoints(nist.readAll().toStdString(), "pontius.txt");
    ASSERT_TRUE(pontius.points);
    EXPECT_TRUE(pontius.pointsFitted);
    // Comparing texts is stricter than comparing numbers: a value rewritten in another notation
    // fails even if it is equal.
    EXPECT_EQ(pontius.points->xText, original.xText);
    EXPECT_EQ(pontius.points->yText, original.yText);
}

// A lesson of the files written before the method was a choice is fitted by Fletcher–Reeves, and
// a run without a method by the lesson's.
struct MethodCase {
    const char* bytes;
    // The methods expected for the lesson itself and for its single run.
    Method lesson, run;
};

class LessonMethodTest : public ::testing::TestWithParam<MethodCase> {};

TEST_P(LessonMethodTest, IsTheLessonsOrTheDefault)
{
    const Lesson lesson = ParseLesson(GetParam().bytes, "lesson.kurvo");
    EXPECT_EQ(lesson.method, GetParam().lesson);
    ASSERT_EQ(lesson.runs.size(), 1u);
    EXPECT_EQ(lesson.runs[0].method, GetParam().run);
}

// The cases are: no method at all, the lesson's alone, the run's alone, and both at odds, where
// the run's own wins. The last also puts runs ahead of method and format, so the order of the
// fields must not matter.
INSTANTIATE_TEST_SUITE_P(
    LessonFile, LessonMethodTest,
    ::testing::Values(
        MethodCase{R"({"format": 1, "basis": "scaled", "runs": [{"basis": "monomial"}]})", Method::FletcherReeves,
                   Method::FletcherReeves},
        MethodCase{R"({"format": 1, "method": "steepest-descent", "runs": [{"basis": "monomial"}]})",
                   Method::SteepestDescent, Method::SteepestDescent},
        MethodCase{R"({"format": 1, "runs": [{"basis": "monomial", "method": "steepest-descent"}]})",
                   Method::FletcherReeves, Method::SteepestDescent},
        MethodCase{R"({"runs": [{"method": "fletcher-reeves", "basis": "monomial"}], "method": "steepest-descent",
                      "format": 1})",
                   Method::SteepestDescent, Method::FletcherReeves}));

struct BadLesson {
    const char* bytes;
    // Compared in full, so a change of wording fails here. Places count in two ways: an element of
    // a list from 0, as in runs[1] for the second run, but a line and column of points.lines from
    // 1, so points.lines:3:3 is the third text.
    const char* message;
};

class BadLessonTest : public ::testing::TestWithParam<BadLesson> {};

TEST_P(BadLessonTest, IsRefusedWithTheFileAndThePlace)
{
    // The lambda captures nothing: GetParam() is static, so it can be called without the test
    // object.
    EXPECT_EQ(testing::ErrorOf([] { ParseLesson(GetParam().bytes, "bad.kurvo"); }), GetParam().message);
}

// In the first case the five Cyrillic letters take ten bytes, so a column counted in bytes would
// be 25, not 20. Of the views, 1e5000 exceeds the largest extended value, about 1.19e4932. The
// bounds 1 and 1.0000000000000002 do differ as 80-bit numbers, so the refusal shows that XMIN <
// XMAX alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    LessonFile, BadLessonTest,
    ::testing::Values(
        // Not JSON: the line and the column (in characters, not bytes) where Qt's reading stopped.
        BadLesson{"{\"format\": 1,\n \"title\": \"Синус\" \"note\": 2}",
                  "bad.kurvo:2:20: unterminated object: the lesson is not JSON"},
        BadLesson{"", "bad.kurvo:1:1: illegal value: the lesson is not JSON"},
        BadLesson{"[1]", "bad.kurvo: a lesson is a JSON object"},
        // The format.
        BadLesson{"{}", "bad.kurvo: format is missing"},
        BadLesson{"{\"format\": 2}", "bad.kurvo: format: an unknown format of lesson files; this Kurvo reads format 1"},
        BadLesson{"{\"format\": \"1\"}",
                  "bad.kurvo: format: an unknown format of lesson files; this Kurvo reads format 1"},
        // Wrong types and unknown fields, by their path.
        BadLesson{"{\"format\": 1, \"entries\": {\"A1\": 1}}", "bad.kurvo: entries.A1 must be a text"},
        BadLesson{"{\"format\": 1, \"entries\": [\"1\"]}", "bad.kurvo: entries must be an object"},
        BadLesson{"{\"format\": 1, \"entries\": {\"A10\": \"1\"}}", "bad.kurvo: entries.A10: an unknown field"},
        BadLesson{"{\"format\": 1, \"tilte\": \"x\"}", "bad.kurvo: tilte: an unknown field"},
        BadLesson{"{\"format\": 1, \"title\": 5}",
                  "bad.kurvo: title must be a text, or an object of texts \"ru\" and \"en\""},
        BadLesson{"{\"format\": 1, \"note\": {\"ru\": \"a\", \"de\": \"b\"}}", "bad.kurvo: note.de: an unknown field"},
        BadLesson{"{\"format\": 1, \"note\": {\"en\": null}}", "bad.kurvo: note.en must be a text"},
        BadLesson{"{\"format\": 1, \"runs\": [{\"basis\": \"chebyshev\"}, {\"basis\": 3}]}",
                  "bad.kurvo: runs[1].basis must be a text"},
        BadLesson{"{\"format\": 1, \"runs\": [{\"n\": \"3\"}]}", "bad.kurvo: runs[0].basis is missing"},
        BadLesson{"{\"format\": 1, \"runs\": {\"basis\": \"scaled\"}}", "bad.kurvo: runs must be a list"},
        BadLesson{"{\"format\": 1, \"runs\": [{\"basis\": \"scaled\", \"eps\": 0}]}",
                  "bad.kurvo: runs[0].eps must be a text"},
        BadLesson{"{\"format\": 1, \"basis\": \"Chebyshev\"}",
                  "bad.kurvo: basis: 'Chebyshev' is not a basis: monomial, scaled, chebyshev or legendre"},
        BadLesson{"{\"format\": 1, \"method\": \"SD\"}",
                  "bad.kurvo: method: 'SD' is not a method; kurvo --help lists them"},
        BadLesson{"{\"format\": 1, \"runs\": [{\"basis\": \"scaled\", \"method\": 1}]}",
                  "bad.kurvo: runs[0].method must be a text"},
        BadLesson{"{\"format\": 1, \"pause_ms\": 2001}",
                  "bad.kurvo: pause_ms must be a whole number of milliseconds from 0 to 2000"},
        BadLesson{"{\"format\": 1, \"pause_ms\": 0.5}",
                  "bad.kurvo: pause_ms must be a whole number of milliseconds from 0 to 2000"},
        BadLesson{"{\"format\": 1, \"points\": {\"file\": \"p.txt\", \"lines\": [\"1 2\"], \"fitted\": 1}}",
                  "bad.kurvo: points.fitted must be true or false"},
        BadLesson{"{\"format\": 1, \"points\": {\"lines\": [\"1 2\"]}}", "bad.kurvo: points.file is missing"},
        BadLesson{"{\"format\": 1, \"view\": [0, 1, 0]}",
                  "bad.kurvo: view must be four numbers XMIN, XMAX, YMIN, YMAX with XMIN < XMAX and YMIN < YMAX"},
        BadLesson{"{\"format\": 1, \"view\": [0, \"1,5\", 0, 1]}",
                  "bad.kurvo: view[1] must be four numbers XMIN, XMAX, YMIN, YMAX with XMIN < XMAX and YMIN < YMAX"},
        BadLesson{"{\"format\": 1, \"view\": [1, 0, 0, 1]}",
                  "bad.kurvo: view must be four numbers XMIN, XMAX, YMIN, YMAX with XMIN < XMAX and YMIN < YMAX"},
        // A text that the zoom would not read as it is written.
        BadLesson{"{\"format\": 1, \"view\": [\" 0.5\", 1, 0, 1]}",
                  "bad.kurvo: view[0] must be four numbers XMIN, XMAX, YMIN, YMAX with XMIN < XMAX and YMIN < YMAX"},
        BadLesson{"{\"format\": 1, \"view\": [0, 1, \"+0.5\", 1]}",
                  "bad.kurvo: view[2] must be four numbers XMIN, XMAX, YMIN, YMAX with XMIN < XMAX and YMIN < YMAX"},
        BadLesson{"{\"format\": 1, \"view\": [0, \"1e5000\", 0, 1]}",
                  "bad.kurvo: view[1] must be four numbers XMIN, XMAX, YMIN, YMAX with XMIN < XMAX and YMIN < YMAX"},
        // A box too narrow for the picture's pixels to tell its values apart, across x or y.
        BadLesson{"{\"format\": 1, \"view\": [\"1\", \"1.0000000000000002\", -1, 1]}",
                  "bad.kurvo: view must be four numbers XMIN, XMAX, YMIN, YMAX with XMIN < XMAX and YMIN < YMAX"},
        BadLesson{"{\"format\": 1, \"view\": [0, \"1e-4930\", -1, 1]}",
                  "bad.kurvo: view must be four numbers XMIN, XMAX, YMIN, YMAX with XMIN < XMAX and YMIN < YMAX"},
        BadLesson{"{\"format\": 1, \"view\": [-1, 1, \"1\", \"1.0000000000000001\"]}",
                  "bad.kurvo: view must be four numbers XMIN, XMAX, YMIN, YMAX with XMIN < XMAX and YMIN < YMAX"},
        // A text that an entry box would refuse.
        BadLesson{"{\"format\": 1, \"entries\": {\"n\": \"3\\n4\"}}",
                  "bad.kurvo: entries.n: the text has a line break; it must be one line"},
        BadLesson{"{\"format\": 1, \"runs\": [{\"basis\": \"scaled\", \"eps\": \"1e-3\\r\"}]}",
                  "bad.kurvo: runs[0].eps: the text has a line break; it must be one line"},
        // Points that do not parse: the line of points.lines (from 1) and the column.
        BadLesson{"{\"format\": 1, \"points\": {\"file\": \"p.txt\", \"lines\": [\"x y\", \"1 2\", \"3 ж\"]}}",
                  "bad.kurvo: points.lines:3:3: 'ж' is not a number"},
        BadLesson{"{\"format\": 1, \"points\": {\"file\": \"p.txt\", \"lines\": [\"1 2 3\"]}}",
                  "bad.kurvo: points.lines:1:5: a third value; a line holds x and y"},
        BadLesson{"{\"format\": 1, \"points\": {\"file\": \"p.txt\", \"lines\": []}}",
                  "bad.kurvo: points.lines holds no points"},
        BadLesson{"{\"format\": 1, \"points\": {\"file\": \"p.txt\", \"lines\": [\"1 2\", 3]}}",
                  "bad.kurvo: points.lines[1] must be a text"}));

TEST(LessonFile, UnreadableFileIsNamed)
{
    // The folder is missing too, so opening fails before anything is parsed, and the message has
    // the path but no line or column. Its ending is the system's wording for a missing file, which
    // ties this test to platforms that use it.
    EXPECT_EQ(testing::ErrorOf([] { ReadLesson("/no-such-folder-of-kurvo/a.kurvo"); }),
              "Cannot read /no-such-folder-of-kurvo/a.kurvo: No such file or directory");
}

}  // namespace
}  // namespace kurvo
