// Catching the error an action raises, for every suite.
#pragma once

#include <functional>
#include <string>

#include "runtime/error.h"

namespace kurvo::testing {

inline constexpr const char* kNoError = "no error";

// The message of the Error that action raises, or kNoError.
inline std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& e) {
        return e.Message();
    }
    return kNoError;
}

}  // namespace kurvo::testing
