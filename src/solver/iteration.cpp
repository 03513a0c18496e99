#include "solver/iteration.h"

namespace kurvo {

void Deliver(const FitListeners& listeners, const Iteration& it)
{
    for (FitListener* listener : listeners)
        listener->OnIteration(it);
    for (FitListener* listener : listeners)
        listener->AfterIteration(it);
}

}  // namespace kurvo
