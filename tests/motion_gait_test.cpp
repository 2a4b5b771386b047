// Key-frame gaits on the robot double: frames in order, gain levels over
// repeated steps, foot-roll steering, clear calls and clock jumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "acthandle.h"
#include "agent_state.h"
#include "robot_double.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;
extern Timer timer;

namespace {

// Marks a joint that should not be commanded in the tables below; rows are checked with
// std::isnan, never by comparing to this value.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The completing call is the thirteenth, at count 12, so a full step reads as twelve 'F' followed
// by that step's own result.
const int kCallsPerStep = 13;  // counts 0 to 12

// The target a command of the given gain drives toward.
double TargetOf(int iID, double dGain)
{
    // Inverts the proportional command, command = (target - sensed) * gain * 0.85, to get the
    // target back. For example, sensed 0 and command 0.0425 at gain 0.05 give 0 + 0.0425 / 0.0425
    // = 1. Gain 0 would divide by zero, so rows with no command skip the call.
    return wm.m_HJ[iID].fAngle + ACT.HJControl[iID].fAngle / (0.85 * dGain);
}

// Runs one step; the results of its calls as 'F'/'T'.
std::string RunStep(RobotDouble& robot, const std::function<bool()>& gait)
{
    // One character per call lets a whole step be compared against a single expected string.
    std::string results;
    for (int n = 0; n < kCallsPerStep; ++n)
        results += robot.Step(gait) ? 'T' : 'F';
    return results;
}

}  // namespace

using Gaits = AgentTest;

// Each row starts a fresh double from the stand posture. Each step must begin at count 0 and leave
// the clock stopped, and the knee gain read at a step's first call shows the gait's level for that
// step.
TEST_F(Gaits, StepsRunTheirFramesAndChangeTheirLevelAfterEachStep)
{
    struct Row {
        const char* name;
        std::function<bool()> gait;
        std::string stepResults;          // per step: what its completing call returns
        // For WalkBack the level rises by 0.0475 per step, from 0.095 to 0.285, and holds there on
        // the sixth step. A 0 means the knee is commanded to exactly 0, which has no gain to
        // recover.
        std::vector<double> kneeGains;    // per step: gain of the left knee pitch
        int frameJoint;                   // first step: this joint's target per frame
        // These are the targets at calls 0, 3, 6 and 9 of the first step, read as first + 3 *
        // frame.
        double frames[4];
    };
    const Row rows[] = {
        {"Walk", [] { return ACT.Walk(0, false); }, "TTTT", {0.1, 0.1, 0.1, 0.1}, JID_LLEG_3, {30, 50, 35, 26}},
        {"StopWalk", [] { return ACT.StopWalk(false); }, "FTTT", {0.3, 0.15, 0, 0}, JID_LLEG_3, {30, 55, 35, 33}},
        {"WalkBack", [] { return ACT.WalkBack(false); }, "TTTTTT",
         {0.095, 0.1425, 0.19, 0.2375, 0.285, 0.285}, JID_RLEG_3, {4.5, 22.5, 35.5, 3}},
        {"StopWalkBack", [] { return ACT.StopWalkBack(false); }, "FFTF",
         {0.285, 0.209, 0.133, 0.285}, JID_LLEG_3, {35, 10, 15, 23}},
        {"WalkSmall", [] { return ACT.WalkSmall(false); }, "TTTT",
         {0.0475, 0.095, 0.1425, 0.1425}, JID_LLEG_3, {22.5, 4.5, 3, 35.5}},
        {"WalkBackSmall", [] { return ACT.WalkBackSmall(false); }, "TTT",
         {0.095, 0.1425, 0.1425}, JID_LLEG_3, {30, 20, 33, 36}},
        {"WalkForDaiQiu", [] { return ACT.WalkForDaiQiu(false); }, "TTTTTTT",
         {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.35}, JID_LLEG_3, {30, 50, 35, 26}},
    };
    QuietHead();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RobotDouble robot;
        robot.SetPosture(kStandPosture);
        for (size_t step = 0; step < row.stepResults.size(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step + 1));
            const size_t first = robot.Log().size();
            EXPECT_EQ(std::string(kCallsPerStep - 1, 'F') + row.stepResults[step], RunStep(robot, row.gait));
            EXPECT_FALSE(timer.IsTimerRun());
            const RobotDouble::Cycle& start = robot.Log()[first];
            EXPECT_EQ(0, start.lCount);
            // A zero command cannot be inverted by Recover, so the command itself is checked.
            if (row.kneeGains[step] == 0) {
                EXPECT_TRUE(start.abCtrled[JID_LLEG_4]);
                EXPECT_EQ(0, start.adCmd[JID_LLEG_4]);
                continue;
            }
            double target = 0;
            double gain = 0;
            ASSERT_TRUE(robot.Recover(first, JID_LLEG_4, target, gain));
            EXPECT_NEAR(row.kneeGains[step], gain, 1e-9);
            if (step == 0) {
                for (int frame = 0; frame < 4; ++frame) {
                    ASSERT_TRUE(robot.Recover(first + 3 * frame, row.frameJoint, target, gain)) << frame;
                    EXPECT_NEAR(row.frames[frame], target, 1e-6) << frame;
                }
            }
        }
        EXPECT_TRUE(robot.Faults().empty()) << robot.Faults().front();
    }
}

