#include "solver/iteration.h"

#include "solver/basis_exact.h"
#include "solver/fit_display.h"

namespace kurvo {

std::optional<StopReason> StopTest(const FitOptions& options, int32_t Iter, long double m)
{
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

void FitAnimation::OnIteration(const Iteration& it)
{
    shown_ = InPowersOfX(basis_, MakeVect(it.P));
    display_.PlotP(shown_);
}

void FitAnimation::AfterIteration(const Iteration& it)
{
    display_.Pause();
    display_.ErasePlotP(shown_);
    if (it.Iter % kRepairInterval == 0)
        display_.RepairPicture();
}

}  // namespace kurvo
