// The data entry command stores each converted entry at once, warns about doubtful entries in
// order, and writes f as a formula text built from the texts as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/data_entry.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "support/recording_observer.h"
#include "support/error_of.h"

namespace kurvo {
namespace {

using testing::ErrorOf;
using testing::RecordingObserver;
using testing::kNoError;
using Strings = std::vector<std::string>;

class DataEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Format is shared by the whole program, so each test starts from the default separators
        // whatever ran before it; TearDown resets it again for tests outside this fixture.
        Format = FormatSettings{};
        fault::Clear();
    }
    void TearDown() override { Format = FormatSettings{}; }

    // Runs the command as the error report would: the message of an error, or kNoError.
    std::string Enter()
    {
        // The texts, the problem and the observer are members, so a second Enter in one test works
        // on what the first left behind. Tests that loop over cases reset what must not carry
        // over.
        return ErrorOf([this] { EnterData(texts, problem, nullptr, shown); });
    }

    void TypeCoefficients(const Strings& coefficients)
    {
        // Boxes are numbered from 1 and the list from 0; the list must hold a text for each of the
        // kCoefficientCount boxes.
        for (int k = 1; k <= kCoefficientCount; ++k)
            texts.Type(EntryBoxOf(k).name, coefficients[k - 1]);
    }

    EntryTexts texts = EntryTexts::Typed();
    RecordingObserver shown;
    ProblemState problem;
};

TEST_F(DataEntryTest, PresetEntries)
{
    EXPECT_EQ(Enter(), kNoError);
    const ProblemState& p = problem;
    // The OR of the nine integers is 0 only if each of them is 0.
    EXPECT_EQ(p.A1 | p.A2 | p.A3 | p.A4 | p.A5 | p.A6 | p.A7 | p.A8 | p.A9, 0);
    EXPECT_EQ(p.eps, 1e-6L);
    EXPECT_EQ(p.N, 20);
    EXPECT_EQ(p.C, -1);
    EXPECT_EQ(p.D, 1);
    EXPECT_EQ(p.n, 1);
    EXPECT_EQ(p.GridStep, 2.0L / 20);
    EXPECT_EQ(p.SavedText[10], "1e-6");
    EXPECT_TRUE(shown.dataEntered);
    EXPECT_EQ(shown.warnings, Strings{"not modified func_y"});
    EXPECT_EQ(shown.captions[CommandCaption::Formula], "f(x) = ");
}

TEST_F(DataEntryTest, FormulaTextUsesTheTextsAsTyped)
{
    // Whether a term appears, and whether its factor is written, depends on the converted value;
    // what is written is the typed text. So "$1" and "0x1" count as 1 and leave bare sin and cos,
    // while "+2" and "007" stay as typed. The constant has no function after it, so a 1 there is
    // written out.
    const struct {
        Strings texts;
        const char* formula;
    } cases[] = {
        {{"0", "0", "0", "0", "0", "0", "0", "0", "0"}, "f(x) = "},
        {{"2", "3", "0", "0", "0", "0", "0", "0", "0"}, "f(x) = 2sin3"},
        {{"1", "3", "0", "0", "0", "0", "0", "0", "0"}, "f(x) = sin3 "},
        {{"0", "0", "2", "3", "0", "0", "0", "0", "0"}, "f(x) =  + 2cos3"},
        {{"0", "0", "0", "0", "0", "0", "0", "0", "4"}, "f(x) =  + 4"},
        {{"0", "0", "0", "0", "0", "0", "1", "1", "1"}, "f(x) =  + x^2  + x  + 1"},
        {{"2", "3", "1", "2", "-1", "1", "1", "5", "7"}, "f(x) = 2sin3+cos2 + -1exp1 + x^2  + 5x  + 7"},
        {{"0", "0", "+2", "1", "0", "0", "0", "0", "0"}, "f(x) =  + +2cos1"},
        {{"0", "0", "0", "0", "0", "0", "0", "0", " 7"}, "f(x) =  +  7"},
        {{"0", "0", "0", "0", "0", "0", "$1F", "0", "0"}, "f(x) =  + $1Fx^2 "},
        {{"$1", "x10", "0x1", "+2", "0", "0", "0", "0", "0"}, "f(x) = sinx10 +cos+2"},
        {{"0", "0", "0", "0", "1", "-3", "0", "-1", "0"}, "f(x) =  + exp-3 + -1x "},
        {{"-1", "2", "0", "0", "007", "1", "0", "0", "0"}, "f(x) = -1sin2 + 007exp1"},
    };
    for (const auto& c : cases) {
        TypeCoefficients(c.texts);
        // The observer collects warnings across entries. None may appear here, even in the row of
        // zeros, because typing into a coefficient box counts as touching it although the text is
        // "0" again.
        shown.warnings.clear();
        EXPECT_EQ(Enter(), kNoError);
        EXPECT_EQ(shown.captions[CommandCaption::Formula], c.formula);
        EXPECT_EQ(shown.warnings, Strings{});
    }
}

