// Decision core: role dispatch, play-mode memory and the skeleton shared by the role steps.
#include "decision.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "acthandle.h"
#include "skill.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;

// vShootTarget copies wm.vGoalPos when the Decision is built, so wm's goal position must be set by
// then; Freeman_Situation starts at ATTACK_DRIBBLE, so the first ChangeFreemanSituation with
// another situation runs the state change.
Decision::Decision()
    : bHaveIntro(false),
      bFirstCheck(false),
      GoalClear(false),
      CatchFinish(false),
      CatchType(CATCH_NONE),
      bHaveChoseGoalKickTar(false),
      bHaveChoseRescueTar(false),
      GoalKickTar(0, 0, 0),
      Catch_Point(0, 0, 0),
      Rescue_Point(0, 0, 0),
      GoalKick_Point(0, 0, 0),
      bShouldSayStandUp(false),
      bShouldSayFallDown(false),
      bActionFinish(false),
      Freeman_Situation(ATTACK_DRIBBLE),
      Goalie_Situation(DEFEND_GOALIE),
      Motion_State(ACTION_READY),
      Kick_Type(KICK_NONE),
      Attack_Point(0, 0, -1),
      Assist_Attack_Point(0, 0, -1),
      Defend_Point(0, 0, -1),
      Avoid_Team_Point(0, 0, 0),
      Assist_Defend_Point(0, 0, -1),
      KickOffPos(0, 0, 0),
      Urgency_Defend_Point1(0, 0, -1),
      Urgency_Defend_Point2(0, 0, -1),
      Urgency_Defend_Point3(0, 0, -1),
      Bad_Defend_Point(0, 0, -1),
      Normal_Defend_Point(0, 0, -1),
      Kick_Defend_Point(0, 0, 0),
      Kick_Defend_Point1(0, 0, 0),
      Kick_Defend_Point2(0, 0, 0),
      Kick_Defend_Point3(0, 0, 0),
      Kick_Defend_Point4(0, 0, 0),
      Kick_Defend_Point5(0, 0, 0),
      Kick_Defend_Point6(0, 0, 0),
      Kick_Defend_Point7(0, 0, 0),
      Kick_Defend_Point8(0, 0, 0),
      LastPlayMode("Unknown"),
      KickTarget(0, 0, 0),
      vShootTarget(wm.vGoalPos)
{
}

Decision::~Decision() {}

