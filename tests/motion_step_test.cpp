// Stepping in place, short steps, side steps and turns on the robot double.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "acthandle.h"
#include "agent_state.h"
#include "robot_double.h"
#include "timer.h"
#include "worldmodel.h"

// The motions under test are reached through the shared ACT object; these extern declarations only
// name globals defined in another translation unit.
extern WorldModel wm;
extern ActHandle ACT;
extern Timer timer;

namespace {

// Runs the motion the given number of times from the stand posture with an empty frame list, so
// nothing is checked along the way, and returns the per-cycle log for comparing whole runs.
std::vector<RobotDouble::Cycle> RunFromStand(const std::function<bool()>& motion, int calls)
{
    return ExpectMotion(kStandPosture, motion, calls, {}).Log();
}

}  // namespace

using Steps = AgentTest;

// Table-driven: each row gives a motion, how many calls it takes from standing, and a sample of
// frames the robot double must see during that run.
TEST_F(Steps, RunTheirFramesInOrder)
{
    struct Row {
        const char* name;
        std::function<bool()> motion;
        int calls;
        std::vector<RobotDouble::Frame> frames;
    };
    const Row rows[] = {
        {"StaticWalk", [] { return ACT.StaticWalk(); }, 13,
         {{0, JID_LARM_1, -125, 0.07}, {0, JID_LLEG_3, 45, 0.25}, {0, JID_LLEG_4, -100, 0.25},
          {0, JID_LLEG_5, 50, 0.25}, {3, JID_LLEG_5, 45, 0.25}, {6, JID_RLEG_3, 45, 0.25},
          {6, JID_RLEG_5, 50, 0.25}, {9, JID_RLEG_4, -70, 0.25}, {9, JID_RLEG_5, 45, 0.25}}},
        {"Step(2)", [] { return ACT.Step(2); }, 15,
         {{0, JID_LLEG_3, 40, 0.3}, {4, JID_RLEG_3, 33, 0.3}, {4, JID_RLEG_4, -54, 0.3},
          {4, JID_RLEG_5, 21, 0.3}, {4, JID_LLEG_4, -60, 0.3}, {8, JID_RLEG_3, 40, 0.3},
          {11, JID_LLEG_4, -54, 0.3}, {11, JID_RLEG_4, -60, 0.3}}},
        {"Step(4)", [] { return ACT.Step(4); }, 15,
         {{4, JID_RLEG_4, -72, 0.3}, {4, JID_LLEG_2, -5, 0.3}, {11, JID_RLEG_2, -5, 0.3}}},
        {"Step(6)", [] { return ACT.Step(6); }, 15,
         {{4, JID_RLEG_5, 36, 0.3}, {4, JID_LLEG_2, 5, 0.3}, {8, JID_LLEG_2, 0, 0.3}}},
        {"Step(8)", [] { return ACT.Step(8); }, 15, {{4, JID_RLEG_3, 26, 0.3}, {11, JID_LLEG_5, 38, 0.3}}},
        {"Step(5)", [] { return ACT.Step(5); }, 15, {{4, JID_RLEG_3, 30, 0.3}, {4, JID_RLEG_4, -60, 0.3}}},
        {"Move(1)", [] { return ACT.Move(1); }, 13,
         {{0, JID_LLEG_3, 40, 0.22}, {0, JID_LLEG_2, 6, 0.22}, {3, JID_RLEG_2, -6, 0.22},
          {6, JID_RLEG_4, -95, 0.22}, {9, JID_LLEG_2, -6, 0.22}}},
        {"Move(-1)", [] { return ACT.Move(-1); }, 13,
         {{0, JID_RLEG_3, 40, 0.22}, {0, JID_RLEG_2, -6, 0.22}, {3, JID_LLEG_2, 6, 0.22},
          {6, JID_LLEG_4, -95, 0.22}, {9, JID_RLEG_2, 6, 0.22}}},
        {"TurnLeft(0)", [] { return ACT.TurnLeft(0); }, 13,
         {{0, JID_LARM_1, -125, 0.37}, {0, JID_LLEG_1, -5, 0.28}, {3, JID_RLEG_1, -5, 0.28},
          {3, JID_LLEG_3, 25.77, 0.28}, {6, JID_RLEG_1, 5, 0.28}, {9, JID_LLEG_1, 5, 0.28}}},
        {"TurnLeft(1)", [] { return ACT.TurnLeft(1); }, 13,
         {{0, JID_LLEG_1, -7.5, 0.28}, {3, JID_RLEG_1, -7.5, 0.28}, {6, JID_RLEG_1, 7.5, 0.28},
          {9, JID_LLEG_1, 7.5, 0.28}}},
        {"TurnRight(0)", [] { return ACT.TurnRight(0); }, 13,
         {{0, JID_RLEG_1, -5, 0.28}, {3, JID_LLEG_1, -5, 0.28}, {3, JID_RLEG_3, 25, 0.28},
          {3, JID_RLEG_4, -60, 0.28}, {6, JID_LLEG_1, 5, 0.28}, {9, JID_LLEG_3, 25, 0.28}}},
    };
    QuietHead();
    for (const Row& row : rows) {
        // All rows share one test, so SCOPED_TRACE tags any failure inside ExpectMotion with the
        // row's name.
        SCOPED_TRACE(row.name);
        ExpectMotion(kStandPosture, row.motion, row.calls, row.frames);
    }
}

