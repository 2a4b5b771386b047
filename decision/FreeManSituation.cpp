// Free player's "PlayOn" situation machine and the handlers of its situations.
#include <iostream>
#include <string>

#include "decision.h"
#include "skill.h"
#include "testreset.h"
#include "worldmodel.h"

extern WorldModel wm;

namespace {

// Cycles in which a change of the closest teammate is held back, over the whole run.
const int kMaxHeldChanges = 12;
// Not more than this farther from the ball than the closest teammate: attack anyway.
const double kAttackMargin = 0.5;
// Ball x from which the attacker goes for the point behind the ball.
const double kNearGoalX = 7.5;
// Ground distances to the other free man: beyond kAssistDist assist, within
// kAvoidDist step aside.
const double kAssistDist = 1.2;
const double kAvoidDist = 0.5;

// Ground distances from the agent to the ball: the shooter lines up only
// between the two (exclusive), the attacker near the goal only below kMicroNear.
const double kMicroNear = 0.3999;
const double kMicroFar = 2.0;

Vector Ground(Vector v)
{
    v.Vz = 0;
    return v;
}

// From ready: a fresh walk begins.
void BeginWalk(Decision& d)
{
    d.ClearBoth();
    d.Motion_State = WALK_PERIOD;
    d.bActionFinish = true;
}

// One cycle of the walk to Attack_Point (sAfterWalk, when given, is printed
// right after it); on arrival the fine positioning follows.
void WalkThenLineUp(Decision& d, const char* sAfterWalk)
{
    d.bActionFinish = skill.WalkTo(d.Attack_Point, false);
    if (sAfterWalk != nullptr)
        std::cout << sAfterWalk << std::endl;
    if (d.bActionFinish) {
        d.ClearBoth();
        d.Motion_State = MICRO_PERIOD;
        d.bActionFinish = true;
    }
}

// One cycle of fine positioning toward the aim point. While it runs with the
// fall check off a kick is marked pending: the shooter hands it to the kick
// continuation (KICK_PERIOD), the attacker near the goal stays in place.
void MicroAdjustThenKick(Decision& d, bool bHandOverKick)
{
    d.bActionFinish = skill.MicroAdjustForShoot(wm.vGoalPos, false, false);
    if (!d.bActionFinish && !wm.m_bNeedCheckFall) {
        d.Kick_Type = KICK;
        if (bHandOverKick)
            d.Motion_State = KICK_PERIOD;
        else
            std::cout << "KICK1" << std::endl;
    } else if (d.bActionFinish) {
        d.Motion_State = ACTION_READY;
        d.ClearBoth();
    }
}

// The ball is out of reach: drop the fine positioning and walk to the
// shooting position again.
void WalkBackToAttackPoint(Decision& d)
{
    skill.MicroAdjustForShoot(wm.vGoalPos, true, true);
    d.Attack_Point = d.EstimateAttackPoint_F();
    d.ClearBoth();
    d.bActionFinish = skill.WalkTo(d.Attack_Point, false);
    std::cout << "MICRO_PERIOD_Attack_Point" << d.Attack_Point << std::endl;
    d.Motion_State = WALK_PERIOD;
}

// The closest teammate believed, and how many changes of it were held back;
// kept for the whole process.
struct HeldClosest {
    int AttNum = 2;
    int iDy = 0;
};
HeldClosest gHeld;

}  // namespace

void Decision::EstimateSituationUpdate_FreeMan()
{
    int& AttNum = gHeld.AttNum;
    int& iDy = gHeld.iDy;
    const Strategy_Context& sc = *wm.strategy_container;
    const int iMe = wm.GetUnum();

    // A new closest teammate is believed only after a few cycles, so that
    // a flicker of the estimate does not hand the ball over.
    int T = sc.iClosestDistBallTeammateNum;
    if (T != AttNum && iDy < kMaxHeldChanges) {
        T = iMe;
        ++iDy;
    } else {
        AttNum = T;
    }
    std::cout << T << "最近的队友" << std::endl;

    const Vector P = wm.GetTeammatePos(T);
    if (wm.GetDistInXY(wm.m_vBallPos, wm.m_vSelfPos) - wm.GetDistInXY(wm.m_vBallPos, P) < kAttackMargin)
        T = iMe;

    SITUATION_FREEMAN S;
    const bool bBallInDefendArea = wm.IsBallInOurDefendArea();
    if (T == iMe) {
        if (wm.DaiQiu()) {
            S = ATTACK_DAIQIU;
            std::cout << " ATTACK_DaiQiu " << std::endl;
        } else if (!bBallInDefendArea && wm.m_vBallPos.Vx < kNearGoalX) {
            S = ATTACK_SHOOT;
        } else if (!bBallInDefendArea && wm.m_vBallPos.Vx >= kNearGoalX) {
            S = ATTACK_BALL;
        } else {
            S = URGENCY_DEFEND;
        }
    } else {
        const bool bClosestFreeMan = iMe == sc.iClosestDistBallFreeManNum;
        const double d = wm.GetDistInXY(wm.m_vSelfPos, wm.GetTeammatePos(sc.iFreeManNum));
        if (bBallInDefendArea && !bClosestFreeMan)
            S = URGENCY_DEFEND;
        else if (!bClosestFreeMan && d > kAssistDist)
            S = ASSIST_ATTACK;
        else if (!bClosestFreeMan && d <= kAvoidDist)
            S = AVOID_TEAM;
        else
            S = ATTACK_SHOOT;
    }
    ChangeFreemanSituation(S, ROLE_FREEMAN);
}

