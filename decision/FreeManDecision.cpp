// Free player role (uniform numbers 7 to 11): start and restart positions,
// kick-off, play-mode dispatch; set pieces in FreeManSetPiece.cpp.
#include <iostream>

#include "acthandle.h"
#include "decision.h"
#include "freemansetpiece.h"
#include "msgparse.h"
#include "skill.h"
#include "testreset.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;
extern MsgParse SenseParse;

namespace {

// Progress of the free player's stays in stoppages; the free player's own
// set, apart from the other roles' flags of the same names.
struct FreeManFlags {
    bool GoalClear = false;        // once-per-stay clear done
    bool bBeamOver1 = false;       // first beam series done
    bool bBeamOver2 = false;       // second beam series done
    bool bStaticWalkOver = false;  // settling step after the beams done
    bool NotClearAll = false;      // once-per-fall clear done
    bool bDeadCleared = false;     // once-per-stuck clear done
    bool bFirstGoalAssist = false; // still waiting after the own kick-off
    double dStartTime = 0;         // game time of the last own-kick-off cycle
};

FreeManFlags flags;
bool bStartTimeTaken = false;  // the game time of the first call is taken

// Cleared together whenever play resumes or a kick-off is on.
void ClearStayFlags()
{
    flags.GoalClear = false;
    flags.bBeamOver1 = false;
    flags.bBeamOver2 = false;
    flags.bStaticWalkOver = false;
}

// Positions by uniform number; z of a beam position is the facing angle.
struct FreeManPlaces {
    int iUnum;
    Vector vStart;
    Vector vGoalUsFirst;
    Vector vGoalUsFinal;
    Vector vGoalOppFirst;
    Vector vGoalOppFinal;
};

const FreeManPlaces kPlaces[] = {
    {7, {-2.5, 1, 0}, {-2, 0, 0}, {-2, 1, 0}, {-2, -2, 0}, {-0.18, 0.01, -20}},
    {8, {-2.5, -1, 0}, {-3, -2, 0}, {-1.4, 0, 0}, {-2, 2, 0}, {-3, -1.5, 0}},
    {9, {-10, 0, 0}, {-4, 2, 0}, {-1.5, -1, 0}, {-4, -3, 0}, {-4, 1.5, 0}},
    {10, {-10, 4, 0}, {-5, -3, 0}, {-2.5, 1, 0}, {-3, 3, 0}, {-5, -2.5, 0}},
    {11, {-10, -4, 0}, {-6, 3, 0}, {-3, -1, 0}, {-5, -4, 0}, {-6, 2.5, 0}},
};

// The row of a free player's number; nullptr for any other number.
const FreeManPlaces* PlacesOf(int iUnum)
{
    for (const FreeManPlaces& row : kPlaces)
        if (row.iUnum == iUnum)
            return &row;
    return nullptr;
}

const int kBeamDelay = 10;
const int kBeamCount = 5;
const int kKicker = 8;
// The kicker lines up and kicks from this x on.
const double kKickFromX = 0.15;
const Vector kKickOffAim(10.5, -1.37, 0);
// Game time the other free players keep stepping in place after the own kick-off.
const double kKickOffWait = 1.0;

// Delayed beam series, a second series, one settling step; then nothing.
void BeforeKickOff(Decision& d)
{
    if (!flags.GoalClear)
        d.ClearOncePerStay(flags.GoalClear);
    else if (d.SettleBeforeBeam())
        return;
    const FreeManPlaces* pPlaces = PlacesOf(wm.GetUnum());
    if (pPlaces == nullptr)
        return;
    if (!flags.bBeamOver1)
        flags.bBeamOver1 = ACT.BeamAfterDelay(pPlaces->vStart, kBeamDelay, kBeamCount, false);
    if (flags.bBeamOver1 && !flags.bBeamOver2)
        flags.bBeamOver2 = ACT.Beam(pPlaces->vStart, kBeamCount, false);
    if (flags.bStaticWalkOver)
        ACT.Squat();  // the settling step ends unevenly: hold an even crouch until play starts
    else if (flags.bBeamOver2)
        flags.bStaticWalkOver = ACT.StaticWalk();
}

// Settle, then two beam series: to the first position, then the final one.
void PlaceAfterGoal(Decision& d, bool bGoalUs)
{
    d.ClearOncePerStay(flags.GoalClear);
    if (d.SettleBeforeBeam())
        return;
    const FreeManPlaces* pPlaces = PlacesOf(wm.GetUnum());
    if (pPlaces == nullptr)
        return;
    const Vector vFirst = bGoalUs ? pPlaces->vGoalUsFirst : pPlaces->vGoalOppFirst;
    const Vector vFinal = bGoalUs ? pPlaces->vGoalUsFinal : pPlaces->vGoalOppFinal;
    if (!flags.bBeamOver1 && !flags.bBeamOver2)
        flags.bBeamOver1 = ACT.Beam(vFirst, kBeamCount, false);
    if (flags.bBeamOver1 && !flags.bBeamOver2)
        flags.bBeamOver2 = ACT.Beam(vFinal, kBeamCount, false);
    if (flags.bBeamOver1 && flags.bBeamOver2) {
        d.Motion_State = ACTION_READY;
        if (!bGoalUs)
            wm.UpdateRobotblance();
    }
}

// The kicker walks beyond the ball and kicks once past the centre line;
// the others wait.
void KickOffUs(Decision& d)
{
    ClearStayFlags();
    const int iUnum = wm.GetUnum();
    if (iUnum == kKicker) {
        // A distance that is not a number counts as not 0.
        if (wm.GetDistInXY(wm.m_vSelfPos, wm.m_vBallPos) == 0)
            return;
        if (wm.m_vSelfPos.Vx < 0)
            d.KickOffPos = d.EstimateWalkToPos_kickoff();
        d.bActionFinish = skill.WalkTo(d.KickOffPos, false);
        std::cout << "    skill.WalkTo" << std::endl;
        if (wm.m_vSelfPos.Vx >= kKickFromX) {
            skill.MicroAdjustForShoot(kKickOffAim, false, false);
            std::cout << "    skill.MicroAdjustForShoot" << std::endl;
            const bool bKicked = ACT.KickLeft();
            std::cout << "     ACT.KickLeft" << std::endl;
            if (bKicked) {
                skill.MicroAdjustForShoot(kKickOffAim, false, false);
                std::cout << "skill.MicroAdjustForShoot" << std::endl;
            }
        }
        return;
    }
    flags.bFirstGoalAssist = true;
    flags.dStartTime = wm.GetGameTime();
    if (iUnum == 11)
        ACT.Squat();
    else
        ACT.StaticWalk();
}

struct SituationHandler {
    SITUATION_FREEMAN situation;
    void (Decision::*handler)();
};

const SituationHandler kPlayOnHandlers[] = {
    {ATTACK_SHOOT, &Decision::FreeMan_Attack_Shoot},   {ATTACK_BALL, &Decision::FreeMan_Attack_Shoot1},
    {ASSIST_ATTACK, &Decision::FreeMan_AssistAttack},  {AVOID_TEAM, &Decision::FreeMan_AvoidTeam},
    {ATTACK_DAIQIU, &Decision::FreeMan_DaiQiu},        {URGENCY_DEFEND, &Decision::FreeMan_UgencyDefend},
};

void PlayOn(Decision& d)
{
    std::cout << "PlayOn" << std::endl;
    d.bFirstCheck = false;
    ClearStayFlags();
    if (flags.bFirstGoalAssist) {
        if (wm.GetGameTime() - flags.dStartTime < kKickOffWait)
            ACT.StaticWalk();
        else
            flags.bFirstGoalAssist = false;
        return;
    }
    const MOTION_STATE before = d.Motion_State;
    d.EstimateSituationUpdate_FreeMan();
    // A change of situation has put a running fine positioning into its stop
    // (or dropped a walk): the next cycles' continuation brings it to rest,
    // and only then does the new handler start, from ready.
    if (d.Motion_State != before)
        return;
    for (const SituationHandler& row : kPlayOnHandlers)
        if (row.situation == d.Freeman_Situation)
            (d.*row.handler)();
}

// Stuck: stand up straight again, re-reading this cycle's perception meanwhile.
void RecoverFromDead(Decision& d)
{
    if (!flags.bDeadCleared) {
        d.ClearBoth();
        flags.bDeadCleared = true;
    }
    SenseParse.Parse(wm.MsgFromServer);
    d.EstimateSituationUpdate_FreeMan();
    if (ACT.Zero()) {
        d.Motion_State = ACTION_READY;
        flags.bDeadCleared = false;
    }
}

}  // namespace

