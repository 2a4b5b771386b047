// Lining up for a free kick: turn, step out, step back, align a foot across
// and fore-aft, and check that the ball could be kicked. It does not kick.
#include <iostream>

#include "acthandle.h"
#include "kickapproach.h"
#include "skill.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;

namespace {

// Cleared by every restart.
struct FreeKickPhases {
    bool bTurnToKick = false;
    bool bMoveOutBall = false;
    bool bStepBack = false;
    bool bMoveToKick = false;
    bool bStepToKick = false;
    bool bStaticWalk = false;  // the settling step of a stop
};

// Gives up after as many restarts as the shooting sequence allows before it
// kicks, instead of lining up for ever.
const int kMaxRestarts = 7;

}  // namespace

bool Skill::MicroAdjustForFreeKick(Vector vTarget, bool bStop, bool bClear)
{
    static FreeKickPhases p;
    static int againNum = 0;
    static bool bHaveUsed = false;

    const auto finish = [&] {
        p = FreeKickPhases();
        againNum = 0;
        bHaveUsed = false;
        ClearKickApproach();
        return true;
    };

    if (bClear)
        return finish();
    if (bStop) {
        std::cout << "Stop:::::::::::::::::::" << std::endl;
        if (!bHaveUsed)
            return true;
        if (!p.bStaticWalk) {
            p.bStaticWalk = ACT.StaticWalk();
            return false;
        }
        return finish();
    }
    bHaveUsed = true;

    // Phases in order, each taken up on the call after the previous one ended.
    if (!p.bTurnToKick) {
        p.bTurnToKick = TurnToKick(vTarget, false);
        return false;
    }
    if (!p.bMoveOutBall) {
        p.bMoveOutBall = MoveOutBall(vTarget, false);
        return false;
    }
    if (!p.bStepBack) {
        p.bStepBack = StepBack(vTarget, false);
        return false;
    }
    if (!p.bMoveToKick) {
        p.bMoveToKick = MoveToKick(vTarget, false);
        return false;
    }
    if (!p.bStepToKick) {
        p.bStepToKick = StepToKick(vTarget, false);
        return false;
    }

    if (wm.IsKickable(vTarget) || againNum >= kMaxRestarts)
        return finish();
    ++againNum;
    std::cout << "Again:::::::::::::::::::" << againNum << std::endl;
    p = FreeKickPhases();
    ClearKickApproach();
    return false;
}
