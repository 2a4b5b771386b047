// Lining up at the ball and kicking: the kick, the turn toward the kick
// direction, the side steps and the fore-aft steps that bring a foot behind
// the ball; and the ball skills' share of ClearAll.
#include <cmath>

#include "acthandle.h"
#include "football.h"
#include "msgparse.h"
#include "naowalk.h"
#include "skill.h"
#include "steprun.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;
extern ActHandle ACT;

namespace {

bool Inside(double dLow, double dHigh, double v)
{
    return dLow < v && v < dHigh;
}

}  // namespace

bool Skill::KickBall(bool bClear)
{
    static bool bStep1 = false;  // the kick is over; the legs go back to the walk's start posture
    if (bClear) {
        bStep1 = false;
        return true;
    }
    if (!bStep1) {
        bStep1 = ACT.KickLeft();
        if (!bStep1)
            return false;
    }
    if (!naowalk.ExecutePrepare())
        return false;
    bStep1 = false;
    return true;
}

bool Skill::TurnToKick(Vector vTarget, bool bClear)
{
    static bool First = false;  // the run's first check is done
    // Resets nothing: a turn under way is taken up again by the next call.
    if (bClear)
        return true;
    const double dKickAng = (vTarget - wm.m_vBallPos).GetXYAngle();
    if (!First) {
        if (std::fabs(dKickAng - wm.m_dBodyAng) < 13)
            return true;
        First = true;
    }
    if (!TurnTo(dKickAng, false))
        return false;
    First = false;
    return true;
}

bool Skill::MoveOutBall(Vector vTarget, bool bClear)
{
    static StepRun run;
    if (bClear) {
        run.Reset();
        return true;
    }
    const double y = wm.GetMeRelBall(vTarget).Vy;
    if (run.Reached(std::fabs(y) >= 0.3)) {
        run.Reset();
        return true;
    }
    // Away from the line from the ball to the target.
    if (run.BetweenSteps())
        run.iMoveType = y > 0 ? 1 : -1;
    if (run.Stepped(ACT.Move(run.iMoveType))) {
        run.Reset();
        return true;
    }
    return false;
}

bool Skill::MoveToKick(Vector /*vTarget*/, bool bClear)
{
    static StepRun run;
    FootToBall f;
    if (bClear || !MeasureFootToBall(f)) {
        run.Reset();
        return true;
    }
    const double aR = std::fabs(f.xR);
    const double aL = std::fabs(f.xL);
    if ((run.FirstCall() && (aR < 3 || aL < 3)) || run.Reached(aR < 2 || aL < 2)) {
        run.Reset();
        return true;
    }
    // The foot nearer the ball across goes under it; the right one on a tie.
    if (run.BetweenSteps())
        run.iMoveType = (aL < aR ? f.xL : f.xR) <= 0 ? 1 : 2;
    if (run.Stepped(ACT.Move(run.iMoveType == 1 ? 1 : -1))) {
        run.Reset();
        return true;
    }
    return false;
}

bool Skill::StepToKick(Vector /*vTarget*/, bool bClear)
{
    static StepRun run;
    static int iSwitch = 0;  // calls of the run so far, up to the three that choose the step
    static int iSee = 0;     // calls since the ball was last seen
    const auto finish = [] {
        run.Reset();
        iSwitch = 0;
        iSee = 0;
        ACT.WalkSmall(true);
        ACT.WalkBackSmall(true);
        return true;
    };
    if (bClear)
        return finish();

    const PolPosInfo& ball = SenseParse.m_PolBallPos;
    ++iSee;
    if (ball.bCanSee)
        iSee = 0;
    else if (iSee > 9)
        return true;  // gives up but keeps its progress
    FootToBall f;
    if (!MeasureFootToBall(f))
        return finish();
    if ((run.FirstCall() && (Inside(-20, -15, f.yR) || Inside(-20, -15, f.yL))) ||
        run.Reached(Inside(-19, -16, f.yR) || Inside(-19, -16, f.yL)))
        return finish();

    if (iSwitch < 3) {
        ++iSwitch;
        const bool bFar = ball.PolPos.Px > 0.4;
        if (f.yR > -17)
            run.iMoveType = bFar ? -2 : -1;
        else
            run.iMoveType = bFar ? 2 : 1;
        return false;
    }
    bool bStepDone = false;
    if (run.iMoveType == 2)
        bStepDone = ACT.Walk(0, false);
    else if (run.iMoveType == 1)
        bStepDone = ACT.Step(8);
    else
        bStepDone = ACT.Step(2);
    return run.Stepped(bStepDone) ? finish() : false;
}

bool Skill::StepBack(Vector vTarget, bool bClear)
{
    if (bClear || wm.GetMeRelBall(vTarget).Vx < -0.5) {
        ACT.WalkBackSmall(true);
        return true;
    }
    ACT.WalkBackSmall(false);
    return false;
}

void Skill::ClearBallSkills()
{
    const Vector vNone;
    KickBall(true);
    StepToKick(vNone, true);
    TurnToKick(vNone, true);
    MoveToKick(vNone, true);
    MoveOutBall(vNone, true);
    StepBack(vNone, true);
    MoveToPos(vNone, true);
    StepToPos(vNone, true);
    MicroAdjustForShoot(vNone, false, true);
    DaiQiu(true);
    TurnToDQ(true);
    DaiQiu2(true);
    DaiQiu3(true);
}