namespace {

// Uniform numbers 1 to 11; anything else has no role.
const ROLE_TYPE kRoleOfUnum[] = {ROLE_GOALIE,   ROLE_DEFENDER, ROLE_DEFENDER, ROLE_DEFENDER,
                                 ROLE_DEFENDER, ROLE_DEFENDER, ROLE_FREEMAN,  ROLE_FREEMAN,
                                 ROLE_FREEMAN,  ROLE_FREEMAN,  ROLE_FREEMAN};

// What one more cycle of a running action runs.
enum Continuation {
    CONT_STATIC_WALK,      // ActHandle::StaticWalk
    CONT_STEP,             // Skill::StaticWalk with the role's step count
    CONT_KICK,             // Skill::KickBall
    CONT_WALK_STOP,        // Skill::WalkStop
    CONT_STOP_MICRO,       // Skill::MicroAdjustForShoot asked to stop
    CONT_STOP_FREEKICK,    // Skill::MicroAdjustForFreeKick asked to stop
    CONT_AVOID,            // Skill::WalkTo to Avoid_Team_Point
    CONT_TURN,             // Skill::TurnTo heading 0
    CONT_DROP,             // nothing to run: clear both, ready
};

// One state of a role's column; ContinueAction uses the first row whose state equals Motion_State.
struct ContinuationRow {
    MOTION_STATE state;
    Continuation what;
};

// The only column with TURN_PERIOD; the goalkeeper's CATCH_PERIOD and DEAD_PERIOD are handled
// before this table is consulted.
const ContinuationRow kGoalieRows[] = {
    {SQUAT_PERIOD, CONT_STATIC_WALK},       {STEP_PERIOD, CONT_STEP},
    {KICK_PERIOD, CONT_KICK},               {STOP_WALK_PERIOD, CONT_WALK_STOP},
    {STOP_MICRO_PERIOD, CONT_STOP_MICRO},   {TURN_PERIOD, CONT_TURN}};
// DEAD_PERIOD is not continued for a defender: the row only clears and returns to ACTION_READY.
const ContinuationRow kDefenderRows[] = {
    {StaticWalk_PERIOD, CONT_STATIC_WALK},  {STEP_PERIOD, CONT_STEP},
    {KICK_PERIOD, CONT_KICK},               {STOP_WALK_PERIOD, CONT_WALK_STOP},
    {STOP_MICRO_PERIOD, CONT_STOP_MICRO},   {STOP_MICRO_FREEKICK_PERIOD, CONT_STOP_FREEKICK},
    {AVOID_PERIOD, CONT_AVOID},             {DEAD_PERIOD, CONT_DROP}};
const ContinuationRow kFreemanRows[] = {
    {StaticWalk_PERIOD, CONT_STATIC_WALK},  {STEP_PERIOD, CONT_STEP},
    {KICK_PERIOD, CONT_KICK},               {STOP_WALK_PERIOD, CONT_WALK_STOP},
    {STOP_MICRO_PERIOD, CONT_STOP_MICRO},   {AVOID_PERIOD, CONT_AVOID}};

// A role's column of the continuation table and the few ways its rows differ.
struct RoleColumn {
    const ContinuationRow* pRows;
    int iRows;
    int iSteps;                 // steps in place of STEP_PERIOD
    bool bKickNeedsPending;     // KICK_PERIOD runs only with Kick_Type KICK
    MOTION_STATE afterKick;
    bool bTraceStaticWalk;      // prints "StaticWalk" each cycle
};

// The row count is taken from the array's size, so a row added to a table is counted without
// further edits.
template <size_t N>
RoleColumn Column(const ContinuationRow (&rows)[N], int iSteps, bool bKickNeedsPending,
                  MOTION_STATE afterKick, bool bTraceStaticWalk)
{
    return RoleColumn{rows, static_cast<int>(N), iSteps, bKickNeedsPending, afterKick, bTraceStaticWalk};
}

// Indexed by the role value in ContinueAction, so this order assumes ROLE_GOALIE, ROLE_DEFENDER
// and ROLE_FREEMAN are 0, 1 and 2.
const RoleColumn kColumns[] = {
    Column(kGoalieRows, 2, true, SQUAT_PERIOD, false),
    Column(kDefenderRows, 2, false, SQUAT_PERIOD, true),
    Column(kFreemanRows, 4, true, StaticWalk_PERIOD, false)};

// Where a running walk or fine positioning goes when the situation changes.
// A free player's walk stops cleanly too: cut mid-stride and started afresh,
// it threw the robot over.
struct SituationStop {
    MOTION_STATE from;
    MOTION_STATE defender;
    MOTION_STATE freeman;
};

// Only the last row differs by role: a defender keeps MICRO_FREEKICK_PERIOD running, a free player
// stops it.
const SituationStop kSituationStops[] = {
    {WALK_PERIOD, STOP_WALK_PERIOD, STOP_WALK_PERIOD},
    {MICRO_PERIOD, STOP_MICRO_PERIOD, STOP_MICRO_PERIOD},
    {MICRO_WALK_PERIOD, STOP_MICRO_WALK_PERIOD, STOP_MICRO_WALK_PERIOD},
    {MICRO_FREEKICK_PERIOD, MICRO_FREEKICK_PERIOD, STOP_MICRO_FREEKICK_PERIOD}};

}  // namespace

// Example: 1 gives the goalkeeper, 2 to 6 defenders, 7 to 11 free players, 0 or 12 ROLE_NONE.
ROLE_TYPE Decision::RoleOf(int iUnum)
{
    if (iUnum < 1 || iUnum > 11)
        return ROLE_NONE;
    return kRoleOfUnum[iUnum - 1];
}

