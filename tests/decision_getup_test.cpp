// Getting up in play, on hand-made perceptions of a robot lying on its side:
// the arm motion, then the routine its lying flags pick, and nothing else
// (no step in place, no walk, no ready, no dive) until that routine has
// brought the robot up.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "agent_state.h"
#include "decision.h"
#include "output_lines.h"
#include "robot_double.h"
#include "still_torso.h"
#include "strategy_scene.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern Decision decision;
extern Timer timer;

namespace {

// Still torsos as the server reports them.
const Acc kOnTheLeftSide{9.73, 0, 1.24};
const Acc kOnTheBack{0, 9.81, -0.21};
const Acc kUpright{0, 0, 9.81};
// Sat up with the feet drawn in, the torso leaning forward over them.
const Acc kLeaningForward{0, -6.9, 6.9};

const char kArmMotion[] = "handact";
// The get-up's line before each call of the face-up routine; the dive calls
// the routine too, without it.
const char kFaceUpCall[] = "StandUpforFacetoSky";
const long kFaceUpLastCount = 210;
// A routine that works has the torso leaning forward from the tuck on and
// the robot standing in its last windows.
const long kLeansFromCount = 110;
const long kRisenFromCount = 180;
const long kRiseCount = 150;

// How the robot lies, by what the get-up has done so far.
struct Lying {
    const char* what;
    size_t iRollingArmMotion;  // the arm motion (1, 2, ...) that rolls it onto its back
    int iRisingRoutine;        // the face-up routine (1, 2, ...) that brings it up
    bool bEarlierLean;         // the routines before it lean forward too, and fall back in the rise
};

const Lying kLyings[] = {
    {"rolled onto its back, up after the routine", 1, 1, false},
    {"rolled onto its back, still flat at the first routine's rise", 1, 2, false},
    {"rolled onto its back, back down after the first routine's rise", 1, 2, true},
    {"left on its side by the first two arm motions", 3, 1, false},
};

// The legs keep pressing the ground: no contact rule sees the fall.
const double kSoleLoad = 22;

struct Cycle {
    MOTION_STATE state;
    std::string out;
    bool bJointsCommanded;  // any joint but the head's
    long lFaceUpCount;      // the face-up routine's count after the call, -1 when it did not run
};

// Runs the role step on the robot double for iCycles cycles, feeding it the
// torso reading that the get-up so far calls for.
std::vector<Cycle> Play(const Lying& lying, const std::function<void()>& roleStep, int iCycles)
{
    RobotDouble robot;
    robot.SetPosture(kLyingPosture);
    std::vector<Cycle> cycles;
    size_t armMotions = 0;
    int iStarts = 0;          // face-up routines started, again included
    bool bRoutineOn = false;  // one runs into the next call
    bool bUp = false;
    for (int n = 0; n < iCycles; ++n) {
        long lAfter = -1;
        testing::internal::CaptureStdout();
        robot.Step([&] {
            const long lCount = bRoutineOn ? timer.GetTime() : -1;
            Acc acc = armMotions >= lying.iRollingArmMotion ? kOnTheBack : kOnTheLeftSide;
            if (iStarts == lying.iRisingRoutine && lCount >= kRisenFromCount)
                bUp = true;
            const bool bLeans = iStarts == lying.iRisingRoutine || (lying.bEarlierLean && lCount < kRisenFromCount);
            if (bUp)
                acc = kUpright;
            else if (bLeans && lCount >= kLeansFromCount)
                acc = kLeaningForward;
            SenseStillTorso(acc, kSoleLoad);
            if (wm.m_bNeedCheckFall)
                wm.UpdateRobotblance();  // the world-model update's monitor
            roleStep();
            if (timer.IsTimerRun())
                lAfter = timer.GetTime();
            return false;
        });
        Cycle cycle{decision.Motion_State, testing::internal::GetCapturedStdout(), false, -1};
        for (int i = JID_LARM_1; i <= JID_RLEG_6; ++i)
            cycle.bJointsCommanded = cycle.bJointsCommanded || robot.Last().abCtrled[i];
        armMotions += CountLines(cycle.out, kArmMotion);
        if (CountLines(cycle.out, kFaceUpCall) > 0) {
            // The last call stops the clock.
            cycle.lFaceUpCount = lAfter < 0 ? kFaceUpLastCount : lAfter;
            if (cycle.lFaceUpCount == 0)
                ++iStarts;
        }
        bRoutineOn = cycle.lFaceUpCount >= 0 && cycle.lFaceUpCount < kFaceUpLastCount;
        cycles.push_back(cycle);
    }
    return cycles;
}

template <class Holds>
size_t FirstFrom(const std::vector<Cycle>& cycles, size_t from, const Holds& holds)
{
    while (from < cycles.size() && !holds(cycles[from]))
        ++from;
    return from;
}

// The get-up from its first cycle (iFirst): the arm motion until the robot
// is on its back, then as many face-up routines as it needs, with the robot
// left uncommanded while the get-up waits for a lying flag; all in
// CLIMB_PERIOD. A routine that finds the torso still leaning back at its
// rise starts over there; the others run whole. The cycle after the last
// routine's end.
size_t ExpectGetUp(const std::vector<Cycle>& cycles, size_t iFirst, const Lying& lying)
{
    const auto printsArmMotion = [](const Cycle& c) { return CountLines(c.out, kArmMotion) > 0; };
    const auto runsFaceUp = [](const Cycle& c) { return c.lFaceUpCount >= 0; };
    size_t end = iFirst;
    for (size_t arms = 1; arms <= lying.iRollingArmMotion; ++arms) {
        const size_t at = FirstFrom(cycles, end, printsArmMotion);
        EXPECT_LT(at, cycles.size()) << "no arm motion " << arms;
        EXPECT_LT(at, FirstFrom(cycles, end, runsFaceUp)) << "a routine on the side, before arm motion " << arms;
        end = at + 1;
    }
    for (int routine = 1; routine <= lying.iRisingRoutine; ++routine) {
        SCOPED_TRACE(routine);
        const size_t start = FirstFrom(cycles, end, runsFaceUp);
        const size_t commanded =
            FirstFrom(cycles, end, [](const Cycle& c) { return c.bJointsCommanded; });
        EXPECT_GE(commanded, start) << "cycle " << commanded - iFirst << " moved before the routine";
        const bool bStartsOver = routine < lying.iRisingRoutine && !lying.bEarlierLean;
        const long lLast = bStartsOver ? kRiseCount - 1 : kFaceUpLastCount;
        end = start + static_cast<size_t>(lLast) + 1;
        if (end + 1 > cycles.size()) {
            ADD_FAILURE() << "the routine did not end within the run";
            return cycles.size();
        }
        for (long count = 0; count <= lLast; ++count) {
            if (cycles[start + static_cast<size_t>(count)].lFaceUpCount != count) {
                ADD_FAILURE() << "the routine stopped short of count " << count;
                break;
            }
        }
        if (bStartsOver) {
            EXPECT_EQ(0, cycles[end].lFaceUpCount) << "no start over at the rise";
        }
    }
    const size_t other = FirstFrom(cycles, iFirst, [](const Cycle& c) { return c.state != CLIMB_PERIOD; });
    if (other + 1 < end && other < cycles.size())
        ADD_FAILURE() << "state " << cycles[other].state << " in cycle " << other - iFirst << " of the get-up";
    return end;
}

size_t FirstClimb(const std::vector<Cycle>& cycles, size_t from = 0)
{
    return FirstFrom(cycles, from, [](const Cycle& c) { return c.state == CLIMB_PERIOD; });
}

class GetUpInPlay : public AgentTest {
protected:
    // Each row starts on a fresh agent.
    void SetUp() override
    {
        ResetAgentState();
        QuietHead();
        wm.m_bNeedCheckFall = true;
        wm.MustFallDown = false;
        for (bool* flag : {&wm.m_GYRIsGrovel, &wm.m_GYRIsCouch, &wm.m_GYRIsLeftfall, &wm.m_GYRIsRightfall,
                           &wm.m_FRPIsLeftfall, &wm.m_FRPIsRightfall, &wm.m_cIsGrovel, &wm.m_cIsCouch})
            *flag = false;
        decision.Motion_State = ACTION_READY;
        // The monitor sees the robot upright for a while.
        for (int n = 0; n < 30; ++n) {
            wm.m_dServerTime += 0.02;
            SenseStillTorso(kUpright, kSoleLoad);
            wm.UpdateRobotblance();
        }
    }
};

}  // namespace

