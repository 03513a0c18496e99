// The data entry command stores each converted entry at once, warns about doubtful entries in
// order, and writes f as a formula text built from the texts as typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/data_entry.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "support/fake_form.h"
#include "support/error_of.h"

namespace kurvo {
namespace {

using testing::ErrorOf;
using testing::FakeForm;
using testing::kNoError;
using Strings = std::vector<std::string>;

class DataEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Format = FormatSettings{};
        fault::Clear();
    }
    void TearDown() override { Format = FormatSettings{}; }

    // Runs the command as the error report would: the message of an error, or kNoError.
    std::string Enter()
    {
        return ErrorOf([this] { EnterData(form, problem, nullptr); });
    }

    void TypeCoefficients(const Strings& texts)
    {
        for (int k = 1; k <= 9; ++k)
            form.Type(k, texts[k - 1]);
    }

    FakeForm form;
    ProblemState problem;
};

TEST_F(DataEntryTest, PresetEntries)
{
    EXPECT_EQ(Enter(), kNoError);
    const ProblemState& p = problem;
    EXPECT_EQ(p.A1 | p.A2 | p.A3 | p.A4 | p.A5 | p.A6 | p.A7 | p.A8 | p.A9, 0);
    EXPECT_EQ(p.eps, 1e-6L);
    EXPECT_EQ(p.N, 20);
    EXPECT_EQ(p.C, -1);
    EXPECT_EQ(p.D, 1);
    EXPECT_EQ(p.n, 1);
    EXPECT_EQ(p.GridStep, 2.0L / 20);
    EXPECT_EQ(p.SavedText[10], "1e-6");
    EXPECT_TRUE(form.dataEntered);
    EXPECT_EQ(form.warnings, Strings{"not modified func_y"});
    EXPECT_EQ(form.captions[kFormulaLabel], "f(x) = ");
}

TEST_F(DataEntryTest, FormulaTextUsesTheTextsAsTyped)
{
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
        form.warnings.clear();
        EXPECT_EQ(Enter(), kNoError);
        EXPECT_EQ(form.captions[kFormulaLabel], c.formula);
        EXPECT_EQ(form.warnings, Strings{});
    }
}

TEST_F(DataEntryTest, WarningsComeInOrderOneBoxEach)
{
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
        FakeForm fresh;
        form = fresh;
        if (c.touched)
            form.Type(5, "0");
        form.Type(12, c.C);
        form.Type(13, c.D);
        form.Type(11, c.N);
        form.Type(14, c.n);
        EXPECT_EQ(Enter(), kNoError);
        EXPECT_EQ(form.warnings, c.warnings) << c.C << " " << c.D << " " << c.N << " " << c.n;
    }
}

TEST_F(DataEntryTest, AWrappedDifferenceIsUsedForTheGridStep)
{
    form.Type(12, "1000000000");
    form.Type(13, "-2000000000");
    form.Type(11, "2");
    Enter();
    EXPECT_EQ(problem.GridStep, 1294967296.0L / 2);  // -3000000000 wraps to 1294967296
}

TEST_F(DataEntryTest, ATouchedCoefficientSuppressesTheWarningForGood)
{
    form.modified[9] = true;  // changed and changed back: the text is "0" again
    EXPECT_EQ(Enter(), kNoError);
    EXPECT_EQ(Enter(), kNoError);
    EXPECT_EQ(form.warnings, Strings{});
}

