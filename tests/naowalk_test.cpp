// The walk engine's speed laws and its failures: arm speeds, legs that cannot
// be solved, sensed angles that are not numbers, and the walk types that load
// parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "agent_state.h"
#include "naowalk.h"
#include "trajectory.h"
#include "walk_double.h"
#include "worldmodel.h"

extern WorldModel wm;

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Step x, step y, Tc, Td, Tm, Xed, Xsd, Hnor, Hao, turn: the loaded walk, and
// two that put a foot out of the legs' reach.
const float kLoadedWalk[10] = {0.0f, 0.09f, 0.07f, 0.014f, 0.035f, 0.029f, 0.038f, 0.21f, 0.12f, 0.0f};
const float kHugeStep[10] = {0.0f, 2.0f, 0.07f, 0.014f, 0.035f, 0.029f, 0.038f, 0.21f, 0.12f, 0.0f};
const float kHipTooHigh[10] = {0.0f, 0.09f, 0.07f, 0.014f, 0.035f, 0.029f, 0.038f, 0.4f, 0.12f, 0.0f};
// No double support: knots fall together and no curve can be built.
const float kNoDoubleSupport[10] = {0.0f, 0.09f, 0.07f, 0.0f, 0.035f, 0.029f, 0.038f, 0.21f, 0.12f, 0.0f};

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1))
        ++n;
    return n;
}

// The legs' solved angles, call by call, of a fresh walk from the ready
// posture that asks on each call for the given turn.
std::vector<WalkDouble::Call> WalkAsking(const std::vector<int>& turns)
{
    naowalk.mIsInit = false;
    WalkDouble walk;
    walk.robot.SetPosture(kStandPosture);
    for (int turn : turns)
        walk.Walk(turn);
    // Start step, then normal steps beginning on calls 5, 9 and 13.
    EXPECT_EQ("TWWWATWWWTWWWTWWW", walk.Kinds());
    return walk.Calls();
}

class WalkEngine : public AgentTest {
protected:
    void SetUp() override
    {
        QuietHead();
        walk.robot.SetPosture(kStandPosture);
    }

    void Load(const float (&params)[10])
    {
        naowalk.mTrajectory->SetParams(params);
        ASSERT_TRUE(naowalk.mTrajectory->General());
    }

    WalkDouble walk;
};

}  // namespace

TEST_F(WalkEngine, ArmSpeedsFoldTheErrorAndKeepToTheirLimits)
{
    struct Row {
        int id;
        double sensed;
        double speed;  // rad/s: the error in radians times 10, the error bounded by the limit
    };
    const Row rows[] = {
        {JID_LARM_1, 0, -3.4907},    // -90 is 90 away: limit 20
        {JID_RARM_1, 170, 3.4907},   // -260 folds to +100: limit 20
        {JID_LARM_2, 3, 0.3491},     // 2 within its limit of 5
        {JID_RARM_2, 30, -0.8727},   // -35: limit 5
        {JID_LARM_3, -85, -0.8727},  // -5 is the limit itself
        {JID_RARM_3, 89, 0.1745},
        {JID_LARM_4, -60, 0},        // on target
        {JID_RARM_4, -179, -0.8727}, // 239 folds to -121
    };
    walk.Walk(0);  // into the start step; its shoulders do not swing
    for (const Row& row : rows)
        walk.robot.SetAngle(row.id, row.sensed);
    walk.Walk(0);
    ASSERT_EQ("TW", walk.Kinds());
    for (const Row& row : rows)
        EXPECT_NEAR(row.speed, walk.robot.Last().adCmd[row.id], 1e-4) << RobotDouble::NameOf(row.id);
}

TEST_F(WalkEngine, ALegThatCannotBeSolvedGetsNoCommandAndTheStepGoesOn)
{
    walk.Walk(0);
    walk.Walk(0);
    ASSERT_EQ("TW", walk.Kinds());

    Load(kHugeStep);  // the moving (left) foot flies out of reach
    walk.Walk(0);
    Load(kHipTooHigh);  // neither foot is reachable: the holding leg fails first
    walk.Walk(0);
    Load(kLoadedWalk);
    for (int n = 0; n < 3; ++n)
        walk.Walk(0);

    EXPECT_EQ("TWRAATW", walk.Kinds());
    EXPECT_EQ("FFFFFNN", walk.Phases());
    const bool failed[] = {false, false, true, true, true, true, false};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(failed[i], walk.Calls()[i].bIKFail) << i;
    // The legs left without a command are stopped.
    const std::vector<int> leftLeg = {JID_LLEG_1, JID_LLEG_2, JID_LLEG_3, JID_LLEG_4, JID_LLEG_5, JID_LLEG_6};
    const std::vector<int> rightLeg = {JID_RLEG_1, JID_RLEG_2, JID_RLEG_3, JID_RLEG_4, JID_RLEG_5, JID_RLEG_6};
    EXPECT_EQ(leftLeg, walk.CycleOf(2).stops);
    EXPECT_EQ(rightLeg, walk.CycleOf(3).stops);
    EXPECT_TRUE(walk.robot.Faults().empty()) << walk.robot.Faults().front();
}

TEST_F(WalkEngine, StepsWithoutCurvesCommandOnlyTheArms)
{
    walk.Walk(0);
    naowalk.mTrajectory->SetParams(kNoDoubleSupport);
    ASSERT_FALSE(naowalk.mTrajectory->General());
    for (int n = 0; n < 3; ++n)
        walk.Walk(0);
    Load(kLoadedWalk);
    for (int n = 0; n < 3; ++n)
        walk.Walk(0);
    EXPECT_EQ("TAAAATW", walk.Kinds());
    EXPECT_EQ("FFFFFNN", walk.Phases());
}