TEST_F(Steps, StepCommandsNothingAtCountSeven)
{
    QuietHead();
    const std::vector<RobotDouble::Cycle> log = RunFromStand([] { return ACT.Step(2); }, 15);
    const RobotDouble::Cycle& six = log[6];
    const RobotDouble::Cycle& seven = log[7];
    // log[7] is the eighth call; asserting its lCount is 7 makes sure the log index matches the
    // motion's own counter before the joints are checked.
    ASSERT_EQ(7, seven.lCount);
    std::vector<int> commandedAtSix;
    for (int i = 0; i < HJ_NUM; ++i) {
        EXPECT_FALSE(seven.abCtrled[i]) << i;
        // Joint ids are visited in ascending order, so commandedAtSix comes out sorted and can be
        // compared directly with the stops list.
        if (six.abCtrled[i])
            commandedAtSix.push_back(i);
    }
    // Guards against a pass where both lists are empty.
    EXPECT_FALSE(commandedAtSix.empty());
    EXPECT_EQ(commandedAtSix, seven.stops);
}

TEST_F(Steps, CompletingCallKeepsTheEveryCallJointsOnly)
{
    struct Row {
        const char* name;
        std::function<bool()> motion;
        std::vector<int> everyCall;  // joints moved away before the last call
    };
    const Row rows[] = {
        {"StaticWalk", [] { return ACT.StaticWalk(); }, {JID_LARM_1, JID_RLEG_2, JID_LLEG_6}},
        {"Move", [] { return ACT.Move(1); }, {JID_LLEG_1, JID_RLEG_1}},
        {"TurnRight", [] { return ACT.TurnRight(1); }, {JID_RARM_4, JID_LLEG_2}},
    };
    QuietHead();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RobotDouble robot;
        robot.SetPosture(kStandPosture);
        // Twelve calls bring the motion up to its last call.
        for (int n = 0; n < 12; ++n)
            robot.Step(row.motion);
        // Moves each listed joint 10 away from where the motion left it, so the last call has
        // something to correct on exactly these joints.
        for (int iID : row.everyCall)
            robot.SetAngle(iID, robot.Angle(iID) + 10);
        // The thirteenth call must report completion. It commands only the disturbed joints and
        // leaves every id from JID_LLEG_3 through JID_RLEG_5 uncommanded, while still stopping
        // some joints.
        EXPECT_TRUE(robot.Step(row.motion));
        const RobotDouble::Cycle& last = robot.Last();
        for (int iID : row.everyCall)
            EXPECT_TRUE(last.abCtrled[iID]) << iID;
        for (int iID = JID_LLEG_3; iID <= JID_RLEG_5; ++iID)
            EXPECT_FALSE(last.abCtrled[iID]) << iID;
        EXPECT_FALSE(last.stops.empty());
    }
}

