#include "agent_state.h"

#include <functional>
#include <iostream>
#include <new>
#include <sstream>
#include <string>

#include "acthandle.h"
#include "connection.h"
#include "decision.h"
#include "msgparse.h"
#include "quiet_output.h"
#include "nao.h"
#include "naowalk.h"
#include "robot.h"
#include "skill.h"
#include "testreset.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;
extern Connection connection;
extern ActHandle ACT;
extern Decision decision;
extern Timer timer;
extern Robot robot;

namespace {

// These types have no assignment: the object is built anew where it stands.
template <class T>
void Renew(T& object)
{
    object.~T();
    ::new (static_cast<void*>(&object)) T();
}

void RenewGlobals()
{
    Renew(wm);  // first: the parser and the role steps read it when built
    SenseParse = MsgParse();
    gNao = Nao();
    Renew(naowalk);
    ACT = ActHandle();
    timer = Timer();
    skill = Skill();
    Renew(decision);
    robot = Robot();
    Renew(connection);
}

// Runs a motion or skill one cycle per call, as the driver does, until it
// reports done; a failure when it does not within iMax calls.
void RunOut(const char* what, const std::function<bool()>& step, int iMax)
{
    for (int n = 0; n < iMax; ++n) {
        ACT.ClearControl();
        timer.Update(1);
        wm.m_dServerTime += 0.02;
        ++wm.m_iCycle;
        if (step())
            return;
    }
    ADD_FAILURE() << what << " did not end within " << iMax << " calls";
}

// What the agent keeps outside its global objects. Through the agent's own
// operations where it has them: the clear flags of the skills and motions,
// or a run to the end on a robot that has nothing to do.
void ClearKeptState()
{
    ResetBalanceMonitorForTests();
    ResetHeardTextsForTests();
    ResetKickSightingForTests();
    ResetApproachPointForTests();
    ResetTrackingCountsForTests();
    ResetCommandCountersForTests();
    ResetKickCorrectionForTests();
    ResetShootApproachForTests();
    ResetGoalieProgressForTests();
    ResetGoalieDefendPointForTests();
    ResetDefenderFlagsForTests();
    ResetFreeManFlagsForTests();
    ResetFreeManSituationForTests();
    ResetAssistPointForTests();

    const Vector vNone;
    ACT.ClearAll();
    skill.ClearAll();
    skill.MicroAdjust(vNone, false, true);
    skill.MicroAdjustForFreeKick(vNone, false, true);
    // Facing the target with the ball at the feet: a turn still pending ends at once.
    RunOut("TurnToKick", [] { return skill.TurnToKick(Vector(1, 0, 0), false); }, 1);
    // Nothing to get up from: the get-up waits, gives up and forgets its progress.
    RunOut("Climb", [] { return skill.Climb(); }, 500);
    RunOut("StandUp", [] { return ACT.StandUp(); }, 500);
    ACT.ClearAll();
    skill.ClearAll();
    wm.UpdateFallState(2);
    wm.UpdateScore();  // no goal on
    // No landmark in sight: the localisation lets its last fix go.
    RunOut("Location", [] { return !wm.Location(); }, 100);
}

}  // namespace

void ResetAgentState()
{
    QuietOutput quiet;
    RenewGlobals();
    ClearKeptState();
    RenewGlobals();
}
