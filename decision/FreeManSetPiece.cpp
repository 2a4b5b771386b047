// Free player's kick-ins, corner kicks and goal kicks: the part chosen on the
// first cycle, then a walk to its position or the taker's approach and kick.
#include "freemansetpiece.h"

#include <iostream>

#include "acthandle.h"
#include "decision.h"
#include "skill.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;

namespace {

enum ActionKind { WALK_TO, KICKIN_ATTACK, CORNER_ATTACK };

struct SetPieceAction {
    ActionKind kind;
    Vector (*target)();   // WALK_TO: the position, computed anew each cycle
    bool bStepOnArrival;  // WALK_TO: one step in place right on arrival
};

// A play mode's two parts: the first when chooseFirst() holds on the first cycle.
struct SetPieceMode {
    bool (WorldModel::*isMode)() const;
    bool (*chooseFirst)();
    SITUATION_FREEMAN first;
    SetPieceAction firstAction;
    SITUATION_FREEMAN second;
    SetPieceAction secondAction;
    const char* sWrong;  // printed for any other situation; nullptr: nothing
};

bool NearestToBall() { return wm.INearThePos(wm.m_vBallPos); }
bool OnTheLeft() { return wm.LeftOrRight(); }

// Where each free player waits for the other side's goal kick.
struct GoalKickOppPlace {
    int iUnum;
    Vector vPos;
};

const GoalKickOppPlace kGoalKickOppPlaces[] = {
    {7, {7.5, 1, 0}}, {8, {8, 0, 0}}, {9, {7.5, -1, 0}}, {10, {4, -2.2, 0}}, {11, {4, 0, 0}},
};

Vector GoalKickOppPos()
{
    for (const GoalKickOppPlace& row : kGoalKickOppPlaces)
        if (row.iUnum == wm.m_iUnum)
            return row.vPos;
    return wm.m_vSelfPos;  // no place for this number: stay
}

const SetPieceAction kKickInTaker = {KICKIN_ATTACK, nullptr, false};
const SetPieceAction kCornerTaker = {CORNER_ATTACK, nullptr, false};

SetPieceAction WalkToward(Vector (*target)(), bool bStepOnArrival = false)
{
    return SetPieceAction{WALK_TO, target, bStepOnArrival};
}

const SetPieceMode kModes[] = {
    {&WorldModel::IsKickInUs, NearestToBall, KICKINUS_ATTACK, kKickInTaker, KICKINUS_ASSIST_ATTACK,
     WalkToward([] { return wm.GetKickInAssistPos(); }), "There was something wrong with KICKINUS!!!!"},
    {&WorldModel::IsKickInOpp, NearestToBall, KICKINOPP_DEFEND,
     WalkToward([] { return wm.LegalityKickInDefendPos(); }, true), KICKINOPP_ASSIST_DEFEND,
     WalkToward([] { return wm.LegalityKickInAssistDefendPos(); }), nullptr},
    {&WorldModel::IsCornerKickUs, NearestToBall, CORNERKICKUS_ATTACK, kCornerTaker, CORNERKICKUS_ASSIST_ATTACK,
     WalkToward([] { return wm.GetCornerKickAssistPos(); }), "There was something wrong with CornerKickUs!!!!"},
    {&WorldModel::IsCornerKickOpp, NearestToBall, CORNERKICKOPP_DEFEND,
     WalkToward([] { return wm.LegalityKickInDefendPos(); }), CORNERKICKOPP_ASSIST_DEFEND,
     WalkToward([] { return wm.LegalityKickInAssistDefendPos(); }), "There was something wrong with CornerKickOpp!!!!"},
    {&WorldModel::IsGoalKickUs, OnTheLeft, GOALKICKUS_LEFT, WalkToward([] { return wm.GoalKickUsLeftPos(); }),
     GOALKICKUS_RIGHT, WalkToward([] { return wm.GoalKickUsRightPos(); }), "There was something wrong with GoalKickUs!!!!"},
    // Both parts wait at the same place: the place depends on the number only.
    {&WorldModel::IsGoalKickOpp, OnTheLeft, GOALKICKOPP_LEFT, WalkToward(GoalKickOppPos), GOALKICKOPP_RIGHT,
     WalkToward(GoalKickOppPos), "There was something wrong with GoalKickOpp!!!!"},
};

// Walk to the position, then four steps in place (the STEP_PERIOD
// continuation), then again, while the set piece lasts.
void WalkToPosition(Decision& d, const SetPieceAction& action)
{
    if (d.Motion_State == ACTION_READY) {
        d.ClearBoth();
        d.Motion_State = WALK_PERIOD;
    }
    if (d.Motion_State != WALK_PERIOD)
        return;
    d.bActionFinish = skill.WalkTo(action.target(), false);
    if (d.bActionFinish) {
        d.Motion_State = STEP_PERIOD;
        d.ClearBoth();
        if (action.bStepOnArrival)
            ACT.StaticWalk();
    }
}

// The kick-in taker walks behind the ball and lines up on the aim point.
void KickInAttack(Decision& d)
{
    if (d.Motion_State == ACTION_READY) {
        d.ClearBoth();
        d.Motion_State = WALK_PERIOD;
        d.bActionFinish = false;
    }
    if (d.Motion_State == WALK_PERIOD) {
        d.bActionFinish = skill.WalkTo(wm.GetShootPos(Vector(10.5, 0, 0), 0.3), false);
        if (d.bActionFinish) {
            d.ClearBoth();
            d.Motion_State = KICKBOAL_PERIOD;
        }
    }
    if (d.Motion_State == KICKBOAL_PERIOD)
        d.Motion_State = MICRO_PERIOD;
    if (d.Motion_State == MICRO_PERIOD) {
        d.bActionFinish = skill.MicroAdjustForShoot(wm.vGoalPos, false, false);
        if (d.bActionFinish) {
            d.ClearBoth();
            d.Motion_State = ACTION_READY;
        }
    }
}

// The corner taker walks behind the ball and kicks toward the goal mouth
// once the ball is close.
void CornerAttack(Decision& d)
{
    std::cout << "CORNERKICKUS_ATTACK" << std::endl;
    if (d.Motion_State == ACTION_READY) {
        d.ClearBoth();
        d.Motion_State = WALK_PERIOD;
    }
    if (d.Motion_State == WALK_PERIOD) {
        d.bActionFinish = skill.WalkTo(wm.GetShootPos(wm.vGoalPos, 0.4999), false);
        if (d.bActionFinish) {
            d.ClearBoth();
            d.Motion_State = MICRO_PERIOD;
        }
    }
    if (d.Motion_State != MICRO_PERIOD)
        return;
    if (wm.GetDistInXY(wm.m_vBallPos, wm.m_vSelfPos) < 0.8) {
        d.bActionFinish = skill.MicroAdjustForShoot(Vector(9.5, 0, 0), false, false);
        if (d.bActionFinish) {
            d.ClearBoth();
            d.Motion_State = ACTION_READY;
        }
    } else {
        std::cout << "Waiting for Mate !!!!" << std::endl;
    }
}

void RunAction(Decision& d, const SetPieceAction& action)
{
    switch (action.kind) {
    case WALK_TO:
        WalkToPosition(d, action);
        break;
    case KICKIN_ATTACK:
        KickInAttack(d);
        break;
    case CORNER_ATTACK:
        CornerAttack(d);
        break;
    }
}

}  // namespace

bool FreeManSetPiece(Decision& d)
{
    for (const SetPieceMode& mode : kModes) {
        if (!(wm.*mode.isMode)())
            continue;
        if (!d.bFirstCheck) {
            d.Freeman_Situation = mode.chooseFirst() ? mode.first : mode.second;
            d.bFirstCheck = true;
            d.Motion_State = ACTION_READY;
        }
        if (d.Freeman_Situation == mode.first)
            RunAction(d, mode.firstAction);
        else if (d.Freeman_Situation == mode.second)
            RunAction(d, mode.secondAction);
        else if (mode.sWrong != nullptr)
            std::cout << mode.sWrong << std::endl;
        return true;
    }
    return false;
}
