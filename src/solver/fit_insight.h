// What a fit achieved: every iteration as it was reported, why the iteration ended, how close the
// result comes to f, and how far it stays from the least-squares optimum on the same grid, which
// is computed on a thread of its own while the fit runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "solver/basis_exact.h"
#include "solver/fit_display.h"
#include "solver/optimum.h"
#include "solver/vect.h"

namespace kurvo {

enum class StopReason {
    Converged,       // m < eps
    IterationLimit,  // the last iteration ran with m ≥ eps
    NoChange,        // the last iteration changed no coefficient: nothing moves at 80 bits
};

// An iteration as the fit reported it, with P copied and |∇E(P)| formed.
struct IterationRecord {
    int32_t Iter;
    long double alpha, beta, m, E, gradientNorm;
    std::vector<long double> P;
};

struct FitStatistics {
    Basis basis;
    StopReason stop;
    int32_t iterations;
    long double E;             // of the result, as the fit computed it
    long double rms;           // √(E / (N + 1))
    long double maxDeviation;  // max |f(x_k) − p(x_k)| over the grid
    long double roundedE;      // E of the coefficients rounded to hundredths, as Label10 shows them
    std::vector<long double> P;      // in powers of x
    std::vector<long double> inBasis;  // the same polynomial in the basis of the fit
};

struct OptimumSummary {
    std::vector<long double> c;  // c*[0..n], in powers of x
    long double E;               // E*
    long double excess;          // (E(P) − E*) / E*, with E(P) exact
    long double kappa;           // κ₂(VᵀV) in the basis of the fit
};

// The Euclidean norm of g[0..n], 0 for the zero vector; +∞ when it overflows. Raises no fault.
long double GradientNorm(const vect& g);

StopReason StopReasonOf(const IterationRecord& last, long double eps);

// The largest grid and degree for which the optimum is computed.
inline constexpr int64_t kOptimumMaxPoints = int64_t{1} << 22;

class FitInsight {
public:
    // wait: End waits for the optimum; otherwise CompleteOptimum or WaitForOptimum finish it later.
    explicit FitInsight(bool wait = true) : wait_(wait) {}
    ~FitInsight();  // a running optimum is cancelled and waited for
    FitInsight(const FitInsight&) = delete;
    FitInsight& operator=(const FitInsight&) = delete;

    // Forgets the last fit, samples the grid of the problem state and starts its optimum. The fit
    // takes its coefficients in the basis: every iterate is observed, and the result given, in it.
    void Begin(Basis basis = Basis::Monomial);
    const IterationRecord& Observe(const Iteration& it);
    // The statistics of the result P, and the optimum's summary if it is ready or to be waited for.
    void End(const vect& P);
    // The optimum's summary once the optimum is ready: true when nothing is left pending.
    bool CompleteOptimum();
    void WaitForOptimum();
    bool OptimumPending() const { return statistics_ && !optimum_ && (exact_.valid() || ready_); }
    // Stops the optimum of a fit that ended with an error.
    void Cancel();

    Basis FitBasis() const { return basis_; }  // of the last Begin
    const std::vector<IterationRecord>& Iterations() const { return iterations_; }
    const std::optional<FitStatistics>& Statistics() const { return statistics_; }
    const std::optional<OptimumSummary>& Optimum() const { return optimum_; }
    // Why there is no optimum after End, empty when there is one.
    const std::string& OptimumMissing() const { return optimumMissing_; }
    // E(P) − E* of an iterate of the running or last fit once the optimum has been computed,
    // without waiting for it.
    std::optional<long double> ErrorAboveOptimum(const IterationRecord& r);

private:
    // The optimum over the abscissae of the basis (x for x^k, t otherwise), the same polynomial
    // whatever the basis; for the bases in t, the normal equations in the basis with their κ₂.
    struct Exact {
        LeastSquaresOptimum optimum;
        std::optional<BasisNormalEquations> equations;
    };
    bool Ready();
    void Summarize();

    bool wait_;
    Basis basis_ = Basis::Monomial;

    std::vector<IterationRecord> iterations_;
    std::optional<FitStatistics> statistics_;
    std::optional<OptimumSummary> optimum_;
    std::string optimumMissing_;
    std::atomic<bool> cancel_ = false;
    std::future<std::optional<Exact>> exact_;
    std::optional<Exact> ready_;
};

inline constexpr const char* kOptimumTooLarge = "too many grid points or too high a degree";
inline constexpr const char* kOptimumNoGrid = "the fit ended with an error";

// The coefficients of the fit and of the optimum in powers of x with 21 significant digits, as two
// lines that paste into Python (numpy.polynomial.Polynomial takes the lowest degree first) and
// into Octave (polyval takes the highest first); each names both lists. A fit in t^k or T_k(t)
// adds a line with its coefficients in that basis, naming the basis and t.
std::string CoefficientsText(const FitStatistics& fit, const std::optional<OptimumSummary>& optimum);

}  // namespace kurvo
