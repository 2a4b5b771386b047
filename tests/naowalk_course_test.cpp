// The walk engine on the robot double, cycle by cycle: a long walk with
// turns, the timing of each kind of step, stopping and the start posture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include "agent_state.h"
#include "naowalk.h"
#include "walk_double.h"
#include "worldmodel.h"

extern WorldModel wm;

namespace {

const double kRadToDeg = 180.0 / 3.141592653589793;
// A turning step of 4 degrees takes about 4 * sqrt(2) on the tilted hip
// yaw-pitch joint; on the side where that is toe-in it lies past the hinge's
// stop at 1 degree (the simulator holds the joint there).
const double kTurnHipYaw = 4.0 * 1.4142;
const double kTurnToeIn = kTurnHipYaw + 0.5;

class WalkCourse : public AgentTest {
protected:
    void SetUp() override
    {
        QuietHead();
        walk.robot.SetPosture(kStandPosture);
    }

    // The target a leg command of the given gain drives toward, degrees.
    double LegTarget(size_t call, int id) const
    {
        const RobotDouble::Cycle& c = walk.CycleOf(call);
        return c.adBefore[id] + c.adCmd[id] * walk.Calls()[call].fSlowGain * kRadToDeg;
    }

    WalkDouble walk;
};

}  // namespace

TEST_F(WalkCourse, WalksHundredsOfCyclesThroughItsPhasesWithinTheJointRanges)
{
    struct Segment {
        int iType;
        int iCalls;
    };
    const Segment segments[] = {{0, 140}, {1, 80}, {0, 20}, {-1, 80}};
    walk.robot.SetPosture(kLyingPosture);  // straight legs, arms down
    std::vector<int> turnOf;
    for (const Segment& s : segments)
        for (int n = 0; n < s.iCalls; ++n) {
            walk.Walk(s.iType);
            turnOf.push_back(s.iType);
        }
    ASSERT_GT(walk.Until([] { return naowalk.ExecuteStop(); }, 20), 0);
    // Stopping keeps the last turn angle for the last step's first cycle.
    turnOf.resize(walk.Calls().size(), segments[3].iType);

    EXPECT_EQ("PFNLSP", Collapse(walk.Phases()));
    // Start posture, start step, four calls per normal step, the rest of the
    // step under way, the last step, STOP, done.
    const std::string kinds = walk.Kinds();
    EXPECT_TRUE(std::regex_match(kinds, std::regex("W+TWWWA(TWWW)*T?W*WWWWWAAT"))) << kinds;
    EXPECT_TRUE(walk.robot.Faults().empty()) << walk.robot.Faults().front();

    double yawSpan[2] = {0, 0};  // largest |hip yaw target| going straight, turning
    for (size_t i = 0; i < walk.Calls().size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        const RobotDouble::Cycle& c = walk.CycleOf(i);
        const WalkDouble::Call& call = walk.Calls()[i];
        EXPECT_FALSE(call.bIKFail);
        // The sensed hip yaw follows a turn's targets a few cycles late.
        bool turnedLately = false;
        for (size_t k = (i < 4 ? 0 : i - 4); k <= i; ++k)
            turnedLately = turnedLately || turnOf[k] != 0;
        for (int id = 0; id < HJ_NUM; ++id) {
            ASSERT_TRUE(std::isfinite(c.adCmd[id])) << id;
            const bool hipYaw = id == JID_LLEG_1 || id == JID_RLEG_1;
            EXPECT_LE(kJointRange[id].dMin, c.adBefore[id]) << id;
            EXPECT_GE(hipYaw && turnedLately ? kTurnToeIn : kJointRange[id].dMax, c.adBefore[id]) << id;
        }
        if (call.iPhase == NORMAL_STEP && c.abCtrled[JID_LLEG_1])
            for (int id : {JID_LLEG_1, JID_RLEG_1})
                yawSpan[turnOf[i] != 0] = std::max(yawSpan[turnOf[i] != 0], std::fabs(call.adSolved[id]));
    }
    EXPECT_LT(yawSpan[0], 0.01);
    EXPECT_NEAR(kTurnHipYaw, yawSpan[1], 0.5);

    // The shoulders swing against each other, the other way round in the next step.
    int lastSign = 0;
    int swings = 0;
    for (size_t i = 0; i < walk.Calls().size(); ++i) {
        const RobotDouble::Cycle& c = walk.CycleOf(i);
        if (walk.Calls()[i].iPhase != NORMAL_STEP || walk.Calls()[i].iPhaseCycle != 7 || !c.abCtrled[JID_LARM_1])
            continue;
        const double lead = c.adCmd[JID_LARM_1] - c.adCmd[JID_RARM_1];
        const int sign = lead > 0 ? 1 : -1;
        EXPECT_GT(std::fabs(lead), 1.0);
        EXPECT_NE(lastSign, sign) << "call " << i;
        lastSign = sign;
        ++swings;
    }
    EXPECT_GT(swings, 60);
    // Elbows and shoulder yaws have settled in the walking posture.
    const double posture[] = {5, -5, -90, 90, -60, 60};
    for (int id = JID_LARM_2; id <= JID_RARM_4; ++id)
        EXPECT_NEAR(posture[id - JID_LARM_2], walk.robot.Angle(id), 0.5) << id;
}

