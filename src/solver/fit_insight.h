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
#include "solver/iteration.h"
#include "solver/optimum.h"
#include "poly/vect.h"

namespace kurvo {

// An iteration as the fit reported it, with |∇E(P)| formed, and the line search of its step: the
// errors E(X − Dir), E(X), E(X + Dir) and the direction Dir. X is the previous record's P, or the
// insight's StartPoint for the first.
struct IterationRecord {
    int32_t Iter;
    long double alpha, beta, m, E, gradientNorm;
    std::vector<long double> P;
    long double Eminus, E0, Eplus;
    std::vector<long double> Dir;
};

struct FitStatistics {
    Basis basis;
    StopReason stop;
    int32_t iterations;
    long double E;             // of the result, as the fit computed it
    long double rms;           // √(E / number of points)
    long double maxDeviation;  // max |f(x_k) − p(x_k)| over the points
    long double roundedE;      // E of the coefficients rounded to hundredths, as Label10 shows them
    // E of P as printed, each coefficient an extended value, exactly (rounded once) over the
    // optimum's points: once the optimum is there, none without one.
    std::optional<long double> printedE;
    std::vector<long double> P;        // in powers of x
    std::vector<long double> inBasis;  // the same polynomial in the basis of the fit
};

struct OptimumSummary {
    std::vector<long double> c;  // c*[0..n]
    long double E;               // E*
    long double excess;          // (E − E*) / E* of the result's polynomial, exactly
    long double kappa;           // κ₂(VᵀV) in the basis of the fit
};

// The Euclidean norm of g, 0 for the zero vector; +∞ when it overflows. Raises no fault.
long double GradientNorm(const std::vector<long double>& g);

// The root-mean-square deviation √(E / points) of a squared error over that many points. Raises no
// fault.
long double RootMeanSquare(long double E, int64_t points);

// The record of an iteration as the fit reported it.
IterationRecord RecordOf(const Iteration& it);

// The largest grid and degree for which the optimum is computed.
inline constexpr int64_t kOptimumMaxPoints = int64_t{1} << 22;

// The insight recorder: a listener of the fit.
class FitInsight : public FitListener {
public:
    // wait: End waits for the optimum; otherwise CompleteOptimum or WaitForOptimum finish it later.
    explicit FitInsight(bool wait = true) : wait_(wait) {}
    ~FitInsight() override;  // a running optimum is cancelled and waited for
    FitInsight(const FitInsight&) = delete;
    FitInsight& operator=(const FitInsight&) = delete;

    // Forgets the last fit.
    void Forget();
    // Forgets the last fit and starts the optimum of degree n over the points of the fit to come,
    // which runs with the options and takes its coefficients in their basis: every iterate is
    // observed, and the result given, in it. The optimum is the same polynomial whatever the basis.
    void Begin(const FitPoints& points, int32_t n, const FitOptions& options = {});
    const IterationRecord& Observe(const Iteration& it);
    void FitStarted(const FitPoints& points, int32_t n, const FitOptions& options) override
    {
        Begin(points, n, options);
    }
    void OnIteration(const Iteration& it) override { Observe(it); }
    void FitEnded(const vect& a, const vect& P) override { End(a, P); }
    void FitAbandoned(bool) override { Cancel(); }
    // The statistics of the result, a in the fit's basis and P in powers of x, and the optimum's
    // summary if it is ready or to be waited for.
    void End(const vect& a, const vect& P);
    // The optimum's summary once the optimum is ready: true when nothing is left pending.
    bool CompleteOptimum();
    void WaitForOptimum();
    bool OptimumPending() const { return statistics_ && !optimum_ && (exact_.valid() || ready_); }
    // Stops the optimum of a fit that ended with an error.
    void Cancel();

    Basis FittedBasis() const { return options_.basis.basis; }  // of the last Begin
    const FitBasis& BasisOfFit() const { return options_.basis; }
    Method FittedMethod() const { return options_.method; }
    int32_t FittedDegree() const { return degree_; }
    const std::vector<IterationRecord>& Iterations() const { return iterations_; }
    const std::optional<FitStatistics>& Statistics() const { return statistics_; }
    const std::optional<OptimumSummary>& Optimum() const { return optimum_; }
    // The fit ran on the user's points, and the optimum is that of their texts as written.
    bool OfPoints() const { return points_ && points_->Data(); }
    // The points of the last fit; null before the first.
    const FitPoints* Points() const { return points_ ? &*points_ : nullptr; }
    // Why there is no optimum after End, empty when there is one.
    const std::string& OptimumMissing() const { return optimumMissing_; }
    // E(P) − E* of an iterate of the running or last fit once the optimum has been computed,
    // without waiting for it.
    std::optional<long double> ErrorAboveOptimum(const IterationRecord& r);
    // √(E / number of points) of an iterate of the running or last fit.
    long double ResidualRms(const IterationRecord& r) const;
    // The point the first step started from; the later ones start from the previous record's P.
    const std::vector<long double>& StartPoint() const { return start_; }
    // The exact minimiser α* of E(X + α·Dir) along the line search of iteration K (from 1) of the
    // running or last fit, rounded once, once the exact sums have been computed, without waiting
    // for them: the vertex α that the step rule chose would be α* but for the rounding of the three
    // errors. 0 where E does not change along Dir.
    std::optional<long double> ExactStep(int32_t K) const;

private:
    // The optimum; for a fit in a basis of t, the normal equations in its basis too, for κ₂; and,
    // where the optimum's sums are not over the points as the fit holds them (80-bit) in powers of
    // the basis's abscissa, the exact sums that are, for α*.
    struct Exact {
        LeastSquaresOptimum optimum;
        std::optional<BasisNormalEquations> equations;
        std::optional<ExactNormalEquations> fitSums;
        const ExactNormalEquations& FitSums() const { return fitSums ? *fitSums : optimum.Equations(); }
    };
    bool Ready() const;
    void Summarize();

    bool wait_;
    std::optional<FitPoints> points_;
    int32_t degree_ = 0;
    FitOptions options_;  // without the stop token, which belongs to the fit's command

    std::vector<IterationRecord> iterations_;
    std::vector<long double> start_;
    std::optional<FitStatistics> statistics_;
    std::optional<OptimumSummary> optimum_;
    std::string optimumMissing_;
    std::atomic<bool> cancel_ = false;
    std::atomic<bool> fitRunning_ = false;  // the optimum gives way to the fit's threads meanwhile
    // The optimum's thread and what it gave, taken over once it is there, also by a reader.
    mutable std::future<std::optional<Exact>> exact_;
    mutable std::optional<Exact> ready_;
};

inline constexpr const char* kOptimumTooLarge = "too many grid points or too high a degree";
inline constexpr const char* kOptimumNoGrid = "the fit ended with an error";

}  // namespace kurvo
