// The runs of a session: a summary of every measured Start, kept to compare fits side by side (the
// chart of their convergence, the table of their results, the batch report). A summary holds the
// few numbers per iteration that the chart draws, not the iterates themselves, which at a high
// degree would fill the memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "poly/basis.h"
#include "solver/fit_insight.h"

namespace kurvo {

struct RunSummary {
    uint64_t number = 0;  // 1, 2, … in the order of the session's Starts
    std::string data;     // what Label9 showed: the formula of f, or the name and count of the points
    Basis basis = Basis::Monomial;
    Method method = Methods().front().method;
    int32_t n = 0;
    long double eps = 0;
    // One value per iteration K = 1, 2, …
    std::vector<long double> gradientNorm;
    std::vector<long double> m;
    std::vector<long double> excess;  // E − E*, exactly; empty until the optimum is known
    // The result; none for a run still going.
    std::optional<StopReason> stop;
    int32_t iterations = 0;
    long double E = 0;
    std::optional<long double> kappa;  // κ₂(VᵀV) in the run's basis, with the optimum
    // E − E* of the result, once the optimum is known.
    std::optional<long double> Excess() const
    {
        return excess.empty() ? std::nullopt : std::optional<long double>(excess.back());
    }
};

// Follows the Starts of a session, after the measurement that it reads (its listener comes after
// the insight's): a Start that ends joins the runs, the oldest dropped past the limit; one stopped
// or failed leaves them as they are.
class RunHistory : public FitListener {
public:
    static constexpr size_t kLimit = 10;  // as many as the chart's palette tells apart

    explicit RunHistory(FitInsight& insight) : insight_(insight) {}

    // The Start about to run fits `data`; its fit, about to start, tells the rest.
    void Begin(std::string data);
    void FitStarted(const FitPoints&, int32_t n, const FitOptions& options) override;
    void OnIteration(const Iteration&) override {}
    void FitEnded(const vect&, const vect&) override;
    void FitAbandoned(bool) override;
    // E − E* and κ₂ of the last run from the measurement once its optimum is there, without
    // waiting for it; the measurement of a later Start has forgotten that optimum.
    void Complete();
    void Clear();

    const std::vector<RunSummary>& Runs() const { return runs_; }
    // The run that the measurement holds: the running Start, or the last one ended while no other
    // has begun; null otherwise.
    const RunSummary* Current() const;

private:
    FitInsight& insight_;
    std::vector<RunSummary> runs_;
    std::optional<RunSummary> running_;
    uint64_t numbered_ = 0;
    bool lastIsMeasured_ = false;  // the measurement holds the last run's fit
};

}  // namespace kurvo
