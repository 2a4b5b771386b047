// The goalkeeper's fine positioning on a point, facing the opponent goal:
// turn, settle, side steps, small steps forward or back, settle.
#include <cmath>
#include <iostream>

#include "acthandle.h"
#include "skill.h"
#include "steprun.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;

namespace {

// Cleared by every restart.
struct PointPhases {
    bool bTurnTo = false;
    bool bDelay = false;  // the settling step after the turn
    bool bMoveToPos = false;
    bool bStepToPos = false;
    bool bDoingStaticWalk = false;  // a pause before the restart
};

const double kOnPoint = 0.02;    // metres: MoveToPos and StepToPos are there
const double kNearPoint = 0.2;   // metres: close enough for the last settling step
const double kMaxHeading = 20;   // degrees off heading 0 before a restart
const int kMaxRestarts = 3;

}  // namespace

bool Skill::MicroAdjust(Vector vPoint, bool bStop, bool bClear)
{
    static PointPhases p;
    static int againNum = 0;
    static bool bHaveUsed = false;

    const auto clearSubSkills = [this] {
        TurnTo(0, true);
        MoveToPos(Vector(), true);
        StepToPos(Vector(), true);
    };
    const auto finish = [&] {
        if (bHaveUsed) {
            againNum = 0;
            p = PointPhases();
            clearSubSkills();
            bHaveUsed = false;
        }
        return true;
    };
    // One call to mark the pause, the next one starts the sequence again.
    const auto pause = [&] {
        if (!p.bDoingStaticWalk) {
            p.bDoingStaticWalk = true;
            return false;
        }
        ++againNum;
        p = PointPhases();
        clearSubSkills();
        return false;
    };

    if (bClear)
        return finish();
    if (bStop) {
        if (!bHaveUsed)
            return true;
        return ACT.StaticWalk() ? finish() : false;
    }
    bHaveUsed = true;
    if (p.bDoingStaticWalk && againNum <= kMaxRestarts)
        return pause();
    if (againNum > kMaxRestarts)
        return finish();

    if (!p.bTurnTo) {
        p.bTurnTo = TurnTo(0, false);
        return false;
    }
    if (!p.bDelay) {
        p.bDelay = ACT.StaticWalk();
        return false;
    }
    const Vector d = vPoint - wm.m_vSelfPos;
    const bool bTurnedAway = std::fabs(wm.m_dBodyAng) >= kMaxHeading;
    if (!p.bMoveToPos) {
        if (bTurnedAway)
            return pause();
        p.bMoveToPos = MoveToPos(vPoint, false);
        return false;
    }
    if (!p.bStepToPos) {
        if (bTurnedAway)
            return pause();
        p.bStepToPos = StepToPos(vPoint, false);
        return false;
    }
    if (bTurnedAway || std::fabs(d.Vx) >= kNearPoint || std::fabs(d.Vy) >= kNearPoint)
        return pause();
    return ACT.StaticWalk() ? finish() : false;
}

bool Skill::MoveToPos(Vector vPoint, bool bClear)
{
    static StepRun run;
    if (bClear) {
        run.Reset();
        return true;
    }
    const double dy = vPoint.Vy - wm.m_vSelfPos.Vy;
    if (run.Reached(std::fabs(dy) < kOnPoint)) {
        run.Reset();
        return true;
    }
    // Until the last step the side is chosen anew on every call.
    if (!run.LastStep())
        run.iMoveType = dy > 0 ? 1 : -1;
    if (run.Stepped(ACT.Move(run.iMoveType))) {
        run.Reset();
        return true;
    }
    return false;
}

bool Skill::StepToPos(Vector vPoint, bool bClear)
{
    const Vector d = vPoint - wm.m_vSelfPos;
    // Stops at once, also in the middle of a step.
    if (bClear || (std::fabs(d.Vx) < kOnPoint && std::fabs(d.Vy) < kOnPoint)) {
        ACT.WalkSmall(true);
        ACT.WalkBackSmall(true);
        return true;
    }
    if (d.Vx > 0) {
        std::cout << "ACT.WalkSmall" << std::endl;
        ACT.WalkSmall(false);
    } else {
        std::cout << "ACT.WalkBackSmall" << std::endl;
        ACT.WalkBackSmall(false);
    }
    return false;
}