TEST_F(DataEntryTest, WarningsComeInOrderOneBoxEach)
{
    // The limits themselves pass: D - C = 10, N = n and n = 9 give no warning. The difference is a
    // wrapped 32-bit one: from -2147483648 to 2147483647 it is -1, the other way round it is 1,
    // and from 1000000000 to -2000000000 it is 1294967296, the only one of the three above 10.
    const struct {
        const char *C, *D, *N, *n;
        bool touched;
        Strings warnings;
    } cases[] = {
        {"-1", "1", "20", "1", false, {"not modified func_y"}},
        {"3", "1", "1", "12", false, {"not modified func_y", "C > D", "N < n", "n > 9"}},
        {"3", "1", "20", "1", true, {"C > D"}},
        {"-6", "5", "20", "1", true, {"D - C > 10"}},
        {"-5", "5", "20", "1", true, {}},
        {"0", "1", "1", "2", true, {"N < n"}},
        {"0", "1", "3", "3", true, {}},
        {"0", "1", "20", "10", true, {"n > 9"}},
        {"0", "1", "20", "9", true, {}},
        // D - C wraps around to a negative difference: no "D - C > 10".
        {"-2147483648", "2147483647", "20", "1", true, {}},
        // ...and wraps to a large positive one although C > D.
        {"2147483647", "-2147483648", "20", "1", true, {"C > D"}},
        {"1000000000", "-2000000000", "20", "1", true, {"C > D", "D - C > 10"}},
    };
    for (const auto& c : cases) {
        // Fresh texts also forget which boxes were touched, so a row with touched = false gets the
        // warning even after a touched row.
        texts = EntryTexts::Typed();
        shown = {};
        if (c.touched)
            texts.Type("A5", "0");
        texts.Type("C", c.C);
        texts.Type("D", c.D);
        texts.Type("N", c.N);
        texts.Type("n", c.n);
        EXPECT_EQ(Enter(), kNoError);
        EXPECT_EQ(shown.warnings, c.warnings) << c.C << " " << c.D << " " << c.N << " " << c.n;
    }
}

TEST_F(DataEntryTest, AWrappedDifferenceIsUsedForTheGridStep)
{
    // The step comes from the same wrapped difference that the warnings test, so it is 647483648
    // and positive although C > D.
    texts.Type("C", "1000000000");
    texts.Type("D", "-2000000000");
    texts.Type("N", "2");
    Enter();
    EXPECT_EQ(problem.GridStep, 1294967296.0L / 2);  // -3000000000 wraps to 1294967296
}

TEST_F(DataEntryTest, ATouchedCoefficientSuppressesTheWarningForGood)
{
    // The mark is set directly, leaving the text alone. The second Enter shows that an entry does
    // not clear the mark.
    texts.modified[9] = true;  // changed and changed back: the text is "0" again
    EXPECT_EQ(Enter(), kNoError);
    EXPECT_EQ(Enter(), kNoError);
    EXPECT_EQ(shown.warnings, Strings{});
}

TEST_F(DataEntryTest, AFailedConversionKeepsWhatWasStoredBeforeIt)
{
    // The old values differ from all the typed ones, so each check below tells a stored value from
    // a kept one. A3 is the box that fails: A1 and A2 are replaced, while A4 keeps 14 although its
    // "8" would convert.
    problem.A1 = 11, problem.A2 = 12, problem.A3 = 13, problem.A4 = 14;
    problem.GridStep = 0.25L;
    shown.captions[CommandCaption::Formula] = "f(x) = old";
    TypeCoefficients({"5", "6", "", "8", "0", "0", "0", "0", "0"});

    EXPECT_EQ(Enter(), "'' is not a valid integer value");
    EXPECT_TRUE(shown.dataEntered);
    EXPECT_EQ(problem.A1, 5);
    EXPECT_EQ(problem.A2, 6);
    EXPECT_EQ(problem.A3, 13);
    EXPECT_EQ(problem.A4, 14);
    // The texts are saved for all boxes before the first conversion: entry 4 holds the new A4 and
    // entry 14 the text of n, both of which come after the failure.
    EXPECT_EQ(problem.SavedText[4], "8");
    EXPECT_EQ(problem.SavedText[14], "1");
    EXPECT_EQ(problem.GridStep, 0.25L);
    EXPECT_EQ(shown.warnings, Strings{});
    EXPECT_EQ(shown.captions[CommandCaption::Formula], "f(x) = old");
}

