/*
 * Decides after an iteration whether the fit ends, and hands the iteration to the listeners in two
 * full rounds.
 */
#include "solver/iteration.h"

namespace kurvo {

std::optional<StopReason> StopTest(const FitOptions& options, int32_t Iter, long double m)
{
    // A NaN m compares false here, so only the limit can end such a run.
    if (m < options.eps)
        return m == 0 ? StopReason::NoChange : StopReason::Converged;
    if (Iter >= options.iterationLimit)
        return StopReason::IterationLimit;
    return std::nullopt;
}

void Deliver(const FitListeners& listeners, const Iteration& it)
{
    for (FitListener* listener : listeners)
        listener->OnIteration(it);
    for (FitListener* listener : listeners)
        listener->AfterIteration(it);
}

}  // namespace kurvo
