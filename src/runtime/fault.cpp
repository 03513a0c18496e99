/*
 * Turns raised fault flags into one Error, testing overflow first and falling back to invalid
 * operation.
 */
#include "runtime/fault.h"

#include "runtime/error.h"

namespace kurvo::fault {

void Clear()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

void Raise(int flags)
{
    // Must precede the throws.
    Clear();
    if (flags & FE_OVERFLOW)
        throw Error(kFloatOverflow);
    if (flags & FE_DIVBYZERO)
        throw Error(kFloatDivByZero);
    throw Error(kInvalidOperation);
}

}  // namespace kurvo::fault
