/*
 * Stops a command from inside its own polls: a poll serves the front end, whose callback may
 * request the stop, then throws CommandStopped if one is pending.
 */
#include "runtime/command_control.h"

#include "runtime/fault.h"
#include "runtime/workers.h"

namespace kurvo {

std::atomic<int> StopSignal{0};

void StopToken::Begin(Serve serve)
{
    requested_ = false;
    sampled_ = 0;
    serve_ = std::move(serve);
}

void StopToken::End()
{
    serve_ = nullptr;
    requested_ = false;
}

void StopToken::ServeFrontEnd() const
{
    if (serve_) {
        fault::Preserve keep;  // the front end neither sees nor leaves a fault of the command
        serve_(sampled_);
    }
}

void StopToken::Poll() const
{
    // Outside a sampling the callback must not get the last share again.
    sampled_ = 0;
    ServeFrontEnd();
    if (Requested())
        throw CommandStopped{};
}

void StopToken::PollSampling(long double share) const
{
    sampled_ = share;
    ServeFrontEnd();
    if (Requested())
        throw CommandStopped{};
}

void StopToken::PollWork() const
{
    // serve_ and sampled_ are not atomic, so workers skip the callback and read only the atomic
    // flags.
    if (!OnWorkerThread())
        ServeFrontEnd();
    if (Requested())
        throw CommandStopped{};
}

const StopToken& StopToken::Unwatched()
{
    static const StopToken unwatched;
    return unwatched;
}

}  // namespace kurvo
