// Arithmetic faults become errors with their own messages; silent conditions stay silent; the
// report text and the wrapping integer arithmetic follow the program's rules.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>

#include "runtime/error.h"
#include "runtime/fault.h"
#include "runtime/int32.h"
#include "support/error_of.h"

namespace kurvo {
namespace {

// Kept out of the compiler's sight, so that the faults happen at run time.
volatile long double zero = 0.0L;
// Finite in the 80-bit extended format, whose largest value is about 1.2e4932, but its square,
// 1e8000, overflows.
volatile long double huge = 1e4000L;
volatile long double tiny = 1e-4000L;

// Takes a plain function pointer, so only lambdas without captures fit; they reach the operands
// above because those are globals.
std::string FaultOf(long double (*compute)())
{
    // Floating-point flags are sticky: one left by earlier code could be taken for a fault of this
    // computation.
    fault::Clear();
    return testing::ErrorOf([compute] { fault::Checked(compute()); });
}

TEST(FaultTest, EachFaultHasItsMessage)
{
    EXPECT_EQ(FaultOf([] { return 1 / zero; }), kFloatDivByZero);
    EXPECT_EQ(FaultOf([] { return zero / zero; }), kInvalidOperation);
    EXPECT_EQ(FaultOf([] { return huge * huge; }), kFloatOverflow);
}

TEST(FaultTest, UnderflowDenormalsAndInexactResultsAreSilent)
{
    // 1e-8000 lies below the smallest denormal, about 3.6e-4951, and rounds to 0.
    EXPECT_EQ(FaultOf([] { return tiny * tiny; }), testing::kNoError);
    EXPECT_EQ(FaultOf([] { return tiny / 1e30L; }), testing::kNoError);
    EXPECT_EQ(FaultOf([] { return 1 / (zero + 3); }), testing::kNoError);
}

TEST(FaultTest, AnOverflowThatLedToAnInvalidOperationIsReportedAsTheOverflow)
{
    // Evaluated left to right: 1e8000 becomes infinity, then infinity times 0 is invalid, so both
    // flags are up when the check runs.
    EXPECT_EQ(FaultOf([] { return huge * huge * zero; }), kFloatOverflow);
}

TEST(FaultTest, RaisingClearsTheFlagsSoTheNextComputationStartsClean)
{
    EXPECT_EQ(FaultOf([] { return 1 / zero; }), kFloatDivByZero);
    // FaultOf clears the flags only before computing, so finding them down here is the work of the
    // raising itself.
    EXPECT_EQ(std::fetestexcept(fault::kFaultFlags), 0);
    EXPECT_NO_THROW(fault::Check());
}

TEST(FaultTest, PreserveKeepsForeignCodeFromChangingTheFlags)
{
    fault::Clear();
    {
        // The inner block ends the guard's life before the flags are read below.
        fault::Preserve guard;
        volatile long double r = 1 / zero;
        (void)r;
    }
    EXPECT_EQ(std::fetestexcept(fault::kFaultFlags), 0);
}

TEST(ErrorReportTest, AFullStopFollowsALastCharacterThatSortsAfterIt)
{
    // In ASCII ')' (0x29) and '-' (0x2D) come before '.' (0x2E), while '/' (0x2F) and the digits
    // come after it. The Cyrillic text ends in the UTF-8 byte 0x8B, which is negative as a signed
    // char yet must count as after. An empty message stays empty.
    const struct {
        const char* message;
        const char* report;
    } cases[] = {
        {"Range check error", "Range check error."},
        {"'' is not a valid integer value", "'' is not a valid integer value."},
        {"ends in a digit 7", "ends in a digit 7."},
        {"ends in a full stop.", "ends in a full stop."},
        {"ends in a bracket)", "ends in a bracket)"},
        {"ends in a dash -", "ends in a dash -"},
        {"ends in a slash /", "ends in a slash /."},
        {"Данные не введены", "Данные не введены."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorReportText(c.message), c.report);
}

TEST(Int32Test, ArithmeticWrapsAroundSilently)
{
    EXPECT_EQ(Sub32(INT32_MAX, -1), INT32_MIN);
    EXPECT_EQ(Sub32(INT32_MIN, 1), INT32_MAX);
    // The true difference 4000000000 less 2^32 is -294967296.
    EXPECT_EQ(Sub32(2000000000, -2000000000), -294967296);
    EXPECT_EQ(Add32(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(Mul32(65536, 65536), 0);
    // The product -6442450941 plus 2^32 is -2147483645.
    EXPECT_EQ(Mul32(-2147483647, 3), -2147483645);
    EXPECT_EQ(Neg32(INT32_MIN), INT32_MIN);
}

TEST(Int32Test, DivisionTruncatesTowardZeroAndRefusesAZeroDivisor)
{
    EXPECT_EQ(Div32(621, 2), 310);
    EXPECT_EQ(Div32(-7, 2), -3);
    EXPECT_EQ(Div32(621, -2), -310);
    // The quotient 2^31 does not fit, and a plain int division here is undefined in C++ and traps
    // on x86; the result has to wrap instead.
    EXPECT_EQ(Div32(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(testing::ErrorOf([] { Div32(621, 0); }), kIntDivByZero);
}

}  // namespace
}  // namespace kurvo