TEST_F(WalkCourse, StepsTakeTheirCyclesAndTheHoldingFootAlternates)
{
    for (int n = 0; n < 17; ++n)
        walk.Walk(0);
    EXPECT_EQ("TWWWATWWWTWWWTWWW", walk.Kinds());
    EXPECT_EQ("FFFFFNNNNNNNNNNNN", walk.Phases());

    // Holding foot of each step: the start step holds on the right.
    const char* holding[] = {"right", "left", "right", "left"};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(std::string("step ") + std::to_string(step) + ", holding " + holding[step]);
        const size_t first = step == 0 ? 1 : 2 + 4 * step;  // first call with leg commands
        for (size_t i = first; i < first + 3; ++i) {
            const WalkDouble::Call& call = walk.Calls()[i];
            EXPECT_EQ(step == 0 ? static_cast<int>(i) : static_cast<int>(i - first + 5), call.iPhaseCycle);
            // Leg speed: solved minus sensed angle, radians, over the walking gain 0.05.
            for (int id = JID_LLEG_1; id <= JID_RLEG_6; ++id)
                EXPECT_NEAR(call.adSolved[id], LegTarget(i, id), 1e-9) << id;
        }
        // Mid-step the moving foot is lifted: its knee bends more.
        const WalkDouble::Call& mid = walk.Calls()[first + 1];
        const bool leftHolds = step % 2 == 1;
        EXPECT_EQ(leftHolds, mid.adSolved[JID_RLEG_4] < mid.adSolved[JID_LLEG_4] - 5);
        EXPECT_EQ(!leftHolds, mid.adSolved[JID_LLEG_4] < mid.adSolved[JID_RLEG_4] - 5);
    }
}

TEST_F(WalkCourse, ShouldersSwingOverEachNormalStep)
{
    for (int n = 0; n < 6; ++n)
        walk.Walk(0);  // up to the start of the first normal step
    ASSERT_EQ("TWWWAT", walk.Kinds());
    const double swing[] = {-4.29, 12.86, 30};  // left foot holding; the other way round next step
    for (int step = 0; step < 2; ++step) {
        const double sigma = step == 0 ? 1 : -1;
        for (double s : swing) {
            // Sensed shoulders 15 degrees off the middle, so no error reaches the limit.
            walk.robot.SetAngle(JID_LARM_1, -90 + 15 * sigma);
            walk.robot.SetAngle(JID_RARM_1, -90 - 15 * sigma);
            walk.Walk(0);
            const RobotDouble::Cycle& c = walk.robot.Last();
            EXPECT_NEAR(sigma * s, c.adCmd[JID_LARM_1] / 10 * kRadToDeg + 15 * sigma, 0.01);
            EXPECT_NEAR(-sigma * s, c.adCmd[JID_RARM_1] / 10 * kRadToDeg - 15 * sigma, 0.01);
        }
        walk.Walk(0);
    }
    EXPECT_EQ("TWWWATWWWTWWWT", walk.Kinds());
}

