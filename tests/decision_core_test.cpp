// The decision core: role by uniform number, the goalkeeper's team talk,
// play-mode memory, game over, and the pieces every role step shares (fall
// handling, continuation of a running action, stop on a situation change).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "agent_state.h"
#include "decision.h"
#include "naowalk.h"
#include "skill.h"
#include "timer.h"
#include "walk_double.h"
#include "worldmodel.h"

// The agent's global world model and clock, changed directly by the tests; state set in one test
// stays for the next unless it is reset.
extern WorldModel wm;
extern Timer timer;

namespace {

const int kStepCalls = 13;  // calls of one step in place

// One Decision and one walk double per test, starting from the standing posture with the head
// quiet.
class DecisionCore : public AgentTest {
protected:
    void SetUp() override
    {
        QuietHead();
        walk.robot.SetPosture(kStandPosture);
        // The strategy container is created only when absent and then kept in the shared world
        // model for later tests.
        if (wm.strategy_container == nullptr)
            wm.strategy_container = new Strategy_Context();
    }

    // One cycle of the shared continuation for the role.
    bool Continue(ROLE_TYPE role)
    {
        // walk.Run runs the lambda as one cycle on the double and passes on its result.
        return walk.Run([this, role] { return d.ContinueAction(role); });
    }

    // Cycles of the continuation until the state leaves the given one.
    int CallsWhile(ROLE_TYPE role, MOTION_STATE state, int iMax)
    {
        // Counts from 1: n is the call after which the state first differs, and -1 means it was
        // still the same after iMax calls; every call must report that it acted.
        for (int n = 1; n <= iMax; ++n) {
            EXPECT_TRUE(Continue(role));
            if (d.Motion_State != state)
                return n;
        }
        return -1;
    }

    Decision d;
    WalkDouble walk;
};

}  // namespace

TEST_F(DecisionCore, RoleByUniformNumberAndOnlyTheGoalkeeperTalks)
{
    struct Row {
        int unum;
        ROLE_TYPE role;
    };
    // Uniform numbers 2 to 6 are defenders and 7 to 11 free players; 0, 12 and -1 fall outside
    // every role.
    const Row rows[] = {{0, ROLE_NONE},     {1, ROLE_GOALIE},   {2, ROLE_DEFENDER}, {6, ROLE_DEFENDER},
                        {7, ROLE_FREEMAN},  {11, ROLE_FREEMAN}, {12, ROLE_NONE},    {-1, ROLE_NONE}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unum);
        EXPECT_EQ(row.role, Decision::RoleOf(row.unum));

        wm.m_iUnum = row.unum;
        wm.m_sPlayMode = "BeforeKickOff";
        wm.m_vSelfPos = Vector(-3, 1.5, 0);
        // Set to the opposite of each role's expected outcome, so a role step that never touches
        // the flag fails: a goalie starts at false and must end true, the others start at true and
        // must end false.
        wm.ShouldSay = row.role != ROLE_GOALIE;  // every role step must change it
        // A new Decision for each row, so bHaveIntro and LastPlayMode start from their constructed
        // values.
        Decision fresh;
        testing::internal::CaptureStdout();
        const bool result = fresh.Do();
        const std::string out = testing::internal::GetCapturedStdout();

        EXPECT_TRUE(fresh.bHaveIntro);
        // The goalie's talk shows as the printed own position line followed later by a line
        // starting with wm.ShouldSay.
        const bool talks = out.find("wm.m_vSelfPos(-3 1.5 0)\n") != std::string::npos &&
                           out.find("\nwm.ShouldSay") != std::string::npos;
        EXPECT_EQ(row.role == ROLE_GOALIE, talks) << out;
        if (row.role == ROLE_NONE) {
            EXPECT_FALSE(result);
            EXPECT_TRUE(wm.ShouldSay);  // untouched
            EXPECT_EQ("", out);
            // Without a role the play-mode memory is never updated.
            EXPECT_EQ("Unknown", fresh.LastPlayMode);
        } else {
            EXPECT_EQ(row.role == ROLE_GOALIE, wm.ShouldSay);
        }
    }
}

