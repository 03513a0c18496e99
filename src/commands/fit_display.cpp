/*
 * Draws each iterate and erases it again; shown_ carries the polynomial between the two calls, so
 * erasing repeats exactly what was drawn.
 */
#include "commands/fit_display.h"

#include "solver/basis_exact.h"

namespace kurvo {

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
