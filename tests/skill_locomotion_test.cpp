// The locomotion skills on the robot double: the skill protocol (false while
// running, true on the finishing call, a fresh run afterwards, clear resets),
// turning, walking to a point by the right kind of walk, stopping, ClearAll.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "acthandle.h"
#include "agent_state.h"
#include "naowalk.h"
#include "skill.h"
#include "timer.h"
#include "walk_double.h"
#include "worldmodel.h"

extern WorldModel wm;
extern Timer timer;
extern ActHandle ACT;

namespace {

// Calls of a key-frame step (counts 0 to 12), the same for the gaits.
const int kStepCalls = 13;
// Gain of the turning steps' leg commands.
const double kTurnGain = 0.28;

class Locomotion : public AgentTest {
protected:
    void SetUp() override
    {
        QuietHead();
        walk.robot.SetPosture(kStandPosture);
        Place(Vector(0, 0, 0), 0);
    }

    static void Place(Vector vPos, double dHeading)
    {
        wm.m_vSelfPos = vPos;
        wm.m_dBodyAng = dHeading;
    }

    bool Call(const std::function<bool()>& skillCall) { return walk.Run(skillCall); }

    // Calls until the skill returns true: the number of calls, or -1 after iMax.
    int Until(const std::function<bool()>& skillCall, int iMax) { return walk.Until(skillCall, iMax); }

    // The hip-yaw swing of a turning step whose first count ran at the given
    // call: 7.5 the large one, 5 the small one, 0 when no turning step began
    // there; iDirection 1 for a left turn (left hip first), -1 for a right one.
    double TurnSwingAt(size_t call, int& iDirection) const
    {
        const int joints[2] = {JID_LLEG_1, JID_RLEG_1};
        for (int k = 0; k < 2; ++k) {
            double target = 0;
            double gain = 0;
            if (walk.robot.Recover(call, joints[k], target, gain) && std::fabs(gain - kTurnGain) < 0.02) {
                iDirection = k == 0 ? 1 : -1;
                return std::fabs(target + 7.5) < 0.5 ? 7.5 : (std::fabs(target + 5) < 0.5 ? 5 : 0);
            }
        }
        iDirection = 0;
        return 0;
    }

    WalkDouble walk;
};

bool AnyJointCommanded(const RobotDouble::Cycle& c, int first, int last)
{
    for (int i = first; i <= last; ++i)
        if (c.abCtrled[i])
            return true;
    return false;
}

}  // namespace

TEST(NormalizeAng, BringsAnyAngleIntoRangeInPlace)
{
    struct Row {
        double in;
        double out;
    };
    const Row rows[] = {{190, -170}, {-190, 170}, {180, 180}, {-180, -180},
                        {540, 180},  {-541, 179}, {0, 0},     {359.5, -0.5}};
    for (const Row& row : rows) {
        double a = row.in;
        const double r = skill.NormalizeAng(a);
        EXPECT_DOUBLE_EQ(row.out, a) << row.in;
        EXPECT_DOUBLE_EQ(a, r);
    }
    // A huge angle lands in range; one that is not a number stays so, and
    // an infinite one comes back too.
    double huge = 1e300;
    EXPECT_LE(std::fabs(skill.NormalizeAng(huge)), 180);
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(skill.NormalizeAng(nan)));
    double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(std::fabs(skill.NormalizeAng(inf)) <= 180);
}

TEST_F(Locomotion, StaticWalkCountsStepsInPlaceAndStartsAfreshAfterFinishingOrClearing)
{
    auto two = [] { return skill.StaticWalk(2, false); };
    EXPECT_EQ(2 * kStepCalls, Until(two, 100));
    EXPECT_EQ(2 * kStepCalls, Until(two, 100));  // a new run
    for (int n = 0; n < kStepCalls + 3; ++n)
        EXPECT_FALSE(Call(two));
    EXPECT_TRUE(skill.StaticWalk(2, true));
    timer.ClearTimer();  // as ActHandle::ClearAll does beside it
    EXPECT_EQ(2 * kStepCalls, Until(two, 100));
}

TEST_F(Locomotion, DelayWaitsOnTheMotionClockAndStopsIt)
{
    EXPECT_EQ(4, Until([] { return skill.Delay(3); }, 10));
    EXPECT_FALSE(timer.IsTimerRun());
    EXPECT_EQ(0, timer.GetTime());
}

