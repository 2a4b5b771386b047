// Defenders in play: the situation by the ball's x, and its four handlers
// (the emergency in front of the own goal is shared with the free players).
#include <iostream>

#include "decision.h"
#include "skill.h"
#include "worldmodel.h"

extern WorldModel wm;

namespace {

// A defender's cover point: fixed, or an offset from the ball.
struct CoverRow {
    int iUnum;
    bool bFromBall;
    double dX;
    double dY;
};

const CoverRow kCover[] = {
    {2, false, -9.5, 1.2},
    {3, false, -9.5, -1.2},
    {4, true, 0, 1.5},
    {5, true, -1.5, 0},
    {6, true, 0, -1.5},
};

// The four cases of the kick defence, by the ball's side of the field and
// the agent's side of the ball: two targets, each with the defender that
// walks to it. The first target is a shot position toward a point near the
// ball (or, in the last case, toward its own last value); the second one
// toward two metres behind the ball.
struct KickCase {
    Vector Decision::*first;
    Vector Decision::*second;
    int iFirstWalker;
    int iSecondWalker;
    double dAimX;  // offset of the first aim point from the ball
    double dAimY;
    bool bAimAtLast;
};

const KickCase kKickCases[] = {
    {&Decision::Kick_Defend_Point1, &Decision::Kick_Defend_Point5, 4, 5, -1, 0, false},
    {&Decision::Kick_Defend_Point2, &Decision::Kick_Defend_Point6, 5, 4, 0, 0.03, false},
    {&Decision::Kick_Defend_Point3, &Decision::Kick_Defend_Point7, 6, 5, 0, -0.03, false},
    {&Decision::Kick_Defend_Point4, &Decision::Kick_Defend_Point8, 5, 6, 0, 0, true},
};

const KickCase& KickCaseNow()
{
    const double by = wm.m_vBallPos.Vy;
    const double sy = wm.m_vSelfPos.Vy;
    const int iBallSide = by >= 0 ? 0 : 2;
    return kKickCases[iBallSide + (sy >= by ? 0 : 1)];
}

Vector BallOffset(double dx, double dy)
{
    return wm.m_vBallPos + Vector(dx, dy, 0);
}

// The walk phase has ended (or this player does not walk): clear both and
// start the next phase with a finished action.
void EndWalkPhase(Decision& d, MOTION_STATE next)
{
    if (!d.bActionFinish)
        return;
    d.ClearBoth();
    d.Motion_State = next;
    d.bActionFinish = true;
}

// The phase at the ball. Near it, or with the last action still running, the
// acting player runs one more cycle of its approach: still running means the
// kick follows, finished means two steps in place. Otherwise back to walking.
template <class Approach>
void StrikePhase(Decision& d, bool bBallNear, bool bActs, Approach approach)
{
    if (!bBallNear && d.bActionFinish) {
        d.ClearBoth();
        d.Motion_State = WALK_PERIOD;
        return;
    }
    if (bActs)
        d.bActionFinish = approach();
    if (!d.bActionFinish) {
        d.Motion_State = KICK_PERIOD;
    } else {
        d.Motion_State = STEP_PERIOD;
        d.ClearBoth();
    }
}

// Player 2 deals with balls on the positive-y side, player 3 with the others.
int ClearingPlayer()
{
    return wm.m_vBallPos.Vy >= 0 ? 2 : 3;
}

}  // namespace

void Decision::EstimateSituationUpdate_DefendMan()
{
    const Vector vBall = wm.m_vBallPos;
    const double d = wm.GetDistInXY(wm.m_vSelfPos, vBall);
    const int iMe = wm.GetUnum();
    const Strategy_Context& sc = *wm.strategy_container;
    const int iNearest = sc.dClosestDistBallPlayer > d ? iMe : sc.iClosestDistBallPlayerNum;

    const double bx = vBall.Vx;
    SITUATION_FREEMAN situation = UNKNOWN_SITUATION;
    const char* label = nullptr;
    if (bx >= 0 || (bx >= -4 && iNearest != iMe)) {
        situation = NORMAL_DEFEND;
        label = "NORMAL_DEFEND";
    } else if (bx >= -4) {
        situation = KICK_DEFEND;
        label = "KICK_DEFEND";
    } else if (bx >= -9) {
        situation = BAD_DEFEND;
        label = "BAD_DEFEND";
    } else if (bx >= -10.5) {
        situation = URGENCY_DEFEND;
        label = "URGENCY_DEFEND";
    }
    // Beyond the goal line, or no number at all: no situation, nothing printed.
    if (label != nullptr)
        std::cout << label << std::endl;
    ChangeFreemanSituation(situation, ROLE_DEFENDER);
}