// Move(1) leads with the left leg (JID_LLEG_3 in the table above), so Move(0) must match Move(-1)
// in both the commanded values and the controlled flags on every cycle.
TEST_F(Steps, SideStepOfAnyTypeButOneStartsWithTheRightLeg)
{
    QuietHead();
    const std::vector<RobotDouble::Cycle> minusOne = RunFromStand([] { return ACT.Move(-1); }, 13);
    const std::vector<RobotDouble::Cycle> zero = RunFromStand([] { return ACT.Move(0); }, 13);
    // The sizes are asserted first so the indexed loop below stays within both logs.
    ASSERT_EQ(minusOne.size(), zero.size());
    for (size_t n = 0; n < zero.size(); ++n) {
        for (int i = 0; i < HJ_NUM; ++i) {
            EXPECT_EQ(minusOne[n].abCtrled[i], zero[n].abCtrled[i]);
            EXPECT_EQ(minusOne[n].adCmd[i], zero[n].adCmd[i]);
        }
    }
}

// Only the commanded values are compared, not which joints are controlled.
TEST_F(Steps, FootFallIsStepping)
{
    QuietHead();
    const std::vector<RobotDouble::Cycle> staticWalk = RunFromStand([] { return ACT.StaticWalk(); }, 13);
    const std::vector<RobotDouble::Cycle> footFall = RunFromStand([] { return ACT.FootFall(); }, 13);
    ASSERT_EQ(staticWalk.size(), footFall.size());
    for (size_t n = 0; n < staticWalk.size(); ++n) {
        for (int i = 0; i < HJ_NUM; ++i)
            EXPECT_EQ(staticWalk[n].adCmd[i], footFall[n].adCmd[i]);
    }
}

// The leg that carries the robot sets the torso's pitch over its foot: hip,
// knee and foot pitch summed. The ready posture leans about 7.5 degrees
// forward; stepping in place must keep the torso leaning forward, or the
// robot topples backward off its heels.
TEST_F(Steps, SteppingInPlaceKeepsTheTorsoLeaningForward)
{
    struct Row {
        const char* name;
        const double* start;
    };
    double squat[HJ_NUM];
    // The squat starts as a copy of the stand posture; then hip and foot pitch on both legs are
    // lowered by 2.
    std::copy(std::begin(kStandPosture), std::end(kStandPosture), squat);
    // The squat's legs: hip 35.77, knee -82.81, foot 50.53.
    for (int id : {JID_LLEG_3, JID_RLEG_3, JID_LLEG_5, JID_RLEG_5})
        squat[id] -= 2;
    const Row rows[] = {{"ready", kStandPosture}, {"squat", squat}};
    QuietHead();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RobotDouble robot;
        for (int id = 0; id < HJ_NUM; ++id)
            robot.SetAngle(id, row.start[id]);
        // Starts at 90 and keeps the smallest lean seen over four whole StaticWalk runs. The
        // robot's angles carry over from one run to the next, so any drift adds up across runs.
        double leastLean = 90;
        for (int n = 0; n < 4; ++n) {
            // Each run, capped at 20 calls, must end in exactly 13 calls.
            ASSERT_EQ(13, robot.RunToEnd([] { return ACT.StaticWalk(); }, 20));
            for (const RobotDouble::Cycle& c : robot.Log()) {
                // The left leg steps on counts 0 to 5, the right one on 6 to 11.
                const int hip = c.lCount < 6 ? JID_RLEG_3 : JID_LLEG_3;
                leastLean = std::min(leastLean, c.adBefore[hip] + c.adBefore[hip + 2] + c.adBefore[hip + 4]);
            }
        }
        EXPECT_GT(leastLean, 1.0);
        // The streamed front() is only evaluated when the expectation fails, which is when
        // Faults() is not empty.
        EXPECT_TRUE(robot.Faults().empty()) << robot.Faults().front();
    }
}