TEST_F(DecisionCore, PlayModeMemoryClearsOnEveryChangeStartingWithTheFirst)
{
    struct Row {
        const char* mode;
        bool cleared;
    };
    // The first row clears because LastPlayMode starts as "Unknown"; each repeat of the same mode
    // keeps the flags.
    const Row rows[] = {{"BeforeKickOff", true}, {"BeforeKickOff", false}, {"KickOff_Left", true},
                        {"PlayOn", true},        {"PlayOn", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        wm.m_sPlayMode = row.mode;
        // Both flags are set before every update so that a clearing shows as false.
        d.bFirstCheck = d.GoalClear = true;
        d.UpdatePlayMode();
        EXPECT_EQ(!row.cleared, d.bFirstCheck);
        EXPECT_EQ(!row.cleared, d.GoalClear);
        EXPECT_EQ(row.mode, d.LastPlayMode);
    }
}

TEST_F(DecisionCore, GoaliePlayModeMemoryForgetsItsChoicesAndCutsADiveShort)
{
    wm.m_bIsLeft = true;
    struct Row {
        const char* mode;
        bool changed;
        MOTION_STATE before;
        MOTION_STATE after;
    };
    // Only a dive into a stoppage is cut short; in PlayOn the dive goes on, and other states are
    // left as they are.
    const Row rows[] = {
        {"PlayOn", true, CATCH_PERIOD, CATCH_PERIOD},      // diving in play goes on
        {"PlayOn", false, CATCH_PERIOD, CATCH_PERIOD},
        {"KickIn_Left", true, CATCH_PERIOD, CLIMB_PERIOD}, // a stoppage: get up
        {"KickIn_Left", false, WALK_PERIOD, WALK_PERIOD},
        {"Goal_Left", true, ACTION_READY, ACTION_READY},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        wm.m_sPlayMode = row.mode;
        wm.m_bNeedCheckFall = false;
        d.Motion_State = row.before;
        // All the goalie's choice flags start true so that a change shows as false on each of
        // them.
        d.bFirstCheck = d.bHaveChoseGoalKickTar = d.bHaveChoseRescueTar = d.bShouldSayStandUp = true;
        d.GoalClear = d.CatchFinish = true;
        d.UpdatePlayMode_Goalie();
        EXPECT_EQ(!row.changed, d.bFirstCheck);
        EXPECT_EQ(!row.changed, d.bHaveChoseGoalKickTar);
        EXPECT_EQ(!row.changed, d.bHaveChoseRescueTar);
        // Unlike UpdatePlayMode, the goalie's version leaves GoalClear alone.
        EXPECT_TRUE(d.GoalClear);
        EXPECT_EQ(row.after, d.Motion_State);
        // Only the CATCH_PERIOD to CLIMB_PERIOD row cuts a dive, which turns the fall check on and
        // marks the catch as unfinished.
        const bool cut = row.before == CATCH_PERIOD && row.after == CLIMB_PERIOD;
        EXPECT_EQ(cut, wm.m_bNeedCheckFall);
        EXPECT_EQ(!cut, d.CatchFinish);
        EXPECT_EQ(row.mode, d.LastPlayMode);
    }
    // In a goal play mode the stand-up talk is dropped on every update.
    d.bShouldSayStandUp = true;
    // The mode is still Goal_Left, so there is no change, yet the flag is still dropped.
    d.UpdatePlayMode_Goalie();
    EXPECT_FALSE(d.bShouldSayStandUp);
}

TEST_F(DecisionCore, GameOverSaysByeByeAndEndsTheProcessWithStatusZero)
{
    // The death test matches the child's stderr, so cout is pointed at stderr's buffer before
    // GameOver prints.
    EXPECT_EXIT(
        {
            std::cout.rdbuf(std::cerr.rdbuf());
            d.GameOver();
        },
        ::testing::ExitedWithCode(0), "^ Bye Bye!\n$");
}

TEST_F(DecisionCore, StuckCheckMarksTheAgentDeadAfterAHundredStillCyclesInPlay)
{
    wm.m_sPlayMode = "PlayOn";
    testing::internal::CaptureStdout();
    int calls = 0;
    // calls counts only the calls that return false; the loop leaves on the first true.
    while (!d.IsErrorMe() && calls < 200)
        ++calls;
    const std::string out = testing::internal::GetCapturedStdout();
    // 99 false results, so the 100th call is the one that reports the agent dead; the message is
    // printed once.
    EXPECT_EQ(99, calls);
    EXPECT_EQ("I am  dead!!!!!!!!!!!!!!!!!\n", out);
    EXPECT_EQ(DEAD_PERIOD, d.Motion_State);
    EXPECT_TRUE(wm.ShouldSay);

    // A dive is not cut off by it.
    Decision diving;
    diving.Motion_State = CATCH_PERIOD;
    testing::internal::CaptureStdout();
    // The first call on a Decision in CATCH_PERIOD already reports an error, yet its state stays
    // CATCH_PERIOD.
    EXPECT_TRUE(diving.IsErrorMe());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(CATCH_PERIOD, diving.Motion_State);

    // Outside PlayOn no error is reported.
    wm.m_sPlayMode = "KickIn_Left";
    EXPECT_FALSE(d.IsErrorMe());
}

TEST_F(DecisionCore, ContinuationRunsTheRolesRowsAndLeavesTheOthersToTheDispatch)
{
    struct Row {
        ROLE_TYPE role;
        MOTION_STATE state;
        bool ran;
        MOTION_STATE after;  // UNKNOWN_PERIOD: not looked at (a ball skill decides)
    };
    // ran is what ContinueAction returns: false leaves the cycle to the role's dispatch.
    const Row rows[] = {
        {ROLE_GOALIE, StaticWalk_PERIOD, false, StaticWalk_PERIOD},
        {ROLE_DEFENDER, SQUAT_PERIOD, false, SQUAT_PERIOD},
        {ROLE_FREEMAN, SQUAT_PERIOD, false, SQUAT_PERIOD},
        {ROLE_GOALIE, SQUAT_PERIOD, true, SQUAT_PERIOD},
        {ROLE_GOALIE, STOP_WALK_PERIOD, true, ACTION_READY},  // no walk ran: stopped at once
        {ROLE_DEFENDER, STOP_WALK_PERIOD, true, ACTION_READY},
        {ROLE_FREEMAN, STOP_WALK_PERIOD, true, ACTION_READY},
        {ROLE_GOALIE, STOP_MICRO_PERIOD, true, UNKNOWN_PERIOD},
        {ROLE_DEFENDER, STOP_MICRO_FREEKICK_PERIOD, true, UNKNOWN_PERIOD},
        {ROLE_FREEMAN, STOP_MICRO_FREEKICK_PERIOD, false, STOP_MICRO_FREEKICK_PERIOD},
        {ROLE_GOALIE, AVOID_PERIOD, false, AVOID_PERIOD},
        {ROLE_DEFENDER, AVOID_PERIOD, true, ACTION_READY},    // already at the point
        {ROLE_FREEMAN, AVOID_PERIOD, true, ACTION_READY},
        {ROLE_GOALIE, TURN_PERIOD, true, ACTION_READY},       // already facing 0
        {ROLE_FREEMAN, TURN_PERIOD, false, TURN_PERIOD},
        {ROLE_GOALIE, CATCH_PERIOD, false, CATCH_PERIOD},
        {ROLE_DEFENDER, DEAD_PERIOD, true, ACTION_READY},
        {ROLE_FREEMAN, DEAD_PERIOD, false, DEAD_PERIOD},
        {ROLE_DEFENDER, WALK_PERIOD, false, WALK_PERIOD},
        {ROLE_FREEMAN, STOP_MICRO_WALK_PERIOD, false, STOP_MICRO_WALK_PERIOD},
    };
    // Own position (1, 1) with heading 2 and the ball at (5, 0) are shared by all rows.
    wm.m_vSelfPos = Vector(1, 1, 0);
    wm.m_dBodyAng = 2;
    wm.m_vBallPos = Vector(5, 0, 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.role) + " in " + std::to_string(row.state));
        Decision fresh;
        // 0.05 m from the own position, so a step aside has nothing left to do.
        fresh.Avoid_Team_Point = Vector(1.05, 1, 0);
        fresh.Motion_State = row.state;
        EXPECT_EQ(row.ran, fresh.ContinueAction(row.role));
        if (row.after != UNKNOWN_PERIOD) {
            EXPECT_EQ(row.after, fresh.Motion_State);
        }
        // Skills and the clock are cleared between rows so that a motion one row started does not
        // run on into the next.
        skill.ClearAll();
        timer.ClearTimer();
    }
}