TEST_F(Locomotion, ClimbGetsUpSettlesReportsOneCallLaterAndOutlivesClearAll)
{
    // Standing: the get-up waits for a lying flag that never comes and gives
    // up after 150 calls, then one step in place.
    const int kGetUpGivesUp = 150;
    auto climb = [] { return skill.Climb(); };
    for (int n = 0; n < 5; ++n)
        EXPECT_FALSE(Call(climb));
    skill.ClearAll();
    EXPECT_EQ(kGetUpGivesUp + kStepCalls + 1 - 5, Until(climb, 300));
    EXPECT_EQ(kGetUpGivesUp + kStepCalls + 1, Until(climb, 300));
}

TEST_F(Locomotion, TurnToEndsAtOnceWhenFacingElseTurnsThenStepsTwiceInPlace)
{
    Place(Vector(0, 0, 0), 30);
    EXPECT_TRUE(Call([] { return skill.TurnTo(33, false); }));
    EXPECT_FALSE(AnyJointCommanded(walk.robot.Last(), JID_LLEG_1, JID_RLEG_6));

    // 179 against -179: the plain difference does not finish, the turn does
    // at once (2 degrees), the two steps in place still follow.
    Place(Vector(0, 0, 0), -179);
    const size_t first = walk.robot.Log().size();
    EXPECT_EQ(1 + 2 * kStepCalls + 1, Until([] { return skill.TurnTo(179, false); }, 100));
    ASSERT_LT(first + 1, walk.robot.Log().size());
    EXPECT_FALSE(AnyJointCommanded(walk.robot.Log()[first], JID_LLEG_1, JID_RLEG_6));
    EXPECT_TRUE(AnyJointCommanded(walk.robot.Log()[first + 1], JID_LLEG_1, JID_RLEG_6));
}

TEST_F(Locomotion, TurnToLiteTakesLargeStepsUntilNearThenSmallOnesAndStops)
{
    // The body turns by 15 degrees for a large step and 4 for a small one,
    // when the step ends.
    Place(Vector(0, 0, 0), 0);
    std::vector<double> swings;
    size_t stepStart = walk.robot.Log().size();
    bool done = false;
    for (int n = 0; n < 200 && !done; ++n) {
        done = Call([] { return skill.TurnToLite(50, false); });
        if (!timer.IsTimerRun()) {  // a turning step ended
            int dir = 0;
            const double swing = TurnSwingAt(stepStart, dir);
            ASSERT_EQ(1, dir);
            swings.push_back(swing);
            wm.m_dBodyAng += swing == 7.5 ? 15 : 4;
            stepStart = walk.robot.Log().size();
        }
    }
    ASSERT_TRUE(done);
    // Errors at the steps: 50, 35, 20 (large), 5 (small, below 10: one more),
    // 1 (small, then done).
    EXPECT_EQ((std::vector<double>{7.5, 7.5, 7.5, 5, 5}), swings);
    EXPECT_EQ(5u * kStepCalls, walk.robot.Log().size());
}