// On the completing call at count 12, a joint commanded every call stays commanded. Each of the
// six leg pitch joints is instead uncommanded and appears exactly once among the stop items.
TEST_F(Gaits, CompletingCallKeepsTheEveryCallJointsAndStopsThePitchJoints)
{
    QuietHead();
    RobotDouble robot;
    robot.SetPosture(kStandPosture);
    const auto gait = [] { return ACT.Walk(0, false); };
    for (int n = 0; n < kCallsPerStep - 1; ++n)
        robot.Step(gait);
    // Moving the shoulder far off makes sure its command falls outside any tolerance, so it shows
    // in the log.
    robot.SetAngle(JID_LARM_1, -90);
    EXPECT_TRUE(robot.Step(gait));
    const RobotDouble::Cycle& last = robot.Last();
    EXPECT_EQ(12, last.lCount);
    EXPECT_TRUE(last.abCtrled[JID_LARM_1]);
    const std::vector<int> pitch = {JID_LLEG_3, JID_RLEG_3, JID_LLEG_4, JID_RLEG_4, JID_LLEG_5, JID_RLEG_5};
    for (int iID : pitch) {
        EXPECT_FALSE(last.abCtrled[iID]) << iID;
        EXPECT_EQ(1, std::count(last.stops.begin(), last.stops.end(), iID)) << iID;
    }
}

// One Walk call per row. Type 0 drives both foot rolls toward 0 at gain 0.05, and type 1 or -1
// drives them toward +2.3 or -2.3 at gain 0.04. A sensed 0.5 under type 0 is within tolerance, so
// nothing is commanded.
TEST_F(Gaits, ForwardStepFootRollsFollowTheWalkType)
{
    struct Row {
        int type;
        double sensed;
        double target;  // not a number: not commanded
        double gain;
    };
    const Row rows[] = {
        {0, 2.0, 0, 0.05},
        {1, 2.0, 0, 0.05},  // within tolerance of 2.3: the command toward 0 stands
        {1, 0, 2.3, 0.04},
        {-1, 0, -2.3, 0.04},
        {-1, 2.0, -2.3, 0.04},
        {0, 0.5, kNaN, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.type) + " at " + std::to_string(row.sensed));
        wm.m_HJ[JID_LLEG_6].fAngle = row.sensed;
        wm.m_HJ[JID_RLEG_6].fAngle = row.sensed;
        ACT.ClearControl();
        ACT.Walk(row.type, false);
        for (int iID : {JID_LLEG_6, JID_RLEG_6}) {
            EXPECT_EQ(!std::isnan(row.target), ACT.HJControl[iID].bCtrled);
            if (!std::isnan(row.target)) {
                EXPECT_NEAR(row.target, TargetOf(iID, row.gain), 1e-9);
            }
        }
        // Resets the level and the clock so the next row's call again runs at count 0.
        ACT.ClearAll();
    }
}

// The ball lies at 45 degrees. A bearing more than 10 degrees left of the body, as at 30 or 34.9,
// steers toward 2.8, and one 15 degrees right, at 60, steers toward -2.3. At exactly 10 either
// way, as at 35 or 55, no steering happens, and the command toward 0 from sensed 0 is within
// tolerance.
TEST_F(Gaits, DribbleStepSteersTheFootRollsTowardTheBall)
{
    wm.m_vSelfPos = Vector(0, 0, 0);
    wm.m_vBallPos = Vector(1, 1, 0);  // bearing 45 degrees
    struct Row {
        double bodyAngle;
        double target;  // not a number: only the forward step's command toward 0
    };
    const Row rows[] = {{30, 2.8}, {34.9, 2.8}, {35, kNaN}, {55, kNaN}, {60, -2.3}, {-170, 2.8}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bodyAngle);
        wm.m_dBodyAng = row.bodyAngle;
        wm.m_HJ[JID_LLEG_6].fAngle = 0;
        wm.m_HJ[JID_RLEG_6].fAngle = 0;
        ACT.ClearControl();
        ACT.WalkForDaiQiu(false);
        for (int iID : {JID_LLEG_6, JID_RLEG_6}) {
            EXPECT_EQ(!std::isnan(row.target), ACT.HJControl[iID].bCtrled);
            if (!std::isnan(row.target)) {
                EXPECT_NEAR(row.target, TargetOf(iID, 0.05), 1e-9);
            }
        }
        // Each dribble call runs the clock, so it is stopped before the next row.
        timer.ClearTimer();
    }
}

