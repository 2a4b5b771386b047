// Goalkeeper role step (uniform number 1): start and restart beams, get-up,
// dive continuation, and the play-mode dispatch.
#include "decision.h"

#include <iostream>

#include "acthandle.h"
#include "msgparse.h"
#include "skill.h"
#include "testreset.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;
extern MsgParse SenseParse;

namespace {

// Progress of the goalkeeper's role step; lives for the whole process.
struct GoalieProgress {
    bool GoalClear = false;  // the once-per-stay clearing is done
    bool bBeamOver = false;  // the beam series has completed
    bool bclear = false;     // the clearing at the first fall of the process is done
    int i = 0;               // 1 once the arm motion of a get-up has completed
    bool bact = false;       // result of the last get-up step
};

const Vector kStartPos(-14.5, 0, 0);
const Vector kRestartPos(-10, 0, 0);
const int kBeamCount = 5;
const int kDiveDelay = 10;  // lying time of the dive, in hundreds of cycles

// Clears once, settles, then runs the beam series to vPos. True once the
// series has completed (from its completing cycle on).
bool SettleAndBeam(Decision& d, GoalieProgress& p, const Vector& vPos)
{
    d.ClearOncePerStay(p.GoalClear);
    if (d.SettleBeforeBeam())
        return false;
    if (!p.bBeamOver)
        p.bBeamOver = ACT.Beam(vPos, kBeamCount, false);
    return p.bBeamOver;
}

// The goalkeeper's get-up: the arm motion once, the get-up routine beside
// it. The branch runs only while the fall check is on, so a dive in
// progress is never taken for a fall. True when it ran.
bool GetUp(Decision& d, GoalieProgress& p)
{
    const bool bFallen = wm.IsFallOver() || d.Motion_State == CLIMB_PERIOD || wm.MustFallDown;
    if (!bFallen || !wm.m_bNeedCheckFall)
        return false;
    std::cout << "倒下 爬起" << std::endl;
    if (wm.MustFallDown) {
        wm.MustFallDown = false;
        p.i = 0;
    }
    if (!p.bclear) {
        d.ClearBoth();
        p.bclear = true;
    }
    if (p.i == 0 && ACT.handact())
        p.i = 1;
    p.bact = ACT.StandUp();
    if (p.i == 1 && p.bact) {
        d.ClearBoth();
        d.Motion_State = ACTION_READY;
        d.bActionFinish = true;
        d.CatchType = CATCH_NONE;
        p.i = 0;
    } else {
        d.Motion_State = CLIMB_PERIOD;
    }
    return true;
}

// One more cycle of the dive; when it has ended, get up in the next cycles.
void ContinueDive(Decision& d)
{
    std::cout << "扑救" << std::endl;
    d.bActionFinish = ACT.CatchBall(d.CatchType, kDiveDelay);
    if (d.bActionFinish) {
        std::cout << "bActionFinish" << std::endl;
        wm.m_bNeedCheckFall = true;
        d.Motion_State = CLIMB_PERIOD;
    }
}

// Stuck: start again from a known pose and straighten up.
void ContinueDead(Decision& d)
{
    wm.m_vSelfPos = Vector(-10.4, 0, 0);
    wm.m_vBallPos = Vector(0, 0, 0);
    wm.m_dBodyAng = 0;
    SenseParse.Parse(wm.MsgFromServer);
    d.EstimateSituationUpdate_Goalie();
    if (ACT.Zero())
        d.Motion_State = ACTION_READY;
}

// The goalkeeper's column of the continuation. True when a row ran.
bool ContinueRunningAction(Decision& d)
{
    switch (d.Motion_State) {
    case CATCH_PERIOD:
        ContinueDive(d);
        return true;
    case DEAD_PERIOD:
        ContinueDead(d);
        return true;
    default:
        return d.ContinueAction(ROLE_GOALIE);
    }
}

// Own goal kick: choose a side, walk behind the ball, line up and kick.
void GoalKickUs(Decision& d)
{
    if (!d.bHaveChoseGoalKickTar) {
        d.ClearBoth();
        d.GoalKickTar = d.EstimateGoalKickTaget_G();
        d.Motion_State = MICRO_PERIOD;
        d.bActionFinish = true;
        d.bHaveChoseGoalKickTar = true;
    }
    switch (d.Motion_State) {
    case WALK_PERIOD:
        d.GoalKick_Point = wm.GetShootPosEx(d.GoalKickTar);
        d.bActionFinish = skill.WalkTo(d.GoalKick_Point, false);
        if (d.bActionFinish) {
            d.ClearBoth();
            d.Motion_State = MICRO_PERIOD;
        }
        break;
    case MICRO_PERIOD:
        d.GoalKick_Point = wm.GetShootPosEx(d.GoalKickTar);
        if (wm.GetDistInXY(wm.m_vSelfPos, d.GoalKick_Point) < 0.4999 || !d.bActionFinish) {
            d.bActionFinish = skill.MicroAdjustForShoot(d.GoalKickTar, false, false);
            if (d.bActionFinish) {
                d.Motion_State = SQUAT_PERIOD;
                d.ClearBoth();
            }
        } else {
            d.ClearBoth();
            d.bActionFinish = skill.WalkTo(d.GoalKick_Point, false);
            d.Motion_State = WALK_PERIOD;
        }
        break;
    default:
        d.bHaveChoseGoalKickTar = false;
        break;
    }
}

// Leaving a stay: the next stoppage settles and beams afresh.
void ForgetStay(Decision& d, GoalieProgress& p)
{
    d.bFirstCheck = false;
    p.bBeamOver = false;
    p.GoalClear = false;
}

}  // namespace

namespace {

GoalieProgress gProgress;

}  // namespace

bool Decision::Goalie_Do()
{
    GoalieProgress& progress = gProgress;

    UpdatePlayMode_Goalie();

    if (wm.IsBeforeKickOff()) {
        // Wait on the own goal line in the crouch the kick-off's stepping
        // starts from; straightened, the robot topples at its first steps.
        if (SettleAndBeam(*this, progress, kStartPos))
            ACT.Squat();
        return true;
    }

    const bool bGoal = wm.IsGoalUs() || wm.IsGoalOpp();
    if (!bGoal && (GetUp(*this, progress) || ContinueRunningAction(*this)))
        return true;

    if (wm.IsKickOff()) {
        ForgetStay(*this, progress);
        ACT.StaticWalk();
    } else if (bGoal) {
        if (SettleAndBeam(*this, progress, kRestartPos)) {
            wm.UpdateRobotblance();
            Motion_State = ACTION_READY;
        }
    } else if (wm.IsGoalKickUs()) {
        GoalKickUs(*this);
    } else if (wm.IsGameOver()) {
        GameOver();
    } else {
        ForgetStay(*this, progress);
        EstimateSituationUpdate_Goalie();
        switch (Goalie_Situation) {
        case DEFEND_GOALIE:
            Goalie_Defend();
            break;
        case CATCH_GOALIE:
            Goalie_Catch();
            break;
        case RESCUE_GOALIE:
            Goalie_Rescue();
            break;
        default:
            break;
        }
    }
    return true;
}

void ResetGoalieProgressForTests()
{
    gProgress = GoalieProgress();
}