TEST_F(DataEntryTest, ConversionMessagesNameTheFailingText)
{
    // A trailing space is refused, although the formula cases accept a leading one in " 7".
    const struct {
        const char* box;
        const char* text;
        const char* message;
    } cases[] = {
        {"A1", "1.5", "'1.5' is not a valid integer value"},
        {"A9", "7 ", "'7 ' is not a valid integer value"},
        {"eps", "1e-6x", "'1e-6x' is not a valid floating point value"},
        {"eps", "0,5", "'0,5' is not a valid floating point value"},
        {"N", "twenty", "'twenty' is not a valid integer value"},
        {"n", "", "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        // Without fresh texts the bad entry of the row before would fail again and, if its box is
        // converted earlier, hide the message of this row.
        texts = EntryTexts::Typed();
        shown = {};
        texts.Type(c.box, c.text);
        EXPECT_EQ(Enter(), c.message);
    }
}

TEST_F(DataEntryTest, TheDecimalSeparatorIsTheProgramsSetting)
{
    Format.DecimalSeparator = ",";
    texts.Type("A1", "2");  // A1..A9 are stored before eps fails
    texts.Type("eps", "0.5");
    EXPECT_EQ(Enter(), "'0.5' is not a valid floating point value");
    EXPECT_EQ(problem.A1, 2);
    texts.Type("eps", "0,5");
    EXPECT_EQ(Enter(), kNoError);
    EXPECT_EQ(problem.eps, 0.5L);
}

TEST_F(DataEntryTest, NoGridIntervalsIsAFloatingPointFaultAfterEveryValueIsStored)
{
    // With N = 0 the step is 2 / 0 in the first row, a division by zero, and 0 / 0 in the second,
    // an invalid operation.
    const struct {
        const char *C, *D;
        const char* message;
    } cases[] = {
        {"-1", "1", kFloatDivByZero},
        {"2", "2", kInvalidOperation},
    };
    for (const auto& c : cases) {
        texts = EntryTexts::Typed();
        shown = {};
        // The division faults before its result is stored, so this value must survive. N and n are
        // already stored by then, as all conversions come before the division; warnings and
        // formula come after it.
        problem.GridStep = 0.5L;
        texts.Type("N", "0");
        texts.Type("C", c.C);
        texts.Type("D", c.D);
        texts.Type("n", "3");
        EXPECT_EQ(Enter(), c.message);
        EXPECT_EQ(problem.N, 0);
        EXPECT_EQ(problem.n, 3);
        EXPECT_EQ(problem.GridStep, 0.5L);
        EXPECT_EQ(shown.warnings, Strings{});
        EXPECT_EQ(shown.captions.count(CommandCaption::Formula), 0u);
        EXPECT_TRUE(shown.dataEntered);
    }
}

// A failed entry leaves the data not ready for Draw and Start, even after a good one, until an
// entry converts every box again; the default-button state stays set throughout.
TEST_F(DataEntryTest, OnlyACompleteEntryMakesTheDataReady)
{
    // N = "0" converts but faults in the grid step, so it leaves the data incomplete just like a
    // text that does not convert.
    const struct {
        const char* box;
        const char* text;
    } failures[] = {
        {"A1", "abc"}, {"A3", ""}, {"eps", "1e-6x"}, {"N", "0"}, {"n", "1 "},
    };
    EXPECT_FALSE(problem.Complete);
    EXPECT_EQ(Enter(), kNoError);
    EXPECT_TRUE(problem.Complete);
    for (const auto& f : failures) {
        // The good text is put back after the failure, so every failing entry follows a complete
        // one. Complete is therefore true before it, and the check shows that the failing entry
        // itself clears it.
        const std::string good = texts.Text(f.box);
        texts.Type(f.box, f.text);
        EXPECT_NE(Enter(), kNoError) << f.text;
        EXPECT_FALSE(problem.Complete) << f.text;
        EXPECT_TRUE(shown.dataEntered);
        texts.Type(f.box, good);
        EXPECT_EQ(Enter(), kNoError) << f.text;
        EXPECT_TRUE(problem.Complete) << f.text;
    }
}

}  // namespace
}  // namespace kurvo