// With no role the result is false and wm.ShouldSay is left as it was.
bool Decision::Do()
{
    bHaveIntro = true;
    bool bResult = false;
    switch (RoleOf(wm.GetUnum())) {
    case ROLE_GOALIE:
        bResult = Goalie_Do();
        // Only the goalkeeper sends the team message.
        wm.ShouldSay = true;
        std::cout << "wm.m_vSelfPos" << wm.m_vSelfPos << std::endl;
        {
            const std::string sSay = wm.GenerateSayInfomation();
            std::cout << "wm.ShouldSay" << sSay << std::endl;
        }
        break;
    case ROLE_DEFENDER:
        bResult = DefendMan_DO();
        wm.ShouldSay = false;
        break;
    case ROLE_FREEMAN:
        bResult = FreeMan_DO();
        wm.ShouldSay = false;
        break;
    case ROLE_NONE:
        break;
    }
    return bResult;
}

// A play-mode change clears bFirstCheck and GoalClear, so the next stoppage settles and clears
// again; the first call also counts as a change unless the mode reads "Unknown".
void Decision::UpdatePlayMode()
{
    const std::string sPlayMode = wm.GetPlayMode();
    if (sPlayMode != LastPlayMode) {
        bFirstCheck = false;
        GoalClear = false;
    }
    LastPlayMode = sPlayMode;
}

// Unlike UpdatePlayMode, GoalClear is not reset here; on a mode change the goal-kick and rescue
// choices and the stand-up flag are dropped.
void Decision::UpdatePlayMode_Goalie()
{
    const std::string sPlayMode = wm.GetPlayMode();
    if (sPlayMode != LastPlayMode) {
        bFirstCheck = false;
        bHaveChoseGoalKickTar = false;
        bHaveChoseRescueTar = false;
        bShouldSayStandUp = false;
    }
    // A dive cut off by a stoppage ends in the get-up branch.
    if (!wm.IsPlayOn() && Motion_State == CATCH_PERIOD) {
        Motion_State = CLIMB_PERIOD;
        wm.m_bNeedCheckFall = true;
        CatchFinish = false;
    }
    if (wm.IsGoal())
        bShouldSayStandUp = false;
    LastPlayMode = sPlayMode;
}

bool Decision::ShallISaySomething()
{
    return false;
}

bool Decision::IsErrorMe()
{
    // Only in PlayOn and only when UpdateIfDead reports it; in CATCH_PERIOD the state and
    // wm.ShouldSay are left unchanged, yet true is still returned.
    if (wm.m_sPlayMode != "PlayOn" || !wm.UpdateIfDead())
        return false;
    std::cout << "I am  dead!!!!!!!!!!!!!!!!!" << std::endl;
    if (Motion_State != CATCH_PERIOD) {
        Motion_State = DEAD_PERIOD;
        wm.ShouldSay = true;
    }
    return true;
}

void Decision::ClearBoth()
{
    skill.ClearAll();
    ACT.ClearAll();
}

// The flag belongs to the caller and stays set until the caller resets it, so repeated calls in
// one stay clear nothing more.
void Decision::ClearOncePerStay(bool& bCleared)
{
    if (bCleared)
        return;
    ACT.ClearAll();
    skill.ClearAll();
    wm.UpdateRobotblance();
    bCleared = true;
}

// True means the caller must skip its beam this cycle; the cycle in which StaticWalk completes
// still returns true, and only the next call returns false.
bool Decision::SettleBeforeBeam()
{
    if (bFirstCheck)
        return false;
    Motion_State = ACTION_READY;
    bFirstCheck = ACT.StaticWalk();
    return true;
}

// Returns false only when standing and not mid-climb; bClearedForFall makes the clearing happen
// once per fall, and after the get-up bActionFinish takes bFinishAfterGetUp.
bool Decision::ClimbIfFallen(bool& bClearedForFall, bool bFinishAfterGetUp)
{
    if (!wm.IsFallOver() && Motion_State != CLIMB_PERIOD)
        return false;
    if (!bClearedForFall) {
        ClearBoth();
        bClearedForFall = true;
    }
    bActionFinish = skill.Climb();
    if (bActionFinish) {
        ClearBoth();
        Motion_State = ACTION_READY;
        bActionFinish = bFinishAfterGetUp;
        bClearedForFall = false;
    } else {
        Motion_State = CLIMB_PERIOD;
    }
    return true;
}

