// Dribbling: walk through the ball toward the goal mouth, or first round to
// behind it and face it.
#include "acthandle.h"
#include "skill.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;

bool Skill::TurnToDQ(bool bClear)
{
    if (bClear)
        return true;
    return TurnTo((wm.m_vBallPos - wm.m_vSelfPos).GetXYAngle(), false);
}

bool Skill::DaiQiu3(bool bClear)
{
    static bool bdone = false;  // the push through the ball has ended
    static bool bStep1 = false; // behind the ball
    static bool bStep2 = false; // facing it
    const auto reset = [] {
        bdone = bStep1 = bStep2 = false;
        return true;
    };
    if (bClear || bdone)
        return reset();
    if (wm.CanBeDaiqiu()) {
        bdone = WalkTo(wm.GetDaiQiuPointF(), false);
        return false;
    }
    if (!bStep1) {
        bStep1 = WalkTo(wm.GetDaiQiuPointB(), false);
        return false;
    }
    bStep2 = TurnToDQ(false);
    return bStep2 ? reset() : false;
}

bool Skill::DaiQiu(bool bClear)
{
    static bool bBehind = false;
    static bool bFacing = false;
    const auto reset = [] {
        bBehind = bFacing = false;
        return true;
    };
    if (bClear)
        return reset();
    if (!bBehind) {
        bBehind = WalkTo(wm.GetDaiQiuPointB(), false);
        return false;
    }
    if (!bFacing) {
        bFacing = TurnToDQ(false);
        return false;
    }
    return WalkTo(wm.GetDaiQiuPointF(), false) ? reset() : false;
}

bool Skill::DaiQiu2(bool bClear)
{
    if (bClear) {
        ACT.WalkForDaiQiu(true);
        WalkTo(Vector(), true);
        return true;
    }
    if (!wm.IsBehindBallInDQ()) {
        WalkTo(wm.GetDaiQiuPointB(), false);
        return false;
    }
    // Near the own half's middle the ball is pushed with the dribbling gait,
    // elsewhere walked through.
    if (wm.DaiQiuArea() == 1)
        return ACT.WalkForDaiQiu(false);
    return WalkTo(wm.GetDaiQiuPointF(), false);
}