TEST_F(Locomotion, WalkToChoosesTheWalkByDistanceAndBearing)
{
    struct Row {
        const char* what;
        Vector target;
        bool doneAtOnce;
        int walkType;
    };
    const Row rows[] = {
        {"0.1 m ahead: there", Vector(0.1, 0, 0), true, 0},
        {"0.2 m ahead: small steps", Vector(0.2, 0, 0), false, 1},
        {"0.35 m behind: backwards", Vector(-0.35, 0, 0), false, -2},
        {"0.35 m at 140 degrees: forward", Vector(0.35 * std::cos(140 * PAI / 180), 0.35 * std::sin(140 * PAI / 180), 0),
         false, 2},
        {"2 m ahead: forward", Vector(2, 0, 0), false, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        skill.ClearAll();
        ACT.ClearAll();
        const Vector target = row.target;
        EXPECT_EQ(row.doneAtOnce, Call([target] { return skill.WalkTo(target, false); }));
        EXPECT_EQ(row.walkType, skill.m_iWalkType);
        skill.WalkTo(target, true);
    }
}

TEST_F(Locomotion, WalkToSwitchesToSmallStepsNearTheTargetAndFinishesClose)
{
    const Vector target(2, 0, 0);
    auto walkTo = [target] { return skill.WalkTo(target, false); };
    for (int n = 0; n < 30; ++n)
        ASSERT_FALSE(Call(walkTo));
    EXPECT_EQ(2, skill.m_iWalkType);
    EXPECT_EQ(3, wm.iNaoWalkType);

    ASSERT_EQ(NORMAL_STEP, naowalk.mPhase);

    // Small steps from 0.25 m on, once the walk engine has finished its
    // stride and its last step; no key-frame step runs before.
    Place(Vector(1.75, 0, 0), 0);
    const size_t from = walk.Calls().size();
    int calls = 0;
    while (skill.m_iWalkType == 2 && calls < 20) {
        EXPECT_FALSE(Call(walkTo));
        EXPECT_TRUE(skill.m_iWalkType != 2 || !timer.IsTimerRun());
        ++calls;
    }
    EXPECT_EQ(1, skill.m_iWalkType);
    EXPECT_GT(calls, 5);
    const std::string phases = Collapse(walk.Phases(from));
    EXPECT_TRUE(phases == "LSP" || phases == "NLSP") << walk.Phases(from);
    EXPECT_TRUE(timer.IsTimerRun());  // the first small step is under way

    Place(Vector(1.9, 0, 0), 0);
    EXPECT_TRUE(Call(walkTo));
    EXPECT_EQ(0, skill.m_iWalkType);  // the small steps were cleared
}

TEST_F(Locomotion, WalkToSlowGivesUpWhenTheTargetGetsAwayAndWalkToChoosesAgain)
{
    Vector target(0.25, 0, 0);
    std::vector<int> results;
    auto slow = [&target, &results] {
        results.push_back(skill.WalkToSlow(target, false));
        return results.back() != 0;
    };
    for (int n = 0; n < 3; ++n)
        Call(slow);
    target = Vector(1.2, 0, 0);  // the step under way still completes
    EXPECT_EQ(kStepCalls, Until(slow, 50) + 3);
    EXPECT_EQ(-1, results.back());
    EXPECT_EQ(0, skill.m_iWalkType);

    // Through WalkTo: small steps, the target moves away, forward walk next.
    target = Vector(0.25, 0, 0);
    auto walkTo = [&target] { return skill.WalkTo(target, false); };
    Call(walkTo);
    EXPECT_EQ(1, skill.m_iWalkType);
    target = Vector(1.2, 0, 0);
    for (int n = 1; n < kStepCalls; ++n)
        EXPECT_FALSE(Call(walkTo));
    Call(walkTo);
    EXPECT_EQ(2, skill.m_iWalkType);
}

TEST_F(Locomotion, WalkToSlowCountsTheLastStepsThenSettles)
{
    const Vector target(0.5, 0, 0);
    std::vector<int> results;
    auto slow = [&target, &results] {
        results.push_back(skill.WalkToSlow(target, false));
        return results.back() != 0;
    };
    for (int n = 0; n < kStepCalls; ++n)
        ASSERT_FALSE(Call(slow));
    EXPECT_EQ(1, skill.m_iWalkType);
    // At the step boundary 0.08 m are left: int(0.08 / 0.05 + 0.3) = 1 more
    // step, then one step in place that begins in the call the step ends.
    Place(Vector(0.42, 0, 0), 0);
    EXPECT_EQ(kStepCalls + 12, Until(slow, 100));
    EXPECT_EQ(1, results.back());
    EXPECT_EQ(0, skill.m_iWalkType);
}

TEST_F(Locomotion, WalkToBackStepsBackEndsWithCountedStepsThenStopsAndSettles)
{
    // 0.35 m straight behind: one step, the end phase fixes two more (d < 0.4),
    // then the stop of three slowing steps and one step in place that begins
    // in the call the stop ends, and one more call to report.
    Place(Vector(0, 0, 0), 0);
    const Vector target(-0.35, 0, 0);
    const int expected = kStepCalls + 2 * kStepCalls + 3 * kStepCalls + 12;
    EXPECT_EQ(expected, Until([target] { return skill.WalkToBack(target, false); }, 200));
    // Then a new run, which finishes at once at the target.
    Place(target, 0);
    EXPECT_TRUE(Call([target] { return skill.WalkToBack(target, false); }));
}

TEST_F(Locomotion, WalkToForwardPicksTheWalkVariantInItsFirstTenCallsOnly)
{
    // Begun 0.05 m away: variant 1, done at the first turn check.
    EXPECT_TRUE(Call([] { return skill.WalkToForward(Vector(0.05, 0, 0), false); }));
    EXPECT_EQ(1, wm.iNaoWalkType);

    const Vector target(2, 0, 0);
    auto forward = [target] { return skill.WalkToForward(target, false); };
    for (int n = 0; n < 10; ++n)
        ASSERT_FALSE(Call(forward));
    EXPECT_EQ(3, wm.iNaoWalkType);
    wm.iNaoWalkType = 1;
    ASSERT_FALSE(Call(forward));
    EXPECT_EQ(1, wm.iNaoWalkType);
}

TEST_F(Locomotion, WalkToForwardStopsTurnsAndGoesOnWhenTheTargetFallsFarAside)
{
    const Vector target(3, 0, 0);
    auto forward = [target] { return skill.WalkToForward(target, false); };
    // Walk until the engine has left its start posture.
    int n = 0;
    while (naowalk.mPhase == PREPARE && n++ < 300)
        ASSERT_FALSE(Call(forward));
    ASSERT_NE(PREPARE, naowalk.mPhase);
    // The target is now 60 degrees to the right: stop the walk, then turn
    // right toward it; the walk is not reported done.
    wm.m_dBodyAng = 60;
    const size_t turnFrom = walk.robot.Log().size();
    bool turned = false;
    for (int k = 0; k < 400 && !turned; ++k) {
        ASSERT_FALSE(Call(forward)) << "call " << k;
        int dir = 0;
        const size_t i = walk.robot.Log().size() - 2;
        turned = i >= turnFrom && TurnSwingAt(i, dir) == 7.5 && dir == -1;
    }
    EXPECT_TRUE(turned);
}

TEST_F(Locomotion, WalkStopStopsTheWalkThatRanLast)
{
    struct Row {
        int walkType;
        int calls;
    };
    // 0: nothing ran; 1: one more small step; 2: two slowing steps and one
    // in place that begins in the call the second ends.
    const Row rows[] = {{0, 1}, {1, kStepCalls}, {2, 2 * kStepCalls + 12}, {-1, kStepCalls}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.walkType);
        skill.m_iWalkType = row.walkType;
        EXPECT_EQ(row.calls, Until([] { return skill.WalkStop(false); }, 100));
        EXPECT_EQ(row.walkType, skill.m_iWalkType);
    }
}