bool Decision::ContinueAction(ROLE_TYPE role)
{
    // ROLE_NONE has no column; any other role indexes kColumns directly.
    if (role == ROLE_NONE)
        return false;
    const RoleColumn& column = kColumns[role];
    const ContinuationRow* pRow = nullptr;
    for (int i = 0; i < column.iRows && pRow == nullptr; ++i)
        if (column.pRows[i].state == Motion_State)
            pRow = &column.pRows[i];
    // False with no matching row: the caller then runs its play-mode dispatch in the same cycle.
    if (pRow == nullptr)
        return false;

    switch (pRow->what) {
    case CONT_STATIC_WALK:
        if (column.bTraceStaticWalk)
            std::cout << "StaticWalk" << std::endl;
        bActionFinish = ACT.StaticWalk();
        if (bActionFinish) {
            ClearBoth();
            Motion_State = ACTION_READY;
            // Unlike CONT_STEP, the finish flag is cleared here, so the next situation step sees
            // bActionFinish false.
            bActionFinish = false;
        }
        break;
    case CONT_STEP:
        // Two steps for goalkeeper and defender, four for the free player.
        bActionFinish = skill.StaticWalk(column.iSteps, false);
        if (bActionFinish) {
            Motion_State = ACTION_READY;
            ClearBoth();
        }
        break;
    case CONT_KICK:
        // The defender's column runs the kick even with no kick pending.
        if (column.bKickNeedsPending && Kick_Type != KICK) {
            // No kick pending: drop the state and let the play-mode dispatch run.
            wm.m_bNeedCheckFall = true;
            ClearBoth();
            Motion_State = ACTION_READY;
            return false;
        }
        bActionFinish = skill.KickBall(false);
        if (bActionFinish) {
            // Kick_Type is reset, so a later KICK_PERIOD in a pending-checking column drops out
            // unless a new kick has been marked.
            Motion_State = column.afterKick;
            Kick_Type = KICK_NONE;
            ClearBoth();
        }
        break;
    case CONT_WALK_STOP:
        bActionFinish = skill.WalkStop(false);
        if (bActionFinish) {
            Motion_State = ACTION_READY;
            bActionFinish = false;
        }
        break;
    case CONT_STOP_MICRO:
        bActionFinish = skill.MicroAdjustForShoot(Vector(0, 0, 0), true, false);
        if (bActionFinish) {
            Motion_State = ACTION_READY;
            bActionFinish = false;
        }
        break;
    case CONT_STOP_FREEKICK:
        bActionFinish = skill.MicroAdjustForFreeKick(Vector(1.5, 0, 0), true, false);
        if (bActionFinish) {
            Motion_State = ACTION_READY;
            bActionFinish = false;
        }
        break;
    case CONT_AVOID:
        bActionFinish = skill.WalkTo(Avoid_Team_Point, false);
        // On arrival no ClearBoth runs, unlike the other finishing rows.
        if (bActionFinish)
            Motion_State = ACTION_READY;
        break;
    case CONT_TURN:
        bActionFinish = skill.TurnTo(0, false);
        if (bActionFinish) {
            Motion_State = ACTION_READY;
            ClearBoth();
        }
        break;
    case CONT_DROP:
        // Nothing runs in this cycle, but true is still returned, so the caller does no dispatch
        // this cycle.
        ClearBoth();
        Motion_State = ACTION_READY;
        break;
    }
    return true;
}

void Decision::ChangeFreemanSituation(SITUATION_FREEMAN newSituation, ROLE_TYPE role)
{
    // The state moves only on a real change of situation and only for a defender or free player;
    // the new situation is stored in every case.
    if (newSituation != Freeman_Situation && (role == ROLE_DEFENDER || role == ROLE_FREEMAN)) {
        MOTION_STATE next = role == ROLE_FREEMAN ? ACTION_READY : Motion_State;
        for (const SituationStop& stop : kSituationStops)
            if (stop.from == Motion_State)
                next = role == ROLE_FREEMAN ? stop.freeman : stop.defender;
        Motion_State = next;
    }
    Freeman_Situation = newSituation;
}

void Decision::GameOver()
{
    std::cout << " Bye Bye!" << std::endl;
    // Ends the whole process with status 0; nothing after the call runs.
    std::exit(0);
}