TEST_F(DecisionCore, StepsInPlaceTwiceForGoalieAndDefendersFourTimesForFreePlayers)
{
    const struct {
        ROLE_TYPE role;
        int steps;
    } rows[] = {{ROLE_GOALIE, 2}, {ROLE_DEFENDER, 2}, {ROLE_FREEMAN, 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.role);
        d.Motion_State = STEP_PERIOD;
        // Two steps are 2 × 13 = 26 calls and four are 52.
        EXPECT_EQ(row.steps * kStepCalls, CallsWhile(row.role, STEP_PERIOD, 100));
        EXPECT_EQ(ACTION_READY, d.Motion_State);
        EXPECT_TRUE(d.bActionFinish);
    }
}

TEST_F(DecisionCore, DefendersTraceTheirStepInPlaceAndAllEndItReadyAndUnfinished)
{
    for (ROLE_TYPE role : {ROLE_DEFENDER, ROLE_FREEMAN}) {
        SCOPED_TRACE(role);
        d.Motion_State = StaticWalk_PERIOD;
        testing::internal::CaptureStdout();
        EXPECT_EQ(kStepCalls, CallsWhile(role, StaticWalk_PERIOD, 50));
        std::istringstream out(testing::internal::GetCapturedStdout());
        int traced = 0;
        for (std::string line; std::getline(out, line);)
            traced += line == "StaticWalk";
        // Only a defender prints "StaticWalk", once per call.
        EXPECT_EQ(role == ROLE_DEFENDER ? kStepCalls : 0, traced);
        EXPECT_EQ(ACTION_READY, d.Motion_State);
        // Unlike the steps in place above, this one ends without marking the action finished.
        EXPECT_FALSE(d.bActionFinish);
    }
}

