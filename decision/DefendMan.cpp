// Defender role (uniform numbers 2 to 6): the role step with its stoppages and set pieces.
#include <iostream>

#include "acthandle.h"
#include "decision.h"
#include "skill.h"
#include "testreset.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;

namespace {

// Progress of the defenders' role step that outlives a cycle.
struct DefenderFlags {
    bool GoalClear = false;    // the once-per-stay clear of a stoppage is done
    bool bBeamOver1 = false;   // the beam series of this stay has completed
    bool NotClearAll = false;  // the once-per-fall clear is done
};

DefenderFlags flags;

struct StartRow {
    int iUnum;
    double dX;
    double dY;
    int iBeams;
};

// Where each defender starts a half and how many beams put it there.
const StartRow kStart[] = {
    {2, -11, 1, 2},
    {3, -11, -1, 2},
    {4, -7, 5, 10},
    {5, -7, 0, 10},
    {6, -7, -5, 10},
};

const StartRow* StartOf(int iUnum)
{
    for (const StartRow& row : kStart)
        if (row.iUnum == iUnum)
            return &row;
    return nullptr;
}

const int kRestartBeams = 5;

// The beam series of a stay in a stoppage. Before kick-off it goes to the
// start position; after a goal to the same place with five beams, but
// player 3 stands a little wider after a goal of its own side.
bool BeamToStart(const StartRow& row, bool bAfterGoal, bool bGoalUs)
{
    if (!bAfterGoal)
        return ACT.Beam(Vector(row.dX, row.dY, 0), row.iBeams, false);
    if (bGoalUs && row.iUnum == 3)
        return ACT.Beam(Vector(-11, -1.2, 0), kRestartBeams, false);
    return ACT.Beam(Vector(row.dX, row.dY, 0), kRestartBeams, false);
}

// A stay in a stoppage: clear once, settle in place, then one beam series.
// False while settling (the step ends there).
bool SettleAndBeam(Decision& d, bool bAfterGoal, bool bGoalUs)
{
    d.ClearOncePerStay(flags.GoalClear);
    if (d.SettleBeforeBeam())
        return false;
    const StartRow* row = StartOf(wm.GetUnum());
    if (!flags.bBeamOver1 && row != nullptr)
        flags.bBeamOver1 = BeamToStart(*row, bAfterGoal, bGoalUs);
    return true;
}

// Play is on (or about to be): the next stoppage starts a new stay.
void ForgetStay(Decision& d)
{
    d.bFirstCheck = false;
    flags.bBeamOver1 = false;
    flags.GoalClear = false;
}

// Goal kicks and corner kicks of either side: walk to a waiting point in
// the own half, step in place there, and walk again.
void WaitOutSetPiece(Decision& d)
{
    if (!d.bFirstCheck) {
        d.bFirstCheck = true;
        d.Motion_State = ACTION_READY;
    }
    if (d.Motion_State == ACTION_READY) {
        d.ClearBoth();
        d.Motion_State = WALK_PERIOD;
    }
    if (d.Motion_State == WALK_PERIOD) {
        const Vector vWait = wm.GetUnum() == 5 ? Vector(-6, 2, 0) : Vector(-6, -2, 0);
        d.bActionFinish = skill.WalkTo(vWait, false);
        if (d.bActionFinish) {
            d.Motion_State = STEP_PERIOD;
            d.ClearBoth();
        }
    }
}

}  // namespace

bool Decision::DefendMan_DO()
{
    UpdatePlayMode();

    if (wm.IsBeforeKickOff()) {
        // Beamed upright in whatever crouch the settling step left, the robot
        // tips over: it holds an even crouch until the play mode changes.
        const bool bPlaced = flags.bBeamOver1;
        if (SettleAndBeam(*this, false, false) && bPlaced)
            ACT.Squat();
        return true;
    }

    const bool bGoalUs = wm.IsGoalUs();
    const bool bGoalOpp = wm.IsGoalOpp();
    if (!bGoalUs && !bGoalOpp) {
        if (ClimbIfFallen(flags.NotClearAll, true))
            return true;
        if (ContinueAction(ROLE_DEFENDER))
            return true;
    }

    // The defenders decide on this cycle's positions, not on the update's.
    wm.UpdateStrategyContainer();

    if (wm.IsPlayOn()) {
        ForgetStay(*this);
        const MOTION_STATE before = Motion_State;
        EstimateSituationUpdate_DefendMan();
        // A change of situation has put a running walk or fine positioning
        // into its stop: the next cycles' continuation brings it to rest, and
        // only then does the new handler start, from ready.
        if (Motion_State != before)
            return true;
        switch (Freeman_Situation) {
        case NORMAL_DEFEND:
            DefendManNormal();
            break;
        case KICK_DEFEND:
            DefendManKick();
            break;
        case BAD_DEFEND:
            DefendManBad();
            break;
        case URGENCY_DEFEND:
            FreeMan_UgencyDefend();
            break;
        default:
            break;
        }
    } else if (bGoalUs || bGoalOpp) {
        if (!SettleAndBeam(*this, true, bGoalUs))
            return true;
        if (flags.bBeamOver1) {
            wm.UpdateRobotblance();
            Motion_State = ACTION_READY;
        }
    } else if (wm.IsKickOffUs() || wm.IsKickOffOpp()) {
        // Keeps stepping in place until play goes on.
        ACT.StaticWalk();
        ForgetStay(*this);
    } else if (wm.IsGoalKickOpp() || wm.IsGoalKickUs() || wm.IsCornerKickUs() || wm.IsCornerKickOpp()) {
        WaitOutSetPiece(*this);
    } else if (wm.IsGameOver()) {
        GameOver();
    } else {
        std::cout << "There was something wrong with FreeMan_DO!!!" << std::endl;
    }
    return true;
}

void ResetDefenderFlagsForTests()
{
    flags = DefenderFlags();
}
