// Goalkeeper's situations and points: the dive, the defending point on the
// bisector toward the own posts, the goal-kick target, the rescue run.
#include <cmath>
#include <iostream>

#include "acthandle.h"
#include "decision.h"
#include "skill.h"
#include "testreset.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;

namespace {

// The own goal posts, 1 m either side of y 0 on x -10.5; the defending point lies on the bisector
// of the angle the ball sees between them.
const Vector kLeftPost(-10.5, 1, 0);
const Vector kRightPost(-10.5, -1, 0);
const double kDefendLineX = -10.4;
// A ball with x below this starts a dive in Goalie_Catch; at exactly -4 Goalie_Catch does not
// dive, though EstimateCatchType would still pick a side.
const double kDiveZoneX = -4;
const Vector kGoalKickLeft(-2, 2, 0);
const Vector kGoalKickRight(-2, -2, 0);

Vector Ground(const Vector& v)
{
    return Vector(v.Vx, v.Vy, 0);
}

// The nearer of the two goal-kick points to pos; the left one only when the
// right one is strictly farther.
Vector NearerGoalKickPoint(const Vector& pos, double& dDist)
{
    const double dLeft = (pos - kGoalKickLeft).GetMod();
    const double dRight = (pos - kGoalKickRight).GetMod();
    dDist = dRight > dLeft ? dLeft : dRight;
    return dRight > dLeft ? kGoalKickLeft : kGoalKickRight;
}

}  // namespace

void Decision::EstimateSituationUpdate_Goalie()
{
    if (wm.IsPlayOn()) {
        Goalie_Situation = CATCH_GOALIE;
        std::cout << "**************CATCH_GOALIE**************" << std::endl;
    } else {
        std::cout << "*************!wm.IsPlayOn()***********" << std::endl;
        Goalie_Situation = DEFEND_GOALIE;
    }
}

void Decision::Goalie_Catch()
{
    std::cout << "CATCH_PERIOD" << std::endl;
    // Example: a ball at x -5 dives to a side from EstimateCatchType; at x -3 nothing moves and
    // only the fall flags below are reset.
    if (wm.m_vBallPos.Vx < kDiveZoneX) {
        CatchType = EstimateCatchType();
        ClearBoth();
        Motion_State = CATCH_PERIOD;
        // Restarts the clock, so the dive starts at its first window next cycle.
        bActionFinish = ACT.StandUpforFacetoSky();
    }
    // Set on every call, dive or not, so the get-up check in Goalie_Do keeps running; ContinueDive
    // sets it again when the dive ends.
    wm.m_bNeedCheckFall = true;
    wm.m_FallState = FALL_NONE;
}

// Example: self at y 0.2, ball at x -6, y -0.5 gives CATCH_RIGHT; a ball level with the agent's y
// gives CATCH_NONE.
CATCH_TYPE Decision::EstimateCatchType()
{
    if (wm.m_vBallPos.Vx > kDiveZoneX)
        return CATCH_NONE;
    if (wm.m_vBallPos.Vy > wm.m_vSelfPos.Vy)
        return CATCH_LEFT;
    if (wm.m_vBallPos.Vy < wm.m_vSelfPos.Vy)
        return CATCH_RIGHT;
    return CATCH_NONE;
}

void Decision::Goalie_Defend()
{
    if (Motion_State == ACTION_READY) {
        Defend_Point = EstimateDefendPoint_G();
        ClearBoth();
        Motion_State = MICRO_WALK_PERIOD;
        bActionFinish = true;
    }
    std::cout << "Defend_Point  " << Defend_Point << std::endl;

    switch (Motion_State) {
    case MICRO_WALK_PERIOD:
        Defend_Point = EstimateDefendPoint_G();
        // A fine step in progress (bActionFinish false) is carried on even when the point has
        // drifted beyond 1 m; only between steps can the distance switch the goalkeeper to
        // walking.
        if (wm.GetDistInXY(wm.m_vSelfPos, Defend_Point) < 1 || !bActionFinish) {
            int iOppNum = 0;
            Vector vDisturb;
            if (wm.PredictOppDistrubShoot(iOppNum, vDisturb))
                std::cout << "\n\n\n ------- 对方 " << iOppNum << " 号 预测解求点为   " << vDisturb
                          << " --------\n\n\n";
            else
                std::cout << "\n\n\n   --------------安全的 可以射门----------     \n\n\n ";
            bActionFinish = skill.MicroAdjust(Defend_Point, false, false);
            if (bActionFinish) {
                std::cout << " MICRO_WALK_PERIOD  **********************已经完成" << std::endl;
                // SQUAT_PERIOD is then run by the goalkeeper's continuation row,
                // ActHandle::StaticWalk, which ends in ACTION_READY.
                Motion_State = SQUAT_PERIOD;
                std::cout << "------------------------------------------------------微调昨晚了---------------------"
                          << std::endl;
                ClearBoth();
            } else {
                std::cout << " MICRO_WALK_PERIOD  ***************尚未完成" << std::endl;
            }
        } else {
            std::cout << " 距离太远 !!!!!!!!!!!!!!!!!!!!! 还需走路" << std::endl;
            Defend_Point = EstimateDefendPoint_G();
            ClearBoth();
            bActionFinish = skill.WalkTo(Defend_Point, false);
            Motion_State = WALK_PERIOD;
        }
        break;
    case WALK_PERIOD:
        Defend_Point = EstimateDefendPoint_G();
        bActionFinish = skill.WalkTo(Defend_Point, false);
        if (bActionFinish) {
            ClearBoth();
            Motion_State = MICRO_WALK_PERIOD;
        }
        break;
    default:
        std::cout << "未知比赛模式     ---------------------------------" << std::endl;
        Motion_State = ACTION_READY;
        break;
    }
}

