// Arithmetic faults.
//
// Real arithmetic runs on the x87 unit with its faults masked, so an invalid operation, a division
// by zero or an overflow only raises a sticky status flag. A computation that may fault tests the
// flags once it has produced its result (fault::Checked) and turns a raised flag into an Error.
// Between such tests the fault flags are clear: every command starts by clearing them
// (fault::Clear), raising an error clears them, and code that calls into the window toolkit
// saves and restores them around the call (fault::Preserve).
//
// Testing the flags costs one status-word read, so the solver's loops test once per evaluation of
// f or once per pass over the grid. A pass that raised a flag is the only place where the order
// of faults matters; a non-finite value arises here only from an overflow, so the overflow flag
// names the first fault when it is raised together with the others.
#pragma once

#include <cfenv>
#include <cstdint>

namespace kurvo::fault {

inline constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

void Clear();

// The fault flags among `flags` that are raised, as std::fetestexcept gives them (the x87 status
// word and the SSE control register together), without the library call: the solver's loops test
// once per element of a vector.
inline int Raised(int flags = kFaultFlags)
{
    uint16_t status;
    uint32_t control;
    __asm__ volatile("fnstsw %0" : "=am"(status));
    __asm__ volatile("stmxcsr %0" : "=m"(control));
    return (status | control) & flags & FE_ALL_EXCEPT;
}

// Throws the Error of the first fault among `flags` and clears the status flags.
[[noreturn]] void Raise(int flags);

inline void Check()
{
    if (int raised = Raised()) [[unlikely]]
        Raise(raised);
}

// The value, once it has been computed and no fault flag is raised: the empty asm pins the
// computation before the flag test.
inline long double Checked(long double v)
{
    __asm__ volatile("" : "+t"(v));
    Check();
    return v;
}

// The value of f(), for a computation whose overflow the caller bounds or compares (an infinity
// is then a far-off value, not an error): the fault flags are as they were before it.
template <class F>
long double Unchecked(F f);

// Saves the fault flags on construction and puts them back on destruction, so that foreign code
// (the window toolkit) neither sees nor leaves behind a fault of ours.
class Preserve {
public:
    Preserve() { std::fegetexceptflag(&saved_, FE_ALL_EXCEPT); }
    ~Preserve() { std::fesetexceptflag(&saved_, FE_ALL_EXCEPT); }
    Preserve(const Preserve&) = delete;
    Preserve& operator=(const Preserve&) = delete;

private:
    std::fexcept_t saved_{};
};

template <class F>
long double Unchecked(F f)
{
    Preserve keep;
    long double v = f();
    __asm__ volatile("" : "+t"(v));
    return v;
}

}  // namespace kurvo::fault
