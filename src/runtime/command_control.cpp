#include "runtime/command_control.h"

#include "runtime/fault.h"
#include "runtime/workers.h"

namespace kurvo {

CommandControl Command;

void ResetCommandControl()
{
    Command.stopRequested = false;
    Command.stopSignal = 0;
    Command.progress = {};
    Command.serve = nullptr;
}

bool StopRequested()
{
    return Command.stopRequested || Command.stopSignal != 0;
}

void ServeCommand()
{
    if (Command.serve) {
        fault::Preserve keep;  // the front end neither sees nor leaves a fault of the command
        Command.serve();
    }
}

namespace {

void Poll()
{
    ServeCommand();
    if (StopRequested())
        throw CommandStopped{};
}

}  // namespace

void PollSampling(long double share)
{
    Command.progress.sampled = share;
    Poll();
}

void PollIteration(int32_t Iter)
{
    Command.progress.iteration = Iter;
    Poll();
}

void PollWork()
{
    if (!OnWorkerThread())
        ServeCommand();
    if (StopRequested())
        throw CommandStopped{};
}

}  // namespace kurvo
