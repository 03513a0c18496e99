// An interval has integer ends exactly when both are 32-bit integers, as the entry boxes give them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

#include "problem/target.h"

namespace kurvo {
namespace {

// Feeds a table of intervals through one parameterised test that compares HasIntegerEnds with the
// expected flag, so each row passes or fails as a test of its own.
struct EndsCase {
    Interval interval;
    bool integer;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndsCase.
void PrintTo(const EndsCase& c, std::ostream* os)
{
    *os << "[" << static_cast<double>(c.interval.C) << "; " << static_cast<double>(c.interval.D) << "]";
}

class IntegerEndsTest : public ::testing::TestWithParam<EndsCase> {};

TEST_P(IntegerEndsTest, HoldWhereBothEndsAre32BitIntegers)
{
    EXPECT_EQ(HasIntegerEnds(GetParam().interval), GetParam().integer);
}

// Held as long double, so that kInt32Min - 1 and kInt32Max + 1 below are exact values instead of
// integer overflows.
constexpr long double kInt32Min = std::numeric_limits<int32_t>::min();
constexpr long double kInt32Max = std::numeric_limits<int32_t>::max();

// Order does not matter: 3 to 1 counts, as does an end of minus zero.
INSTANTIATE_TEST_SUITE_P(
    Ends, IntegerEndsTest,
    ::testing::Values(EndsCase{{-1, 1}, true}, EndsCase{{3, 1}, true}, EndsCase{{-0.0L, 2}, true},
                      EndsCase{{kInt32Min, kInt32Max}, true}, EndsCase{{0.5L, 1}, false},
                      EndsCase{{0, 1 + 0x1p-40L}, false}, EndsCase{{kInt32Min - 1, 0}, false},
                      EndsCase{{0, kInt32Max + 1}, false},
                      EndsCase{{0, std::numeric_limits<long double>::infinity()}, false},
                      EndsCase{{std::numeric_limits<long double>::quiet_NaN(), 0}, false}));

}  // namespace
}  // namespace kurvo
