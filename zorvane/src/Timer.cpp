/*
 * Answers from the shared Core: Time calls its clock, the others read stored fields.
 */
#include "Timer.h"

namespace Zorvane
{

double Timer::Time()
{
    return Shared->Now();
}

double Timer::FrameTime()
{
    return Shared->FrameSeconds;
}

int Timer::UpdatesDone()
{
    return Shared->Updates;
}

int Timer::FramesDone()
{
    return Shared->Frames;
}

} // namespace Zorvane
