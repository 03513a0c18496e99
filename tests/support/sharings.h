// The ways the threads may share the work, for tests that must give the same results in each:
// everything on the caller, shared out over two threads however small the work, and shared and
// done alone by turns, as the program's measured choice may switch between passes.
#pragma once

#include "runtime/workers.h"

namespace kurvo::testing {

struct Sharing {
    const char* name;
    WorkerSettings settings;
};

inline const Sharing kSharings[] = {
    {"threads1", {1, true, false}},
    {"threads2", {2, true, false}},
    {"alternating", {2, true, true}},
};

}  // namespace kurvo::testing