bool Decision::FreeMan_DO()
{
    if (!bStartTimeTaken) {
        flags.dStartTime = wm.GetGameTime();
        bStartTimeTaken = true;
    }

    UpdatePlayMode();

    if (wm.IsBeforeKickOff()) {
        BeforeKickOff(*this);
        return true;
    }

    if (!wm.IsGoalUs() && !wm.IsGoalOpp()) {
        if (ClimbIfFallen(flags.NotClearAll, false))
            return true;
        if (ContinueAction(ROLE_FREEMAN))
            return true;
        if (Motion_State == DEAD_PERIOD) {
            RecoverFromDead(*this);
            return true;
        }
    }

    if (wm.IsPlayOn()) {
        PlayOn(*this);
    } else if (wm.IsGoalUs() || wm.IsGoalOpp()) {
        PlaceAfterGoal(*this, wm.IsGoalUs());
    } else if (wm.IsKickOffUs()) {
        KickOffUs(*this);
    } else if (wm.IsKickOffOpp()) {
        ClearStayFlags();
        ACT.StaticWalk();
    } else if (FreeManSetPiece(*this)) {
        // the set piece of the play mode ran
    } else if (wm.IsGameOver()) {
        GameOver();
    }
    return true;
}

void ResetFreeManFlagsForTests()
{
    flags = FreeManFlags();
    bStartTimeTaken = false;
}
