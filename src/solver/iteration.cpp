#include "solver/iteration.h"

#include "solver/basis_exact.h"
#include "solver/fit_display.h"

namespace kurvo {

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