TEST_F(WalkCourse, StopFinishesTheStepTakesTheLastStepAndStartsOverOnce)
{
    for (int n = 0; n < 10; ++n)
        walk.Walk(0);
    ASSERT_EQ("TWWWATWWWT", walk.Kinds());

    testing::internal::CaptureStdout();
    for (int n = 0; n < 11; ++n)
        walk.Stop();
    const std::string out = testing::internal::GetCapturedStdout();
    // The step under way at the walking gain (at the stopping gain its
    // swinging foot lands short), the last step, STOP, done.
    EXPECT_EQ("WWWWWWWWAAT", walk.Kinds(10));
    EXPECT_EQ("NNNLLLLLLSP", walk.Phases(10));
    const float gains[] = {0.05f, 0.05f, 0.05f, 0.2f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.2f};
    for (size_t k = 0; k < 10; ++k)
        EXPECT_FLOAT_EQ(gains[k], walk.Calls()[10 + k].fSlowGain) << k;
    // Only the end step's own four cycles ask for the end-step poses.
    std::string rotates;
    for (int k = 0; k < 4; ++k)
        rotates += "rotate\n";
    EXPECT_EQ(rotates, out);
    for (size_t i = 14; i < 18; ++i)
        for (int id = JID_LLEG_1; id <= JID_RLEG_6; ++id)
            EXPECT_NEAR(walk.Calls()[i].adSolved[id], LegTarget(i, id), 1e-9) << id;

    // Stopping again: into the start posture, STOP, done, true.
    ASSERT_GT(walk.Until([] { return naowalk.ExecuteStop(); }, 60), 3);
    EXPECT_TRUE(std::regex_match(walk.Kinds(21), std::regex("W+AAT"))) << walk.Kinds(21);
    EXPECT_TRUE(std::regex_match(walk.Phases(21), std::regex("P+SSP"))) << walk.Phases(21);
    // Walking starts over from the start posture without a reload.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(walk.Walk(0));
    EXPECT_EQ(std::string::npos, testing::internal::GetCapturedStdout().find("小步带球"));
    EXPECT_EQ(FIRST_STEP, naowalk.mPhase);
}

TEST_F(WalkCourse, PrepareReachesTheStartPostureThenHandsOverToAFreshWalk)
{
    walk.robot.SetPosture(kLyingPosture);
    testing::internal::CaptureStdout();
    const int calls = walk.Until([] { return naowalk.ExecutePrepare(); }, 200);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_GT(calls, 1);

    const std::string kinds = walk.Kinds();
    EXPECT_EQ(std::string(calls - 1, 'W') + "A", kinds);
    for (size_t i = 0; i + 1 < walk.Calls().size(); ++i)
        for (int id = JID_LLEG_1; id <= JID_RLEG_6; ++id)
            EXPECT_NEAR(walk.Calls()[i].adSolved[id], LegTarget(i, id), 1e-9) << id;
    for (int id : {JID_LLEG_4, JID_RLEG_4})
        EXPECT_NEAR(-82.18, walk.robot.Angle(id), 1.5);

    // One load, then the solved start posture: twelve angles with their separators.
    const std::string num = "(-?[0-9.e-]+)";
    std::string line = "小步带球\n" + num;
    for (const char* sep : {"\\?\\?", "````", "```", "```", "```````", "```````", "```", "`````", "```",
                            "`````", "`````"})
        line += std::string(sep) + num;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out, m, std::regex(line))) << out;
    EXPECT_NEAR(41.75, std::stod(m[3]) * kRadToDeg, 0.1);   // left hip pitch
    EXPECT_NEAR(-82.18, std::stod(m[10]) * kRadToDeg, 0.1);  // right knee

    EXPECT_EQ(FIRST_STEP, naowalk.mPhase);
    EXPECT_FALSE(naowalk.mIsInit);
    // The next walk reloads and starts again from the start posture.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(walk.Walk(0));
    EXPECT_EQ(0u, testing::internal::GetCapturedStdout().find("小步带球\n"));
    EXPECT_EQ(FIRST_STEP, naowalk.mPhase);
    EXPECT_EQ(0, naowalk.mTotalStep);
}

TEST_F(WalkCourse, ExecuteWalksAHundredStepsThenStops)
{
    testing::internal::CaptureStdout();
    for (int n = 0; n < 430; ++n)
        walk.Run([] {
            naowalk.Execute();
            return false;
        });
    testing::internal::GetCapturedStdout();
    const std::string phases = walk.Phases();
    EXPECT_EQ("FNLS", Collapse(phases));
    EXPECT_EQ(100 * 4, std::count(phases.begin(), phases.end(), 'N'));
    EXPECT_EQ(101, naowalk.mTotalStep);
    EXPECT_TRUE(naowalk.mIsDone);
    EXPECT_TRUE(walk.robot.Faults().empty()) << walk.robot.Faults().front();
}