void Decision::DefendManNormal()
{
    if (Motion_State == ACTION_READY) {
        ClearBoth();
        Motion_State = WALK_PERIOD;
        bActionFinish = true;
    }
    if (Motion_State != WALK_PERIOD) {
        Motion_State = ACTION_READY;
        return;
    }
    const int iMe = wm.GetUnum();
    for (const CoverRow& row : kCover) {
        if (row.iUnum != iMe)
            continue;
        const Vector vCover = row.bFromBall ? BallOffset(row.dX, row.dY) : Vector(row.dX, row.dY, 0);
        bActionFinish = skill.WalkTo(vCover, false);
        if (bActionFinish) {
            ClearBoth();
            Motion_State = STEP_PERIOD;
        }
    }
}

void Decision::DefendManKick()
{
    const KickCase& kc = KickCaseNow();
    if (Motion_State == ACTION_READY) {
        Vector& vFirst = this->*kc.first;
        vFirst = wm.GetShootPosEx(kc.bAimAtLast ? vFirst : BallOffset(kc.dAimX, kc.dAimY));
        this->*kc.second = wm.GetShootPosEx(BallOffset(-2, 0));
        ClearBoth();
        Motion_State = WALK_PERIOD;
        bActionFinish = true;
    }
    if (Motion_State == WALK_PERIOD) {
        const int iMe = wm.GetUnum();
        if (iMe == kc.iFirstWalker)
            bActionFinish = skill.WalkTo(this->*kc.first, false);
        else if (iMe == kc.iSecondWalker)
            bActionFinish = skill.WalkTo(this->*kc.second, false);
        EndWalkPhase(*this, MICRO_PERIOD);
    } else if (Motion_State == MICRO_PERIOD) {
        StrikePhase(*this, wm.strategy_container->dBallDistToMe < 0.5, true,
                    [] { return skill.MicroAdjustForShoot(wm.vGoalPos, false, false); });
    } else {
        Motion_State = ACTION_READY;
    }
}

void Decision::DefendManBad()
{
    const bool bActs = wm.GetUnum() == ClearingPlayer();
    const Vector vKickPos = wm.GetShootPosEx(BallOffset(-0.03, 0));
    if (Motion_State == ACTION_READY) {
        if (wm.m_vBallPos.Vy >= 0)
            Kick_Defend_Point1 = vKickPos;
        else
            Kick_Defend_Point3 = wm.GetShootPosEx(BallOffset(0, -0.03));
        ClearBoth();
        Motion_State = WALK_PERIOD;
        bActionFinish = true;
    }
    if (Motion_State == WALK_PERIOD) {
        if (bActs)
            bActionFinish = skill.WalkTo(vKickPos, false);
        EndWalkPhase(*this, WalkToForward_PREIOD);
    } else if (Motion_State == WalkToForward_PREIOD) {
        StrikePhase(*this, wm.strategy_container->dBallDistToMe < 0.5, bActs,
                    [&vKickPos] { return skill.WalkToForward(vKickPos, false); });
    } else {
        Motion_State = ACTION_READY;
    }
}

void Decision::FreeMan_UgencyDefend()
{
    const Vector vBall = wm.m_vBallPos;
    const bool bActs = wm.GetUnum() == ClearingPlayer() && vBall.Vx >= -10.5 && vBall.Vx < -8;
    if (Motion_State == ACTION_READY) {
        // Straight to the fine positioning: the ball is already close to the goal.
        ClearBoth();
        Motion_State = MICRO_PERIOD;
        bActionFinish = true;
    } else if (Motion_State == WALK_PERIOD) {
        if (bActs)
            bActionFinish = skill.WalkTo(BallOffset(-0.25, 0), false);
        EndWalkPhase(*this, MICRO_PERIOD);
        return;
    }
    if (Motion_State != MICRO_PERIOD) {
        Motion_State = ACTION_READY;
        return;
    }
    const bool bBallNear = wm.GetDistInXY(wm.m_vSelfPos, vBall) < 0.2999;
    StrikePhase(*this, bBallNear, bActs, [] { return skill.MicroAdjustForShoot(wm.vGoalPos, false, false); });
    // The free players kick in KICK_PERIOD only with a kick pending.
    if (Motion_State == KICK_PERIOD)
        Kick_Type = KICK;
}