void Decision::FreeMan_Attack_Shoot()
{
    if (Motion_State == ACTION_READY) {
        Attack_Point = EstimateAttackPoint_F();
        std::cout << "ACTION_READY" << std::endl;
        std::cout << "AttAck Point: " << Attack_Point << std::endl;
        BeginWalk(*this);
    }
    if (Motion_State == WALK_PERIOD) {
        std::cout << "WALK_PERIOD" << std::endl;
        Attack_Point = EstimateAttackPoint_F();
        std::cout << "Attack_Point:" << Attack_Point << std::endl;
        WalkThenLineUp(*this, nullptr);
    } else if (Motion_State == MICRO_PERIOD) {
        std::cout << "MICRO_PERIOD" << std::endl;
        const double d = Ground(wm.m_vSelfPos - wm.m_vBallPos).GetMod();
        if ((d > kMicroNear && d < kMicroFar) || !bActionFinish)
            MicroAdjustThenKick(*this, true);
        else
            WalkBackToAttackPoint(*this);
    } else {
        Motion_State = ACTION_READY;
    }
}

void Decision::FreeMan_Attack_Shoot1()
{
    if (Motion_State == ACTION_READY) {
        std::cout << "FreeMan_Attack_Shoot1" << std::endl;
        std::cout << "ACTION_READY1" << std::endl;
        BeginWalk(*this);
    }
    if (Motion_State == WALK_PERIOD) {
        std::cout << "WALK_PERIOD1" << std::endl;
        Attack_Point = EstimateWalkToPos_F();
        std::cout << "Attack_Point11:" << Attack_Point << std::endl;
        WalkThenLineUp(*this, "StepToPos");
    } else if (Motion_State == MICRO_PERIOD) {
        std::cout << "MICRO_PERIOD1" << std::endl;
        if (wm.strategy_container->dBallDistToMe < kMicroNear || !bActionFinish)
            MicroAdjustThenKick(*this, false);
        else
            WalkBackToAttackPoint(*this);
    } else {
        Motion_State = ACTION_READY;
    }
}

void Decision::FreeMan_DaiQiu()
{
    std::cout << "daiqiu" << std::endl;
    if (Motion_State == ACTION_READY) {
        std::cout << "ACTION_READY" << std::endl;
        Assist_Attack_Point = EstimateAssistAttackPoint_F();
        BeginWalk(*this);
    }
    if (Motion_State == WALK_PERIOD) {
        Assist_Attack_Point = EstimateAssistAttackPoint_F();
        std::cout << "WALK_PERIOD" << std::endl;
        // Only the dribble walks here: a second walk toward the assist point in
        // the same cycle would drive the one walk skill to two targets at once.
        bActionFinish = skill.DaiQiu3(false);
        if (bActionFinish) {
            ClearBoth();
            Motion_State = STEP_PERIOD;
            bActionFinish = false;
            std::cout << std::string(8, '\n') << " WALK_PERIOD  " << std::string(22, '*') << "已经完成"
                      << std::string(15, '\n') << std::endl;
        } else {
            std::cout << " WALK_PERIOD  " << std::string(15, '*') << "尚未完成" << std::endl;
        }
    } else {
        Motion_State = ACTION_READY;
    }
}

void Decision::FreeMan_AssistAttack()
{
    std::cout << "FreeMan_AssistAttack" << std::endl;
    if (Motion_State == ACTION_READY) {
        Assist_Attack_Point = EstimateAssistAttackPoint_F();
        BeginWalk(*this);
    }
    if (Motion_State == WALK_PERIOD) {
        Assist_Attack_Point = EstimateAssistAttackPoint_F();
        bActionFinish = skill.WalkTo(Assist_Attack_Point, false);
        if (bActionFinish) {
            ClearBoth();
            Motion_State = STEP_PERIOD;
        }
    } else {
        Motion_State = ACTION_READY;
    }
}

void Decision::FreeMan_AvoidTeam()
{
    // The walk itself runs as the AVOID_PERIOD continuation from the next cycle.
    Avoid_Team_Point = EstimateAvoidTeamPoint_F();
    ClearBoth();
    Motion_State = AVOID_PERIOD;
    bActionFinish = true;
}

void ResetFreeManSituationForTests()
{
    gHeld = HeldClosest();
}
