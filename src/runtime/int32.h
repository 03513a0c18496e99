// 32-bit integer arithmetic that wraps around silently, as the program's integers do.
#pragma once

#include <cstdint>

#include "runtime/error.h"

namespace kurvo {

constexpr int32_t Add32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t Sub32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

constexpr int32_t Mul32(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

constexpr int32_t Neg32(int32_t a)
{
    return Sub32(0, a);
}

// a div b: truncates toward zero; a zero divisor is the error "Division by zero".
inline int32_t Div32(int32_t a, int32_t b)
{
    if (b == 0)
        throw Error(kIntDivByZero);
    if (b == -1)
        return Neg32(a);  // the one quotient that does not fit wraps like the others
    return a / b;
}

}  // namespace kurvo
