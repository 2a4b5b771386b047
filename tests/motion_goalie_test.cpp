// The goalkeeper's dive and the fixed postures on the robot double.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "acthandle.h"
#include "agent_state.h"
#include "robot_double.h"
#include "timer.h"
#include "worldmodel.h"

// The agent's world model, action handler and clock are globals shared by every motion called
// here. Each test sets `wm` fields before the calls, and the motions read and change them.
extern WorldModel wm;
extern ActHandle ACT;
extern Timer timer;

namespace {

// Lying still after the dive: arms up (shoulder pitch 90), everything else 0.
const double kDiveLying[HJ_NUM] = {0, -15, 90, 90, 0, 0, 0, 0, 0, 0, 0,
                                   0, 0,   0,  0,  0, 0, 0, 0, 0, 0, 0};
// Shoulder pitch -90, every other arm and leg joint 0.
const double kStraightBody[HJ_NUM] = {0, -15, -90, -90, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0,   0,   0,   0, 0, 0, 0, 0, 0, 0};

// True if any joint in the inclusive id range from iFirst to iLast was commanded in this cycle. A
// range with iFirst past iLast is empty and gives false.
bool Commanded(const RobotDouble::Cycle& cycle, int iFirst, int iLast)
{
    for (int i = iFirst; i <= iLast; ++i)
        if (cycle.abCtrled[i])
            return true;
    return false;
}

// Only the arm and leg joints are compared, so entries ahead of JID_LARM_1 in the posture are
// ignored. Each failure is tagged with the joint's name.
void ExpectPosture(const RobotDouble& robot, const double (&posture)[HJ_NUM], double tolerance)
{
    for (int i = JID_LARM_1; i <= JID_RLEG_6; ++i)
        EXPECT_NEAR(posture[i], robot.Angle(i), tolerance) << RobotDouble::NameOf(i);
}

}  // namespace

using Dive = AgentTest;

TEST_F(Dive, ThrowsTheRobotByItsSideThenLiesStillWithTheFallCheckOff)
{
    struct Row {
        int type;
        int delay;
        // Number of calls ExpectMotion makes, the last being the completing one. From the rows,
        // delay 10 gives 1101 calls and lieLast 89, while delay 0 (counted as 5) gives 601 and 84.
        int calls;
        // Last count that may still command joints. From lieLast + 1 up to the completing count
        // the robot lies still.
        long lieLast;
        std::vector<RobotDouble::Frame> frames;
        bool bendsLegs;  // leg pitch commanded in the dive window
    };
    const Row rows[] = {
        {1, 10, 1101, 89,
         {{1, JID_LARM_1, -125, 0.1},
          {1, JID_LLEG_3, 30, 0.15},
          {1, JID_RLEG_4, -70, 0.15},
          {11, JID_LARM_1, 90, 0.1},
          {11, JID_LARM_4, 0, 0.1},
          {11, JID_LLEG_3, 50, 0.35},
          {11, JID_RLEG_3, 15, 0.35},
          {11, JID_LLEG_4, -100, 0.35},
          {11, JID_RLEG_5, 60, 0.35},
          {11, JID_RLEG_6, 30, 0.35},
          {41, JID_LLEG_3, 0, 0.15},
          {41, JID_RARM_4, 0, 0.1}},
         true},
        {2, 10, 1101, 89,
         {{11, JID_LLEG_3, 15, 0.35},
          {11, JID_RLEG_3, 50, 0.35},
          {11, JID_RLEG_4, -100, 0.35},
          {11, JID_LLEG_6, -30, 0.15},
          {41, JID_LLEG_6, 0, 0.15}},
         true},
        {0, 10, 1101, 89, {{11, JID_LARM_1, 90, 0.1}, {41, JID_LLEG_3, 0, 0.15}}, false},
        {1, 0, 601, 84, {{11, JID_LLEG_3, 50, 0.35}}, true},  // no delay given counts as 5
    };
    QuietHead();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.type) + ", " + std::to_string(row.delay));
        // The dive lambda expects CatchBall's result to equal MustFallDown on every call. The
        // previous row ended with it true, so it must start false again here.
        wm.MustFallDown = false;
        const auto dive = [&] {
            const bool done = ACT.CatchBall(row.type, row.delay);
            EXPECT_EQ(done, wm.MustFallDown);
            return done;
        };
        const RobotDouble robot = ExpectMotion(kStandPosture, CheckingFallCheck(dive, true), row.calls, row.frames);
        // Counts start at 0, so the completing call has count calls - 1, for example 1100 when
        // calls is 1101.
        const long end = row.calls - 1;
        for (const RobotDouble::Cycle& cycle : robot.Log()) {
            const long n = cycle.lCount;
            // No joint is commanded at counts 0, 10 and 40, nor during the lying stretch. With
            // delay 10 that stretch is counts 90 to 1100.
            const bool idle = n == 0 || n == 10 || n == 40 || (n > row.lieLast && n <= end);
            if (idle) {
                EXPECT_FALSE(Commanded(cycle, JID_HEAD_1, JID_RLEG_6)) << n;
            }
            // At count 11, leg pitch joints are commanded exactly when the row bends its legs. For
            // type 0 they also stay uncommanded through count 39.
            if (n == 11 || (!row.bendsLegs && n > 11 && n <= 39)) {
                EXPECT_EQ(row.bendsLegs, Commanded(cycle, JID_LLEG_3, JID_RLEG_5)) << n;
            }
            // From two counts after lieLast onward, no message may be sent. The count right after
            // lieLast is not checked.
            if (n > row.lieLast + 1 && n <= end) {
                EXPECT_EQ("", cycle.sMsg) << n;
            }
        }
        // Whatever the type, the dive ends lying with the arms raised, within 1 degree.
        ExpectPosture(robot, kDiveLying, 1);
    }
}