TEST_F(Locomotion, WalkStopEndsTheWalkEnginesStrideBeforeTheSlowingSteps)
{
    const Vector target(3, 0, 0);
    for (int n = 0; n < 30; ++n)
        Call([target] { return skill.WalkTo(target, false); });
    ASSERT_EQ(2, skill.m_iWalkType);
    ASSERT_EQ(NORMAL_STEP, naowalk.mPhase);
    ASSERT_FALSE(timer.IsTimerRun());

    const size_t from = walk.Calls().size();
    const int calls = Until([] { return skill.WalkStop(false); }, 100);
    // The engine's stop takes the rest of the stride, the last step and two
    // calls to settle; the slowing steps and the step in place follow.
    EXPECT_GT(calls, 2 * kStepCalls + 12 + 5);
    const std::string phases = walk.Phases(from);
    const size_t rest = phases.find('P');
    ASSERT_NE(std::string::npos, rest);
    EXPECT_TRUE(Collapse(phases.substr(0, rest)) == "LS" || Collapse(phases.substr(0, rest)) == "NLS") << phases;
    EXPECT_EQ(std::string::npos, phases.find_first_not_of('P', rest)) << phases;
    // No key-frame step runs before the engine is at rest.
    for (size_t i = from; i < from + rest; ++i)
        EXPECT_EQ(0, walk.CycleOf(i).lCount) << i;
    EXPECT_EQ(2 * kStepCalls + 12, calls - static_cast<int>(rest));
}

TEST_F(Locomotion, ClearAllResetsTheSkillsAndPreparesTheWalkEngine)
{
    auto two = [] { return skill.StaticWalk(2, false); };
    for (int n = 0; n < kStepCalls + 2; ++n)
        Call(two);
    skill.m_iWalkType = 2;
    naowalk.mPhase = NORMAL_STEP;

    skill.ClearAll();
    timer.ClearTimer();

    EXPECT_EQ(PREPARE, naowalk.mPhase);
    // Through the small steps' reset the walk kind is back to none.
    EXPECT_EQ(0, skill.m_iWalkType);
    EXPECT_EQ(2 * kStepCalls, Until(two, 100));
}