TEST_F(GetUpInPlay, AFieldPlayerOnItsSideRisesBeforeItStepsOrWalks)
{
    struct Role {
        const char* what;
        int iUnum;
        std::function<void()> step;
    };
    const Role roles[] = {
        {"defender", 5, [] { decision.DefendMan_DO(); }},
        {"free player", 7, [] { decision.FreeMan_DO(); }},
    };
    for (const Role& role : roles) {
        for (const Lying& lying : kLyings) {
            SCOPED_TRACE(std::string(role.what) + ", " + lying.what);
            SetUp();
            ApplyScene(StrategyScene{role.iUnum, Vector(0, 0, 0), Vector(3, 0, 0), {}, {}});
            wm.m_bIsLeft = true;
            wm.m_sPlayMode = "PlayOn";
            const std::vector<Cycle> cycles = Play(lying, role.step, 1200);
            const size_t first = FirstClimb(cycles);
            ASSERT_LT(first, cycles.size()) << "the fall was never seen";
            const size_t end = ExpectGetUp(cycles, first, lying);
            // Then the step in place, and ready.
            const size_t ready = FirstFrom(cycles, end, [](const Cycle& c) { return c.state != CLIMB_PERIOD; });
            ASSERT_LT(ready, cycles.size());
            EXPECT_EQ(ACTION_READY, cycles[ready].state);
            EXPECT_GT(ready, end + 10) << "no step in place after the routine";
        }
    }
}

TEST_F(GetUpInPlay, TheGoalkeeperOnItsSideAfterADiveRisesBeforeItDivesAgain)
{
    for (const Lying& lying : kLyings) {
        SCOPED_TRACE(lying.what);
        SetUp();
        // The ball stays in the dive zone: a goalkeeper ready on the ground dives again.
        ApplyScene(StrategyScene{1, Vector(-10, 0, 0), Vector(-5, 0.3, 0), {}, {}});
        wm.m_bIsLeft = true;
        wm.m_sPlayMode = "PlayOn";
        const std::vector<Cycle> cycles = Play(lying, [] { decision.Goalie_Do(); }, 1100 + 1200);
        const size_t dive = FirstFrom(cycles, 0, [](const Cycle& c) { return c.state == CATCH_PERIOD; });
        ASSERT_LT(dive, cycles.size()) << "no dive";
        const size_t first = FirstClimb(cycles, dive);
        ASSERT_LT(first, cycles.size()) << "the dive never ended";
        const size_t end = ExpectGetUp(cycles, first, lying);
        ASSERT_LT(end, cycles.size());
        EXPECT_EQ(ACTION_READY, cycles[end - 1].state) << "ready as the routine ends";
    }
}
