#include "acthandle.h"

#include "timer.h"

// The one motion clock shared by every scripted motion.
Timer timer;

ActHandle::ActHandle() {}

void ActHandle::ClearControl() {}

std::string ActHandle::MakeCommand()
{
    return "";
}
