// The exact least-squares optimum of the bench problem (f = sin(3x) + 2cos(5x) + exp(x) on
// [−2; 2], n = 9) on its grid of N + 1 extended points, and on as many decimal points (x with 4
// decimals, y with 9), which a points file gives: the work a report adds to the fit on a thread of
// its own. Then the normal equations in a basis of t from the exact sums of the fit's points in
// powers of t, at n = 9 and at the largest degree of the optimum: their cost does not grow with N.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "solver/basis_exact.h"
#include "solver/fit_support.h"
#include "solver/optimum.h"

namespace kurvo {
namespace {

// Argument: N.
void BM_OptimumOnGrid(benchmark::State& state)
{
    const ProblemState problem =
        testing::ProblemOf({{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, static_cast<int32_t>(state.range(0)), 9, 0});
    const FitPoints points = testing::ProblemPoints(problem, problem.N + 1);
    for (auto _ : state) {
        LeastSquaresOptimum optimum(points, problem.n);
        benchmark::DoNotOptimize(optimum.OptimalError());
    }
}
BENCHMARK(BM_OptimumOnGrid)->ArgName("N")->Arg(20)->Arg(30000)->Arg(200000)->Unit(benchmark::kMillisecond);

DecimalNumber Decimal(long double v, int decimals)
{
    const long double scaled = std::nearbyint(v * std::pow(10.0L, decimals));
    return {std::to_string(static_cast<long long>(scaled)), -decimals};
}

// Argument: the number of points.
void BM_OptimumOfDecimals(benchmark::State& state)
{
    std::vector<DecimalNumber> x, y;
    for (int64_t k = 0; k < state.range(0); ++k) {
        const long double t = -2 + 4.0L * k / state.range(0);
        x.push_back(Decimal(t, 4));
        y.push_back(Decimal(std::sin(3 * t) + 2 * std::cos(5 * t) + std::exp(t), 9));
    }
    for (auto _ : state) {
        LeastSquaresOptimum optimum(DecimalPoints(x, y), 9);
        benchmark::DoNotOptimize(optimum.OptimalError());
    }
}
BENCHMARK(BM_OptimumOfDecimals)->ArgName("points")->Arg(30000)->Unit(benchmark::kMillisecond);

// Arguments: the basis (1 t^k, 2 T_k(t), 3 P_k(t)) and n; N = 30000.
void BM_BasisNormalEquations(benchmark::State& state)
{
    const auto basis = static_cast<Basis>(state.range(0));
    const auto n = static_cast<int32_t>(state.range(1));
    const ProblemState problem = testing::ProblemOf({{1, 3, 2, 5, 1, 1, 0, 0, 0}, -2, 2, 30000, n, 0});
    const FitPoints points = testing::ProblemPoints(problem, problem.N + 1);
    const FitBasis fitBasis = testing::ProblemOptions(problem, basis).basis;
    std::vector<long double> t;
    for (int64_t k = 0; k < points.Count(); ++k)
        t.push_back(fitBasis.Abscissa(points.X(k)));
    const std::vector<long double> f(points.KeptValues(), points.KeptValues() + points.Count());
    const ExactNormalEquations powers(ExtendedPoints(t, f), n);
    for (auto _ : state) {
        BasisNormalEquations equations(basis, powers);
        benchmark::DoNotOptimize(equations.ConditionNumber());
    }
}
BENCHMARK(BM_BasisNormalEquations)
    ->ArgNames({"basis", "n"})
    ->ArgsProduct({{1, 2, 3}, {9, kOptimumMaxDegree}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kurvo