// A call with the clear flag commands no joint and leaves the running clock at 5. Only
// WalkBackSmall returns false.
TEST_F(Gaits, ClearCallsResetOnlyTheLevel)
{
    struct Row {
        const char* name;
        std::function<bool()> clear;
        bool result;
    };
    const Row rows[] = {
        {"Walk", [] { return ACT.Walk(1, true); }, true},
        {"StopWalk", [] { return ACT.StopWalk(true); }, true},
        {"WalkBack", [] { return ACT.WalkBack(true); }, true},
        {"StopWalkBack", [] { return ACT.StopWalkBack(true); }, true},
        {"WalkSmall", [] { return ACT.WalkSmall(true); }, true},
        {"WalkBackSmall", [] { return ACT.WalkBackSmall(true); }, false},
        {"WalkForDaiQiu", [] { return ACT.WalkForDaiQiu(true); }, true},
        {"WalkBackEx", [] { return ACT.WalkBackEx(2, true); }, true},
    };
    // With every joint sensed at 50, any command would fall outside tolerance and show as bCtrled.
    for (int i = 0; i < HJ_NUM; ++i)
        wm.m_HJ[i].fAngle = 50;
    timer.SetTimer(5);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ACT.ClearControl();
        EXPECT_EQ(row.result, row.clear());
        for (const HJCtrl& ctrl : ACT.HJControl)
            EXPECT_FALSE(ctrl.bCtrled) << ctrl.sName;
        EXPECT_TRUE(timer.IsTimerRun());
        EXPECT_EQ(5, timer.GetTime());
    }
}

// Two early-ended steps still raise the level. The first full step ran at 0.95 * 0.1, the step cut
// short at count 13 raises it to 0.15, and the step ended at once by the clock at 40 raises it to
// 0.2. So the step traced here has gain 0.95 * 0.2 = 0.19.
TEST_F(Gaits, ClockJumpsEndTheStepWithItsLevelUpdate)
{
    QuietHead();
    RobotDouble robot;
    robot.SetPosture(kStandPosture);
    const auto gait = [] { return ACT.WalkBack(false); };
    // Counts 0 to 11, then a lost perception: the clock jumps to 13.
    for (int n = 0; n < 12; ++n)
        EXPECT_FALSE(robot.Step(gait));
    timer.Update(1);
    EXPECT_TRUE(robot.Step(gait));
    EXPECT_EQ(13, robot.Last().lCount);
    // A clock left running far past the end by an abandoned motion ends the next step at once.
    timer.SetTimer(40);
    EXPECT_TRUE(robot.Step(gait));
    const size_t first = robot.Log().size();
    RunStep(robot, gait);
    double target = 0;
    double gain = 0;
    ASSERT_TRUE(robot.Recover(first, JID_LLEG_4, target, gain));
    EXPECT_NEAR(0.95 * 0.2, gain, 1e-9);
}

// The robot double and the backward level carry over from row to row. The type 1 row therefore
// sees the level of 0.15 left by the type 0 step before it.
TEST_F(Gaits, BackwardStepVariantsKeepTwelveCounts)
{
    struct Row {
        int type;
        int calls;        // call on which the step returns true
        double footRoll;  // not a number: foot rolls not commanded
        double gain;
    };
    const Row rows[] = {
        {0, 13, kNaN, 0},
        {1, 13, 2.6, 0.5 * 0.15},  // the level rose to 0.15 with the step before
        {-1, 13, -2.2, 0.5 * 0.15},
        {2, 13, kNaN, 0},
        {7, 1, kNaN, 0},  // no step of that type: done at once
    };
    QuietHead();
    RobotDouble robot;
    robot.SetPosture(kStandPosture);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        const size_t first = robot.Log().size();
        // RunToEnd gives the call on which the gait first returns true, looking at no more than 20
        // calls.
        EXPECT_EQ(row.calls, robot.RunToEnd([&] { return ACT.WalkBackEx(row.type, false); }, 20));
        EXPECT_FALSE(timer.IsTimerRun());
        const RobotDouble::Cycle& start = robot.Log()[first];
        EXPECT_EQ(!std::isnan(row.footRoll), start.abCtrled[JID_LLEG_6]);
        EXPECT_EQ(!std::isnan(row.footRoll), start.abCtrled[JID_RLEG_6]);
        if (!std::isnan(row.footRoll)) {
            // The command is rebuilt from the angle sensed before the call, as (roll target -
            // sensed) * gain * 0.85.
            EXPECT_NEAR(start.adCmd[JID_LLEG_6],
                        (row.footRoll - start.adBefore[JID_LLEG_6]) * row.gain * 0.85, 1e-9);
        }
        // No variant commands the left hip pitch on the step's first call.
        EXPECT_FALSE(start.abCtrled[JID_LLEG_3]);
    }
}
