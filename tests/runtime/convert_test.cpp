// The text and number conversions accept exactly the documented syntax, give the documented
// messages, and format and round as the program shows numbers.
#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/fault.h"
#include "support/error_of.h"

namespace kurvo {
namespace {

// Drives the conversions from tables of inputs and expected results: text to integer and to
// extended floating point, numbers back to text, and rounding to integers and to hundredths.
// Refusals are compared by their whole message. The tests share the global Format, whose decimal
// separator both parsing and formatting follow, so the fixture puts the defaults back after each
// test.
class ConvertTest : public ::testing::Test {
protected:
    // Runs even when a test has failed, so a comma set as separator cannot leak into the next
    // test, where "2.5" would then be refused.
    void TearDown() override { Format = FormatSettings{}; }
};

struct IntCase {
    const char* text;
    int32_t value;
};

TEST_F(ConvertTest, StrToIntAcceptsDecimalAndHexForms)
{
    // Hex digits are taken as a 32-bit pattern: $FFFFFFFF reads as -1 and $80000000 as INT32_MIN,
    // whose negation wraps to itself. Decimal digits get no such wrapping, so 2147483648 is
    // refused in the next test.
    const IntCase cases[] = {
        {"0", 0},           {"7", 7},
        {"   7", 7},        {"-5", -5},
        {"+5", 5},          {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"$1F", 31},        {"x1f", 31},
        {"X1F", 31},        {"0x1F", 31},
        {"0XfF", 255},      {"-$FF", -255},
        {"  +$10", 16},     {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"-$80000000", INT32_MIN},
        {"$7FFFFFFF", INT32_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(ConvertTest, StrToIntRefusesEverythingElseWithTheTextInTheMessage)
{
    // Blanks may lead but not trail, and a tab is not a blank. A sign goes before the hex prefix,
    // never after it, and nine hex digits are too many even though each is valid.
    const char* refused[] = {"", " ", "7 ", "1.5", "+", "-", "$", "x", "0x", "$123456789", "2147483648",
                             "-2147483649", "99999999999999999999999", "1e3", "\t7", "+-1", "--1", "0x-1",
                             "$G", "12a", "1 2", " - 1"};
    for (const char* text : refused)
        EXPECT_EQ(testing::ErrorOf([text] { StrToInt(text); }),
                  "'" + std::string(text) + "' is not a valid integer value")
            << '"' << text << '"';
}

struct FloatCase {
    const char* text;
    long double value;
};

TEST_F(ConvertTest, StrToFloatAcceptsSignsSeparatorExponentAndBlanks)
{
    // A value too small for the format, such as 1e-5000, is accepted as zero, while one too large,
    // 1e5000, is refused in the next test. 1.18e4932 lies just under the largest 80-bit number.
    const FloatCase cases[] = {
        {"1e-6", 1e-6L},      {"0.1", 0.1L},       {"  2.5  ", 2.5L},  {"-3", -3.0L},
        {"+1E+3", 1000.0L},   {".5", 0.5L},        {"5.", 5.0L},       {"1e-5000", 0.0L},
        {"1.18e4932", 1.18e4932L}, {"-0", -0.0L},  {"007.25e1", 72.5L},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(ConvertTest, StrToFloatRefusesMalformedAndOutOfRangeTexts)
{
    // strtold would accept 0x10, inf, nan and a leading tab, so handing the text to it unchecked
    // would break these rows.
    const char* refused[] = {"", " ", ".", "e5", "1e", "1e+", "1.2.3", "1,5", "1e5000", "-1e5000", "abc",
                             "1 2", "0x10", "inf", "nan", "1e3.5", "\t1", "1\t", "--1"};
    for (const char* text : refused)
        EXPECT_EQ(testing::ErrorOf([text] { StrToFloat(text); }),
                  "'" + std::string(text) + "' is not a valid floating point value")
            << '"' << text << '"';
}

TEST_F(ConvertTest, StrToFloatUsesTheProgramsDecimalSeparator)
{
    // The chosen separator replaces the point instead of joining it, hence the refusal of "1.5"
    // two lines down.
    Format.DecimalSeparator = ",";
    EXPECT_EQ(StrToFloat("1,5"), 1.5L);
    EXPECT_THROW(StrToFloat("1.5"), Error);
    Format.DecimalSeparator = "\u066B";  // a separator of more than one byte
    EXPECT_EQ(StrToFloat("2\u066B25"), 2.25L);
}

TEST_F(ConvertTest, TheProcessLocaleDoesNotChangeTheConversions)
{
    // A locale with a decimal comma, if this machine has one; the C library would follow it.
    const char* previous = setlocale(LC_NUMERIC, nullptr);
    // Copied, because the next setlocale call may overwrite the string that the earlier one
    // returned.
    std::string saved = previous ? previous : "C";
    bool switched = setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_EQ(StrToFloat("2.5"), 2.5L);
    EXPECT_EQ(FloatToStr(2.5L), "2.5");
    // The locale belongs to the whole process, so it is restored before the skip below, which
    // returns from the test.
    setlocale(LC_NUMERIC, saved.c_str());
    // Without a switch the checks above ran in the old locale and show nothing about a decimal
    // comma, so the test reports a skip, not a pass.
    if (!switched)
        GTEST_SKIP() << "no other locale installed";
}

struct FormatCase {
    long double value;
    const char* text;
};

TEST_F(ConvertTest, FloatToStrWritesFifteenSignificantDigitsInGeneralFormat)
{
    // Rounding to fifteen digits comes before the choice of notation: 999999999999999.9 rounds up
    // to 1E15 and so takes an exponent, while 999999999999999 stays plain. At the small end 0.0001
    // is still plain and 0.00001 becomes 1E-5. Exponents carry no plus sign or leading zeros, and
    // minus zero loses its sign.
    const FormatCase cases[] = {
        {0.0L, "0"},
        {-0.0L, "0"},
        {1.0L, "1"},
        {-1.0L, "-1"},
        {0.82L, "0.82"},
        {123.4L, "123.4"},
        {1.0L / 3, "0.333333333333333"},
        {2.0L / 3, "0.666666666666667"},
        {123456789012345.0L, "123456789012345"},
        {999999999999999.0L, "999999999999999"},
        {999999999999999.9L, "1E15"},
        {1e15L, "1E15"},
        {0.0001L, "0.0001"},
        {0.00012345L, "0.00012345"},
        {0.00001L, "1E-5"},
        {1e-6L, "1E-6"},
        {-1.5e-7L, "-1.5E-7"},
        {2.25e20L, "2.25E20"},
        {1.18e4932L, "1.18E4932"},
        {100.0L, "100"},
        {1234567.125L, "1234567.125"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.value), c.text) << static_cast<double>(c.value);
}

TEST_F(ConvertTest, FloatToStrUsesTheProgramsDecimalSeparator)
{
    Format.DecimalSeparator = ",";
    EXPECT_EQ(FloatToStr(12.5L), "12,5");
    EXPECT_EQ(FloatToStr(-1.5e20L), "-1,5E20");
    EXPECT_EQ(FloatToStr(0.0001L), "0,0001");
}

TEST_F(ConvertTest, RoundGoesToTheNearestIntegerWithTiesToEven)
{
    // The range is lopsided: -2^63 is INT64_MIN and converts, while +2^63 is one past INT64_MAX
    // and is refused in the next test.
    const struct {
        long double v;
        int64_t r;
    } cases[] = {{2.5L, 2},   {3.5L, 4},   {-2.5L, -2}, {-3.5L, -4},       {0.4999L, 0},
                 {-0.5L, 0},  {1.5L, 2},   {2.6L, 3},   {-0x1p63L, INT64_MIN}, {0x1p62L, int64_t{1} << 62}};
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.v), c.r) << static_cast<double>(c.v);
}

TEST_F(ConvertTest, RoundOutsideTheSixtyFourBitRangeIsAnInvalidOperation)
{
    for (long double v : {0x1p63L, -0x1p64L, 1e300L, __builtin_nanl("")}) {
        try {
            Round(v);
            ADD_FAILURE() << "no error for " << static_cast<double>(v);
        } catch (const Error& e) {
            EXPECT_EQ(e.Message(), kInvalidOperation);
        }
    }
}

TEST_F(ConvertTest, TwoDecimalsRoundTiesToEvenHundredths)
{
    // 0.125 and 0.375 are exact in binary, so their hundredfolds 12.5 and 37.5 are true ties and
    // go to the even 12 and 38.
    EXPECT_EQ(FloatToStr(RoundToHundredths(0.125L)), "0.12");
    EXPECT_EQ(FloatToStr(RoundToHundredths(0.375L)), "0.38");
    // The hundredfold -0.4 rounds to zero, and the text must not become "-0".
    EXPECT_EQ(FloatToStr(RoundToHundredths(-0.004L)), "0");
    EXPECT_EQ(FloatToStr(RoundToHundredths(-1.234L)), "-1.23");
    EXPECT_EQ(FloatToStr(RoundToHundredths(0.84093L)), "0.84");
}

// At 2^63/100 the hundredfold leaves the 64-bit integers. It is a whole number there, but dividing
// it by 100 again may miss v by an ulp: beyond, the shown value is v itself, the value that the
// texts write, and no fault arises.
TEST_F(ConvertTest, RoundToHundredthsKeepsAValueWhoseHundredfoldIsBeyondSixtyFourBits)
{
    constexpr long double kMax = std::numeric_limits<long double>::max();
    const struct {
        long double v, shown;
    } cases[] = {
        // 100v = 9223372036854770001.5, a tie that goes to the even ...0002: v + 1/128.
        {92233720368547700.015625L, 92233720368547700.0234375L},
        {92233720368547758.0703125L, 92233720368547758.0703125L},    // 100v = 2^63 − 1, the last in range
        {92233720368547758.078125L, 92233720368547758.078125L},      // 100v = 2^63
        {-92233720368547758.078125L, -92233720368547758.078125L},    // 100v = −2^63, still in range
        {-92233720368547758.0859375L, -92233720368547758.0859375L},  // (100v)/100 = −92233720368547758.09375
        {100000000000000000.015625L, 100000000000000000.015625L},    // (100v)/100 = 1e17 + 3/128
        {1e300L, 1e300L},
        {kMax, kMax},
        {-kMax, -kMax},
        {std::numeric_limits<long double>::infinity(), std::numeric_limits<long double>::infinity()},
    };
    for (const auto& c : cases) {
        // Gives the comparison below a defined value should the call throw.
        long double shown = 0;
        EXPECT_NO_THROW(shown = RoundToHundredths(c.v)) << static_cast<double>(c.v);
        EXPECT_EQ(shown, c.shown) << static_cast<double>(c.v);
        // Exception flags are sticky, so a flag raised by one row would also fail the rows after
        // it. The hundredfold of kMax overflows even the 80-bit format, so computing it carelessly
        // would show up here.
        EXPECT_EQ(std::fetestexcept(fault::kFaultFlags), 0) << static_cast<double>(c.v);
    }
    // Round refuses a NaN with an error, yet here it must come back as a NaN without raising a
    // flag. It compares unequal even to itself, hence isnan.
    EXPECT_TRUE(std::isnan(RoundToHundredths(std::numeric_limits<long double>::quiet_NaN())));
    EXPECT_EQ(std::fetestexcept(fault::kFaultFlags), 0);
}

// Two decimals wherever Round(v·100) fits 64 bits, the value itself beyond, and never a fault.
TEST_F(ConvertTest, HundredthsTextWritesAnyFiniteValue)
{
    // The rows ending in 758 and 759 straddle the limit: their hundredfolds end in 5800 and 5900,
    // and 2^63 ends in 5808. Fifteen digits give both the same text, so the switch of method does
    // not show.
    const struct {
        long double v;
        const char* text;
    } cases[] = {
        {0.125L, "0.12"},
        {-1.234L, "-1.23"},
        {92233720368547758.0L, "9.22337203685478E16"},  // hundredfold just below 2^63
        {92233720368547759.0L, "9.22337203685478E16"},  // hundredfold at 2^63: written whole
        {-92233720368547760.0L, "-9.22337203685478E16"},
        {1e300L, "1E300"},
        {std::numeric_limits<long double>::max(), "1.18973149535723E4932"},
        {-std::numeric_limits<long double>::max(), "-1.18973149535723E4932"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HundredthsText(c.v), c.text) << c.text;
        EXPECT_EQ(std::fetestexcept(fault::kFaultFlags), 0) << c.text;
    }
}

TEST_F(ConvertTest, IntToStrWritesDecimalDigits)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-17), "-17");
    // The magnitude of INT64_MIN does not fit in int64_t, so its digits cannot be had by negating
    // the value in that type.
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
}

}  // namespace
}  // namespace kurvo