TEST_F(WalkEngine, SensedAnglesThatAreNoNumbersNeverReachTheJointArray)
{
    // A knee that is no number: the start posture is never reached.
    walk.robot.SetAngle(JID_LLEG_4, kNaN);
    for (int n = 0; n < 3; ++n)
        EXPECT_FALSE(walk.Walk(0));
    EXPECT_EQ("PPP", walk.Phases());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(walk.CycleOf(i).abCtrled[JID_LLEG_4]);
        EXPECT_TRUE(walk.CycleOf(i).abCtrled[JID_LLEG_3]);
        EXPECT_TRUE(walk.CycleOf(i).abCtrled[JID_RLEG_4]);
    }

    walk.robot.SetAngle(JID_LLEG_4, kStandPosture[JID_LLEG_4]);
    EXPECT_TRUE(walk.Walk(0));
    const int bad[] = {JID_LARM_3, JID_RARM_2, JID_LLEG_4, JID_RLEG_5};
    walk.robot.SetAngle(JID_LARM_3, 1e300);  // no float
    walk.robot.SetAngle(JID_RARM_2, kInf);
    walk.robot.SetAngle(JID_LLEG_4, kNaN);
    walk.robot.SetAngle(JID_RLEG_5, -kInf);
    walk.Walk(0);

    const RobotDouble::Cycle& c = walk.robot.Last();
    for (int id = JID_LARM_1; id <= JID_RLEG_6; ++id) {
        const bool isBad = std::find(std::begin(bad), std::end(bad), id) != std::end(bad);
        EXPECT_EQ(!isBad, c.abCtrled[id]) << RobotDouble::NameOf(id);
        EXPECT_TRUE(std::isfinite(c.adCmd[id])) << RobotDouble::NameOf(id);
    }
    EXPECT_EQ(std::string::npos, c.sMsg.find("nan"));
    EXPECT_EQ(std::string::npos, c.sMsg.find("inf"));
}

TEST_F(WalkEngine, WalkTypesZeroOneAndThreeLoadTheWalkOnEveryReload)
{
    struct Row {
        int type;
        bool loads;
        float tc;  // step period afterwards
    };
    const Row rows[] = {{0, true, 0.07f}, {1, true, 0.07f}, {3, true, 0.07f}, {2, false, 0.2f}, {-1, false, 0.2f}};
    for (const Row& row : rows) {
        SCOPED_TRACE("walk type " + std::to_string(row.type));
        wm.iNaoWalkType = row.type;
        NaoWalk engine;
        testing::internal::CaptureStdout();
        for (int n = 0; n < 12; ++n) {
            ++wm.m_iCycle;
            engine.ExecuteWalk(0);
        }
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(row.loads ? 1 : 0, Count(out, "小步带球\n"));
        EXPECT_FLOAT_EQ(row.tc, engine.mTrajectory->GetTc());
        if (!row.loads)
            continue;
        EXPECT_EQ(0u, out.find("小步带球\n"));
        EXPECT_EQ(2, engine.mTotalStep);

        // A cleared load flag reloads on the next call and starts over.
        engine.mIsInit = false;
        testing::internal::CaptureStdout();
        ++wm.m_iCycle;
        engine.ExecuteWalk(0);
        out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(0u, out.find("小步带球\n"));
        EXPECT_EQ(0, engine.mTotalStep);
    }
}

TEST_F(WalkEngine, ATurnAskedMidStepWaitsForTheNextStep)
{
    const std::vector<WalkDouble::Call> straight = WalkAsking(std::vector<int>(17, 0));
    const std::vector<WalkDouble::Call> left = WalkAsking(std::vector<int>(17, 1));
    const std::vector<WalkDouble::Call> right = WalkAsking(std::vector<int>(17, -1));
    // Left from the middle of the first normal step, right from the middle of the second.
    std::vector<int> turns(17, 0);
    std::fill(turns.begin() + 7, turns.end(), 1);
    std::fill(turns.begin() + 11, turns.end(), -1);
    const std::vector<WalkDouble::Call> mixed = WalkAsking(turns);

    struct Row {
        size_t first;  // the moving calls of a step
        const std::vector<WalkDouble::Call>* like;
    };
    const Row rows[] = {{6, &straight}, {10, &left}, {14, &right}};
    for (const Row& row : rows)
        for (size_t i = row.first; i < row.first + 3; ++i)
            for (int id = JID_LLEG_1; id <= JID_RLEG_6; ++id)
                EXPECT_EQ((*row.like)[i].adSolved[id], mixed[i].adSolved[id])
                    << "call " << i << " " << RobotDouble::NameOf(id);
    // The turns do show in the legs.
    EXPECT_GT(std::fabs(left[10].adSolved[JID_LLEG_1] - straight[10].adSolved[JID_LLEG_1]) +
                  std::fabs(left[10].adSolved[JID_RLEG_1] - straight[10].adSolved[JID_RLEG_1]),
              3.0);
    EXPECT_GT(std::fabs(right[14].adSolved[JID_LLEG_1] - left[14].adSolved[JID_LLEG_1]) +
                  std::fabs(right[14].adSolved[JID_RLEG_1] - left[14].adSolved[JID_RLEG_1]),
              3.0);
}