using Postures = AgentTest;

TEST_F(Postures, RunTheirWindowAndEnd)
{
    struct Row {
        const char* name;
        std::function<bool()> motion;
        int calls;
        // In every row this is calls - 2, for example 29 of 31 for Zero.
        long last;  // last count that commands
        std::vector<RobotDouble::Frame> frames;
        // A null pointer skips the final posture check.
        const double (*reached)[HJ_NUM];  // posture reached within the tolerance, if any
        double tolerance;
    };
    const Row rows[] = {
        {"Zero", [] { return ACT.Zero(); }, 31, 29,
         {{1, JID_HEAD_2, 0, 0.01}, {1, JID_LARM_1, 0, 0.5}, {1, JID_RARM_1, 0, 0.1}, {1, JID_LLEG_3, 0, 0.1}},
         nullptr, 0},
        {"Squat", [] { return ACT.Squat(); }, 31, 29,
         {{1, JID_LARM_1, -120, 0.1}, {1, JID_LARM_4, -45, 0.1}, {1, JID_LLEG_3, 35.77, 0.1},
          {1, JID_RLEG_5, 50.53, 0.1}},
         nullptr, 0},
        {"ResetBody", [] { return ACT.ResetBody(); }, 81, 79, {{1, JID_LLEG_3, 0, 0.2}, {1, JID_LARM_3, 0, 0.2}},
         &kStraightBody, 0.1},
        {"ResetBody2", [] { return ACT.ResetBody2(); }, 41, 39, {{1, JID_LLEG_4, 0, 0.4}}, &kStraightBody, 1},
    };
    QuietHead();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RobotDouble robot = ExpectMotion(kStandPosture, row.motion, row.calls, row.frames);
        const std::vector<RobotDouble::Cycle>& log = robot.Log();
        // The first call, at count 0, commands no joint.
        EXPECT_FALSE(Commanded(log[0], JID_HEAD_1, JID_RLEG_6));
        // The completing call commands nothing: whatever the last window commanded stops
        // there (the head is left out: head control may take it over).
        const RobotDouble::Cycle& lastWindow = log[row.calls - 2];
        // For Zero's 31 calls, lastWindow is log[29] with count 29 and completing is log[30].
        const RobotDouble::Cycle& completing = log[row.calls - 1];
        EXPECT_EQ(row.last, lastWindow.lCount);
        EXPECT_FALSE(Commanded(completing, JID_LARM_1, JID_RLEG_6));
        // An arm or leg joint must appear exactly once among the completing call's stops if, and
        // only if, the last window commanded it.
        for (int i = JID_LARM_1; i <= JID_RLEG_6; ++i) {
            const bool stopped =
                std::count(completing.stops.begin(), completing.stops.end(), i) == 1;
            EXPECT_EQ(lastWindow.abCtrled[i], stopped) << i;
        }
        if (row.reached != nullptr)
            ExpectPosture(robot, *row.reached, row.tolerance);
    }
}

