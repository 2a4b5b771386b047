/*
 * Tracks a step-wise skill run: FirstCall flags the opening call, Reached marks the last step,
 * Stepped reports its end.
 */
#include "steprun.h"

bool StepRun::FirstCall()
{
    const bool bFirst = !bFirstCheck;
    bFirstCheck = true;
    return bFirst;
}

bool StepRun::Reached(bool bInReach)
{
    if (!bInReach || bLastAct)
        return false;
    if (bStepOver)
        return true;
    bLastAct = true;
    return false;
}

bool StepRun::Stepped(bool bStepDone)
{
    bStepOver = bStepDone;
    return bStepDone && bLastAct;
}
