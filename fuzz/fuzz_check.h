// What the fuzz targets share: a violated property stops the fuzzer with a reproducer.
#pragma once

#include <cstdlib>

namespace kurvo::fuzz {

// abort() rather than an exception or assert(): libFuzzer saves the input on any abort, and
// asserts vanish under NDEBUG.
inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace kurvo::fuzz