namespace {

// The defending point last handed out, kept for the whole process: it only
// moves in steps of 0.15 m or more.
struct DefendPoint {
    Vector v1{kDefendLineX, 0, 0};
};
DefendPoint gDefendPoint;

}  // namespace

// Example: ball at (-6, 2): both post vectors scaled to 10 m sum to about (-18.08, -7.72), so y =
// 2 + (-4.4)(-7.72)/(-18.08) ≈ 0.12 and the candidate is (-10.4, 0.12); a ball at (-6, 0) gives
// (-10.4, 0).
Vector Decision::EstimateDefendPoint_G()
{
    Vector& v1 = gDefendPoint.v1;

    const Vector vBall = Ground(wm.m_vBallPos);
    Vector u1 = kLeftPost - vBall;
    Vector u2 = kRightPost - vBall;
    // A ball on a post gives no direction toward it; keep the stored point.
    if (u1.GetMod() > 0 && u2.GetMod() > 0) {
        u1.SetMod(10);
        u2.SetMod(10);
        const Vector vBisector = u1 + u2;
        // A bisector parallel to the goal line never meets the defending line.
        if (vBisector.Vx != 0) {
            const Vector vCandidate(kDefendLineX,
                                    vBall.Vy + (kDefendLineX - vBall.Vx) * vBisector.Vy / vBisector.Vx, 0);
            // Measured from the held point, not from the last candidate, so a slow drift builds up
            // until it passes 0.15 m and the point then jumps.
            if (wm.GetDistInXY(vCandidate, v1) >= 0.15)
                v1 = vCandidate;
        }
    }
    // Within 0.12 m of the held point the agent's own position is returned, so callers aim at
    // where it already stands.
    if (wm.GetDistInXY(wm.m_vSelfPos, v1) < 0.12)
        return wm.m_vSelfPos;
    return v1;
}

// Counts valid opponents in the own half (x below 0), those at y exactly 0 on the right, and kicks
// toward the side holding more of them.
Vector Decision::EstimateGoalKickTaget_G()
{
    int iLeft = 0;
    int iRight = 0;
    for (const VecPosInfo& opp : wm.m_Opponent) {
        if (!opp.bValid || opp.vPos.Vx >= 0)
            continue;
        if (opp.vPos.Vy > 0)
            ++iLeft;
        else
            ++iRight;
    }
    if (iLeft > iRight)
        return kGoalKickLeft;
    if (iRight > iLeft)
        return kGoalKickRight;

    // Tie: teammates 1 and 2 each take their nearer point and the nearer teammate's point wins,
    // teammate 2's on equal distances. Example: teammate 1 at (-3, 1.5), teammate 2 at (0, 0)
    // gives the left point.
    double dDist1 = 0;
    double dDist2 = 0;
    const Vector vNearer1 = NearerGoalKickPoint(wm.GetTeammatePos(1), dDist1);
    const Vector vNearer2 = NearerGoalKickPoint(wm.GetTeammatePos(2), dDist2);
    return dDist2 > dDist1 ? vNearer1 : vNearer2;
}

void Decision::Goalie_Rescue()
{
    switch (Motion_State) {
    case ACTION_READY:
        Rescue_Point = EstimateRescuePoint_G();
        ClearBoth();
        Motion_State = WALK_PERIOD;
        break;
    case WALK_PERIOD:
        Rescue_Point = EstimateRescuePoint_G();
        bActionFinish = skill.WalkTo(Rescue_Point, false);
        if (bActionFinish) {
            ClearBoth();
            Motion_State = MICRO_PERIOD;
        }
        break;
    case MICRO_PERIOD:
        bActionFinish = skill.MicroAdjustForShoot(wm.vGoalPos, false, false);
        if (bActionFinish) {
            Motion_State = SQUAT_PERIOD;
            ClearBoth();
        }
        break;
    default:
        Motion_State = ACTION_READY;
        break;
    }
}

// Example: self at (-9, 0), ball at (-7, 0) gives (-6.2, 0), 0.8 m past the ball on the line from
// the agent.
Vector Decision::EstimateRescuePoint_G()
{
    const Vector vBall = Ground(wm.m_vBallPos);
    Vector vAhead = vBall - Ground(wm.m_vSelfPos);
    // Standing on the ball: no line through it to follow.
    if (vAhead.GetMod() == 0)
        return vBall;
    vAhead.SetMod(0.8);
    return vBall + vAhead;
}

bool Decision::Goalie_Say()
{
    ACT.MakeCommand();
    return true;
}

bool Decision::IsInDangerSituation()
{
    const Vector vBall = wm.m_vBallPos;
    if (vBall.Vx >= -5 || std::fabs(vBall.Vy) > 2)
        return false;
    int iOppNum = 0;
    const double dOppDist = wm.GetClosestToBallOpp(iOppNum);
    // An opponent number 0 from GetClosestToBallOpp counts as no opponent; otherwise it is danger
    // when that opponent is strictly nearer to the ball than the agent.
    return iOppNum != 0 && dOppDist < wm.GetMeToBallDistInXY();
}

Vector Decision::EstimateRescueKickTaget_G()
{
    return EstimateAttackPoint_F();
}

void ResetGoalieDefendPointForTests()
{
    gDefendPoint = DefendPoint();
}
