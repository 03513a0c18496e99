// The exact optimum of the NIST StRD polynomial sets, read from their files as written, against
// the certified coefficients and residual sum of squares (given to 15 significant digits).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "problem/points_file.h"
#include "solver/optimum.h"

namespace kurvo::testing {
namespace {

struct CertifiedSet {
    const char* name;
    int32_t degree;
};

// "B0 …", …, "rss …" of a .cert file.
std::map<std::string, long double> CertifiedValues(const std::string& path)
{
    std::map<std::string, long double> values;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key, value;
        if (line.empty() || line[0] == '#' || !(fields >> key >> value))
            continue;
        values[key] = std::strtold(value.c_str(), nullptr);
    }
    return values;
}

// At least 14 significant digits agree (the log relative error is 14 or more); a certified 0 is
// met exactly.
::testing::AssertionResult Agrees(long double computed, long double certified)
{
    if (certified == 0 ? computed == 0 : std::fabs(computed - certified) <= 1e-14L * std::fabs(certified))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "computed " << static_cast<double>(computed) << ", certified "
                                         << static_cast<double>(certified);
}

class CertifiedTest : public ::testing::TestWithParam<CertifiedSet> {};

TEST_P(CertifiedTest, OptimumAgreesWithTheCertifiedValues)
{
    const std::string base = std::string(KURVO_TEST_DATA) + "/nist/" + GetParam().name;
    const PointsData points = ParsePoints(ReadFileBytes(base + ".txt"), base + ".txt");
    const std::map<std::string, long double> certified = CertifiedValues(base + ".cert");
    const LeastSquaresOptimum optimum(DecimalPoints(points.xText, points.yText), GetParam().degree);
    ASSERT_EQ(optimum.Coefficients().size(), GetParam().degree + 1);
    for (int32_t j = 0; j <= GetParam().degree; ++j)
        EXPECT_TRUE(Agrees(optimum.Coefficients()[j], certified.at("B" + std::to_string(j)))) << "B" << j;
    EXPECT_TRUE(Agrees(optimum.OptimalError(), certified.at("rss")));
}

const CertifiedSet kSets[] = {{"pontius", 2}, {"wampler1", 5}, {"wampler2", 5}};

INSTANTIATE_TEST_SUITE_P(StRD, CertifiedTest, ::testing::ValuesIn(kSets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kurvo::testing