TEST_F(DecisionCore, KickWithoutAPendingKickIsDroppedAtOnceExceptByDefenders)
{
    for (ROLE_TYPE role : {ROLE_GOALIE, ROLE_FREEMAN}) {
        SCOPED_TRACE(role);
        d.Motion_State = KICK_PERIOD;
        d.Kick_Type = KICK_NONE;
        wm.m_bNeedCheckFall = false;
        naowalk.mPhase = NORMAL_STEP;
        // Goalie and free player drop a kick with no kick type pending at once; false hands this
        // same cycle to the dispatch.
        EXPECT_FALSE(d.ContinueAction(role));  // the dispatch runs in this cycle
        EXPECT_EQ(ACTION_READY, d.Motion_State);
        EXPECT_TRUE(wm.m_bNeedCheckFall);
        // The fall check is turned back on and the walk's phase goes back to PREPARE.
        EXPECT_EQ(PREPARE, naowalk.mPhase);  // both cleared
    }
    // A defender kicks whatever Kick_Type says; the kick takes many cycles.
    d.Motion_State = KICK_PERIOD;
    // Same KICK_NONE as above, yet the defender starts the kick and stays in KICK_PERIOD.
    d.Kick_Type = KICK_NONE;
    EXPECT_TRUE(Continue(ROLE_DEFENDER));
    EXPECT_EQ(KICK_PERIOD, d.Motion_State);
}