TEST_F(Postures, ResetBody2ResetsTheFallLatchesOnEveryCall)
{
    QuietHead();
    RobotDouble robot;
    // FALL_DOWN is set again before each of the 41 steps. That way the test proves every call
    // clears it, not just the first.
    for (int n = 0; n < 41; ++n) {
        wm.m_FallState = FALL_DOWN;
        robot.Step([] { return ACT.ResetBody2(); });
        EXPECT_EQ(FALL_NONE, wm.m_FallState) << n;
    }
}

TEST_F(Postures, TestSwingLeansWithTheFallCheckOffAndEndsFallenUp)
{
    QuietHead();
    const RobotDouble robot = ExpectMotion(kStandPosture, CheckingFallCheck([] { return ACT.Test(); }, true), 31,
                                           {{0, JID_LLEG_2, 13, 0.1}, {0, JID_RLEG_6, -13, 0.1}});
    // After the swing, the fall state is left at FALL_UP.
    EXPECT_EQ(FALL_UP, wm.m_FallState);
    for (const RobotDouble::Cycle& cycle : robot.Log())
        if (cycle.lCount >= 15) {
            EXPECT_FALSE(Commanded(cycle, JID_HEAD_1, JID_RLEG_6)) << cycle.lCount;
        }
}

TEST_F(Postures, TurnToSeeFlagTurnsTheNeckTowardTheNewestBodyHeading)
{
    struct Row {
        const char* name;
        std::vector<double> headings;  // appended to the history, the last one newest
        // NaN cannot be compared with ==, so it is tested with std::isnan.
        double target;                 // not a number: the neck is left alone
    };
    const double kNone = std::nan("");
    const Row rows[] = {
        {"an empty history counts as 0", {}, kNone},
        {"the newest heading", {-60, 40}, 40},
        {"to the right", {30, -75}, -75},
        {"within 2 degrees of the neck", {50, 1.5}, kNone},
    };
    QuietHead();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (double h : row.headings)
            wm.BodyAngleQ.enQueueEx(h);
        std::vector<RobotDouble::Frame> frames;
        if (!std::isnan(row.target))
            frames.push_back({0, JID_HEAD_1, row.target, 0.2});
        // Without a target, no frame is expected and the neck must stay uncommanded throughout.
        const RobotDouble robot = ExpectMotion(kStandPosture, [] { return ACT.TurnToSeeFlag(); }, 6, frames);
        // Counts 0 to 4 turn the neck; the completing call and the cycle after it do not.
        const std::vector<RobotDouble::Cycle>& log = robot.Log();
        for (size_t n = 0; n < log.size(); ++n) {
            // The head yaw is commanded at counts 0 to 4 exactly when a target exists. The other
            // joints are never commanded.
            EXPECT_EQ(!std::isnan(row.target) && n <= 4, log[n].abCtrled[JID_HEAD_1]) << n;
            EXPECT_FALSE(Commanded(log[n], JID_HEAD_2, JID_RLEG_6)) << n;
        }
    }
}
