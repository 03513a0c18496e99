/*
 * Builds one summary per Start from its fit's events: Begin opens it, FitStarted adds the
 * settings, FitEnded copies the measured figures and files it among the runs, FitAbandoned
 * discards it. Complete adds E − E* and κ₂ later and can be called repeatedly until the optimum is
 * there.
 */
#include "commands/run_history.h"

namespace kurvo {

void RunHistory::Begin(std::string data)
{
    Complete();  // what is there of the last optimum before the measurement forgets it
    lastIsMeasured_ = false;
    running_.emplace();
    // An abandoned Start uses up its number: if 2 is stopped, the runs read 1, 3.
    running_->number = ++numbered_;
    running_->data = std::move(data);
}

void RunHistory::FitStarted(const FitPoints&, int32_t n, const FitOptions& options)
{
    if (!running_)
        return;
    running_->basis = options.basis.basis;
    running_->method = options.method;
    running_->n = n;
    running_->eps = options.eps;
}

void RunHistory::FitEnded(const vect&, const vect&)
{
    const std::optional<FitStatistics>& statistics = insight_.Statistics();
    if (!running_ || !statistics)
        return FitAbandoned(false);
    RunSummary& run = *running_;
    for (const IterationRecord& r : insight_.Iterations()) {
        run.gradientNorm.push_back(r.gradientNorm);
        run.m.push_back(r.m);
    }
    run.stop = statistics->stop;
    run.iterations = statistics->iterations;
    run.E = statistics->E;
    if (runs_.size() == kLimit)
        runs_.erase(runs_.begin());
    runs_.push_back(std::move(run));
    // After the move the optional still holds an emptied summary, which Current would return.
    running_.reset();
    lastIsMeasured_ = true;
    Complete();
}

void RunHistory::FitAbandoned(bool)
{
    running_.reset();
}

void RunHistory::Complete()
{
    // The flag is tested first, as it implies that runs_ is not empty; a kappa already set keeps
    // excess from being appended twice.
    if (!lastIsMeasured_ || runs_.back().kappa || !insight_.CompleteOptimum() || !insight_.Optimum())
        return;
    RunSummary& run = runs_.back();
    run.kappa = insight_.Optimum()->kappa;
    for (const IterationRecord& r : insight_.Iterations())
        run.excess.push_back(insight_.ErrorAboveOptimum(r).value());
}

void RunHistory::Clear()
{
    runs_.clear();
    lastIsMeasured_ = false;
}

const RunSummary* RunHistory::Current() const
{
    if (running_)
        return &*running_;
    return lastIsMeasured_ ? &runs_.back() : nullptr;
}

}  // namespace kurvo