TEST_F(DecisionCore, GetUpClearsOnceRunsClimbAndEndsReady)
{
    bool cleared = false;
    d.Motion_State = ACTION_READY;
    // Standing in ACTION_READY with no fall: nothing runs and the cleared flag stays false.
    EXPECT_FALSE(d.ClimbIfFallen(cleared, true));
    EXPECT_FALSE(cleared);

    // Standing in CLIMB_PERIOD: the get-up waits 150 calls for a lying flag
    // that never comes, one step in place, done one call later. Clearing
    // every call would restart the step.
    const int kGetUpGivesUp = 150;
    // finishAfter only decides what bActionFinish is once the get-up is done.
    for (bool finishAfter : {true, false}) {
        SCOPED_TRACE(finishAfter);
        d.Motion_State = CLIMB_PERIOD;
        int calls = 0;
        bool ready = false;
        // 300 is only a bound against a get-up that never ends.
        while (!ready && calls < 300) {
            EXPECT_TRUE(walk.Run([&] { return d.ClimbIfFallen(cleared, finishAfter); }));
            ++calls;
            ready = d.Motion_State == ACTION_READY;
            // cleared holds true for the whole get-up and is reset once the state is back to
            // ready.
            EXPECT_EQ(!ready, cleared);
            if (!ready) {
                EXPECT_EQ(CLIMB_PERIOD, d.Motion_State);
            }
        }
        // 150 waiting calls + 13 step calls + 1 closing call = 164.
        EXPECT_EQ(kGetUpGivesUp + kStepCalls + 1, calls);
        EXPECT_EQ(finishAfter, d.bActionFinish);
    }

    // A fall enters the branch from any state.
    wm.m_cIsGrovel = true;
    // With the lying flag set, even a walking agent goes straight into CLIMB_PERIOD.
    d.Motion_State = WALK_PERIOD;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(walk.Run([&] { return d.ClimbIfFallen(cleared, true); }));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(CLIMB_PERIOD, d.Motion_State);
    EXPECT_TRUE(cleared);
}

TEST_F(DecisionCore, StayInAStoppageClearsOnceAndSettlesUntilTheStepInPlaceIsDone)
{
    bool cleared = false;
    naowalk.mPhase = NORMAL_STEP;
    timer.SetTimer(5);
    // The first call of a stay sets cleared, puts the walk back to PREPARE and stops the running
    // clock.
    d.ClearOncePerStay(cleared);
    EXPECT_TRUE(cleared);
    EXPECT_EQ(PREPARE, naowalk.mPhase);
    EXPECT_FALSE(timer.IsTimerRun());

    timer.SetTimer(5);
    // With cleared already true the call does nothing, and the clock keeps running.
    d.ClearOncePerStay(cleared);
    EXPECT_TRUE(timer.IsTimerRun());
    timer.ClearTimer();

    d.bFirstCheck = false;
    d.Motion_State = WALK_PERIOD;
    int calls = 0;
    // The settling step reports true for each of its 13 calls, holding the state at ready, then
    // false once done; the 50 only bounds the loop.
    while (walk.Run([this] { return d.SettleBeforeBeam(); }) && calls < 50) {
        ++calls;
        EXPECT_EQ(ACTION_READY, d.Motion_State);
    }
    // When it is done it sets bFirstCheck again.
    EXPECT_EQ(kStepCalls, calls);
    EXPECT_TRUE(d.bFirstCheck);
}

TEST_F(DecisionCore, SituationChangeStopsARunningActionByRole)
{
    struct Row {
        MOTION_STATE from;
        MOTION_STATE defender;
        MOTION_STATE freeman;
    };
    // Defenders keep a free-kick approach, a step in place and a kick running; free players stop
    // these too.
    const Row rows[] = {
        {WALK_PERIOD, STOP_WALK_PERIOD, STOP_WALK_PERIOD},
        {MICRO_PERIOD, STOP_MICRO_PERIOD, STOP_MICRO_PERIOD},
        {MICRO_WALK_PERIOD, STOP_MICRO_WALK_PERIOD, STOP_MICRO_WALK_PERIOD},
        {MICRO_FREEKICK_PERIOD, MICRO_FREEKICK_PERIOD, STOP_MICRO_FREEKICK_PERIOD},
        {STEP_PERIOD, STEP_PERIOD, ACTION_READY},
        {KICK_PERIOD, KICK_PERIOD, ACTION_READY},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.from);
        for (ROLE_TYPE role : {ROLE_DEFENDER, ROLE_FREEMAN}) {
            d.Freeman_Situation = NORMAL_DEFEND;
            d.Motion_State = row.from;
            // Calling with the current situation changes nothing.
            d.ChangeFreemanSituation(NORMAL_DEFEND, role);  // no change
            EXPECT_EQ(row.from, d.Motion_State);
            d.ChangeFreemanSituation(KICK_DEFEND, role);
            // A real change both stops the action by role and stores the new situation.
            EXPECT_EQ(role == ROLE_DEFENDER ? row.defender : row.freeman, d.Motion_State);
            EXPECT_EQ(KICK_DEFEND, d.Freeman_Situation);
        }
    }
}