TEST_F(DataEntryTest, AFailedConversionKeepsWhatWasStoredBeforeIt)
{
    problem.A1 = 11, problem.A2 = 12, problem.A3 = 13, problem.A4 = 14;
    problem.GridStep = 0.25L;
    form.captions[kFormulaLabel] = "f(x) = old";
    TypeCoefficients({"5", "6", "", "8", "0", "0", "0", "0", "0"});

    EXPECT_EQ(Enter(), "'' is not a valid integer value");
    EXPECT_TRUE(form.dataEntered);
    EXPECT_EQ(problem.A1, 5);
    EXPECT_EQ(problem.A2, 6);
    EXPECT_EQ(problem.A3, 13);
    EXPECT_EQ(problem.A4, 14);
    EXPECT_EQ(problem.SavedText[4], "8");
    EXPECT_EQ(problem.SavedText[14], "1");
    EXPECT_EQ(problem.GridStep, 0.25L);
    EXPECT_EQ(form.warnings, Strings{});
    EXPECT_EQ(form.captions[kFormulaLabel], "f(x) = old");
}

TEST_F(DataEntryTest, ConversionMessagesNameTheFailingText)
{
    const struct {
        int box;
        const char* text;
        const char* message;
    } cases[] = {
        {1, "1.5", "'1.5' is not a valid integer value"},
        {9, "7 ", "'7 ' is not a valid integer value"},
        {10, "1e-6x", "'1e-6x' is not a valid floating point value"},
        {10, "0,5", "'0,5' is not a valid floating point value"},
        {11, "twenty", "'twenty' is not a valid integer value"},
        {14, "", "'' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        FakeForm fresh;
        form = fresh;
        form.Type(c.box, c.text);
        EXPECT_EQ(Enter(), c.message);
    }
}

TEST_F(DataEntryTest, TheDecimalSeparatorIsTheProgramsSetting)
{
    Format.DecimalSeparator = ",";
    form.Type(1, "2");  // A1..A9 are stored before eps fails
    form.Type(10, "0.5");
    EXPECT_EQ(Enter(), "'0.5' is not a valid floating point value");
    EXPECT_EQ(problem.A1, 2);
    form.Type(10, "0,5");
    EXPECT_EQ(Enter(), kNoError);
    EXPECT_EQ(problem.eps, 0.5L);
}

TEST_F(DataEntryTest, NoGridIntervalsIsAFloatingPointFaultAfterEveryValueIsStored)
{
    const struct {
        const char *C, *D;
        const char* message;
    } cases[] = {
        {"-1", "1", kFloatDivByZero},
        {"2", "2", kInvalidOperation},
    };
    for (const auto& c : cases) {
        FakeForm fresh;
        form = fresh;
        problem.GridStep = 0.5L;
        form.Type(11, "0");
        form.Type(12, c.C);
        form.Type(13, c.D);
        form.Type(14, "3");
        EXPECT_EQ(Enter(), c.message);
        EXPECT_EQ(problem.N, 0);
        EXPECT_EQ(problem.n, 3);
        EXPECT_EQ(problem.GridStep, 0.5L);
        EXPECT_EQ(form.warnings, Strings{});
        EXPECT_EQ(form.captions.count(kFormulaLabel), 0u);
        EXPECT_TRUE(form.dataEntered);
    }
}

// A failed entry leaves the data not ready for Draw and Start, even after a good one, until an
// entry converts every box again; the default-button state stays set throughout.
TEST_F(DataEntryTest, OnlyACompleteEntryMakesTheDataReady)
{
    const struct {
        int box;
        const char* text;
    } failures[] = {
        {1, "abc"}, {3, ""}, {10, "1e-6x"}, {11, "0"}, {14, "1 "},
    };
    EXPECT_FALSE(DataReady(form, problem));
    EXPECT_EQ(Enter(), kNoError);
    EXPECT_TRUE(DataReady(form, problem));
    for (const auto& f : failures) {
        const std::string good = form.texts[f.box];
        form.Type(f.box, f.text);
        EXPECT_NE(Enter(), kNoError) << f.text;
        EXPECT_FALSE(DataReady(form, problem)) << f.text;
        EXPECT_TRUE(form.dataEntered);
        form.Type(f.box, good);
        EXPECT_EQ(Enter(), kNoError) << f.text;
        EXPECT_TRUE(DataReady(form, problem)) << f.text;
    }
}

}  // namespace
}  // namespace kurvo
