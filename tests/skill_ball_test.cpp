// The stepping skills that bring a foot to the ball (side steps across, steps
// fore and aft), the goalkeeper's steps onto a point, the kick, and what
// Skill::ClearAll resets of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "acthandle.h"
#include "agent_state.h"
#include "ball_scene.h"
#include "msgparse.h"
#include "skill.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;
extern ActHandle ACT;
extern Timer timer;

namespace {

const Vector kGoal(10.5, 0, 0);
const int kMoveCalls = 13;   // a side step: counts 0 to 12
const int kStepCalls = 15;   // Step: counts 0 to 14
const int kStaticCalls = 13;

const std::function<bool()> kMoveLeft = [] { return ACT.Move(1); };
const std::function<bool()> kMoveRight = [] { return ACT.Move(-1); };
const std::function<bool()> kMoveToKick = [] { return skill.MoveToKick(kGoal, false); };
const std::function<bool()> kMoveOutBall = [] { return skill.MoveOutBall(kGoal, false); };
const std::function<bool()> kStepToKick = [] { return skill.StepToKick(kGoal, false); };
const Vector kPoint(0, 0.5, 0);
const std::function<bool()> kMoveToPos = [] { return skill.MoveToPos(kPoint, false); };

std::string Results(BallScene& scene, const std::function<bool()>& skill, int calls)
{
    std::string out;
    for (int n = 0; n < calls; ++n)
        out += scene.Call(skill) ? 'T' : 'F';
    return out;
}

}  // namespace

using BallSkills = AgentTest;

TEST_F(BallSkills, FinishAtOnceWhenAlreadyInPlaceOrWithoutOwnFeet)
{
    struct Row {
        const char* what;
        std::function<void(BallScene&)> setup;
        std::function<bool()> skill;
    };
    const Row rows[] = {
        {"right foot 2.5 across", [](BallScene& s) { s.SeeFeet(2.5, -25, -8, -25); }, kMoveToKick},
        {"left foot -2.9 across", [](BallScene& s) { s.SeeFeet(6, -25, -2.9, -25); }, kMoveToKick},
        // Turned by the neck: across is the vertical difference, 2.5.
        {"neck turned 90 degrees",
         [](BallScene& s) {
             s.SeeFeet(10, 2.5, 10, 2.5);
             s.walk.robot.SetAngle(JID_HEAD_1, 90);
         },
         kMoveToKick},
        // Fore-aft is then minus the horizontal difference, -17.5.
        {"neck turned 90 degrees, stepping",
         [](BallScene& s) {
             s.SeeFeet(17.5, 0, 30, 0);
             s.walk.robot.SetAngle(JID_HEAD_1, 90);
         },
         kStepToKick},
        {"no own record (0)", [](BallScene& s) { s.SeeFeet(6, -25, -8, -25); wm.m_iUnum = 0; }, kMoveToKick},
        {"no own record (12)", [](BallScene& s) { s.SeeFeet(6, -25, -8, -25); wm.m_iUnum = 12; }, kMoveToKick},
        {"right foot -17.5 behind", [](BallScene& s) { s.SeeFeet(0, -17.5, 8, -25); }, kStepToKick},
        {"left foot -15.1 behind", [](BallScene& s) { s.SeeFeet(0, -10, 8, -15.1); }, kStepToKick},
        {"no own record (12), stepping", [](BallScene& s) { wm.m_iUnum = 12; s.SeeFeet(0, -10, 8, -10); },
         kStepToKick},
        {"0.3 m left of the kick line", [](BallScene& s) { s.Place(-0.1, 0.3, 0); }, kMoveOutBall},
        {"0.31 m right of the kick line", [](BallScene& s) { s.Place(-0.1, -0.31, 0); }, kMoveOutBall},
        {"0.019 m beside the point", [](BallScene& s) { s.Place(0, 0.481, 0); }, kMoveToPos},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BallScene scene;
        row.setup(scene);
        EXPECT_TRUE(scene.Call(row.skill));
        EXPECT_FALSE(scene.Moved(0));
        EXPECT_FALSE(timer.IsTimerRun());
    }
}

// Whole side steps in the chosen direction; once the goal is in reach the
// step under way is the last one, or none more when a step has just ended.
TEST_F(BallSkills, SideStepsEndWithTheStepInWhichTheGoalCameInReach)
{
    struct Row {
        const char* what;
        std::function<void(BallScene&)> start;
        std::function<void(BallScene&)> reach;
        std::function<bool()> skill;
        std::function<bool()> motion;
        int reachAfter;  // calls before the goal comes in reach
        int finishCall;
    };
    const Row rows[] = {
        // The right foot is nearer across and left of the ball: step right.
        {"MoveToKick right", [](BallScene& s) { s.SeeFeet(4, -25, -6, -25); },
         [](BallScene& s) { s.SeeFeet(1.5, -25, -6, -25); }, kMoveToKick, kMoveRight, 17, 2 * kMoveCalls},
        {"MoveToKick left", [](BallScene& s) { s.SeeFeet(6, -25, -4, -25); },
         [](BallScene& s) { s.SeeFeet(6, -25, -1.9, -25); }, kMoveToKick, kMoveLeft, kMoveCalls, kMoveCalls + 1},
        {"MoveToKick, both feet 4 across: the right one", [](BallScene& s) { s.SeeFeet(4, -25, -4, -25); },
         [](BallScene& s) { s.SeeFeet(1.5, -25, -4, -25); }, kMoveToKick, kMoveRight, kMoveCalls, kMoveCalls + 1},
        {"MoveOutBall left of the line", [](BallScene& s) { s.Place(-0.1, 0.1, 0); },
         [](BallScene& s) { s.Place(-0.1, 0.35, 0); }, kMoveOutBall, kMoveLeft, 5, kMoveCalls},
        {"MoveOutBall right of the line", [](BallScene& s) { s.Place(-0.1, -0.1, 0); },
         [](BallScene& s) { s.Place(-0.1, -0.3, 0); }, kMoveOutBall, kMoveRight, kMoveCalls, kMoveCalls + 1},
        {"MoveToPos to the left", [](BallScene& s) { s.Place(0, 0, 0); },
         [](BallScene& s) { s.Place(0, 0.49, 0); }, kMoveToPos, kMoveLeft, 20, 2 * kMoveCalls},
        {"MoveToPos to the right", [](BallScene& s) { s.Place(0, 1, 0); },
         [](BallScene& s) { s.Place(0, 0.51, 0); }, kMoveToPos, kMoveRight, 1, kMoveCalls},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<std::string> expected = Reference({{row.motion, 2 * kMoveCalls}});
        BallScene scene;
        row.start(scene);
        std::string results = Results(scene, row.skill, row.reachAfter);
        row.reach(scene);
        results += Results(scene, row.skill, row.finishCall - row.reachAfter);
        EXPECT_EQ(std::string(row.finishCall - 1, 'F') + "T", results);

        // A run that ends between steps commands nothing on its last call.
        const int moving = row.finishCall % kMoveCalls == 1 ? row.finishCall - 1 : row.finishCall;
        EXPECT_EQ(std::vector<std::string>(expected.begin(), expected.begin() + moving),
                  scene.Bodies(0, moving));
        EXPECT_FALSE(timer.IsTimerRun());
        // A new run, already in place.
        EXPECT_TRUE(scene.Call(row.skill));
        EXPECT_FALSE(scene.Moved(scene.Calls() - 1));
        ACT.ClearAll();
    }
}

TEST_F(BallSkills, MoveToPosTurnsBackWithinAStepWhileMoveToKickFinishesItsStep)
{
    BallScene scene;
    scene.Place(0, 0, 0);
    Results(scene, kMoveToPos, 3);
    scene.Place(0, 1, 0);  // now the point lies to the right
    Results(scene, kMoveToPos, 3);
    EXPECT_EQ(Reference({{kMoveLeft, 3}, {kMoveRight, 3}}), scene.Bodies(0, 6));
    ACT.ClearAll();

    BallScene kick;
    kick.SeeFeet(4, -25, -6, -25);
    Results(kick, kMoveToKick, 3);
    kick.SeeFeet(-4, -25, 6, -25);
    Results(kick, kMoveToKick, 3);
    EXPECT_EQ(Reference({{kMoveRight, 6}}), kick.Bodies(0, 6));
}

// Three calls choose the step by where the right foot lies and how far the
// ball is; from the fourth call on the chosen motion steps until a foot lies
// 16 to 19 degrees behind the ball.
TEST_F(BallSkills, StepToKickChoosesItsStepThenStepsUntilAFootIsBehindTheBall)
{
    struct Row {
        const char* what;
        double yR;
        double dist;
        std::function<bool()> motion;
        int stepCalls;
    };
    const Row rows[] = {
        {"short of the ball, ball far", -10, 0.5, [] { return ACT.Step(2); }, kStepCalls},
        {"short of the ball, ball near", -10, 0.3, [] { return ACT.Step(2); }, kStepCalls},
        {"far behind, ball far", -25, 0.5, [] { return ACT.Walk(0, false); }, 13},
        {"far behind, ball near", -25, 0.3, [] { return ACT.Step(8); }, kStepCalls},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<std::string> expected = Reference({{row.motion, 2 * row.stepCalls}});
        BallScene scene;
        scene.SeeBall(row.dist);
        scene.SeeFeet(20, row.yR, 30, row.yR);
        std::string results = Results(scene, kStepToKick, 3 + row.stepCalls + 2);
        scene.SeeFeet(20, -16.5, 30, row.yR);
        results += Results(scene, kStepToKick, row.stepCalls - 2);

        EXPECT_EQ(std::string(3 + 2 * row.stepCalls - 1, 'F') + "T", results);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_FALSE(scene.Moved(k));
        EXPECT_EQ(expected, scene.Bodies(3, 2 * row.stepCalls));
        EXPECT_FALSE(timer.IsTimerRun());
        ACT.ClearAll();
    }
}

TEST_F(BallSkills, StepToKickGivesUpAfterTenCallsWithoutTheBallAndKeepsItsPlace)
{
    BallScene scene;
    scene.SeeFeet(20, -10, 30, -10);
    EXPECT_EQ("FFFFF", Results(scene, kStepToKick, 5));  // three to choose, two of Step(2)
    scene.LoseBall();
    EXPECT_EQ("FFFFFFFFFTT", Results(scene, kStepToKick, 11));
    scene.SeeBall(0.3);
    EXPECT_FALSE(scene.Call(kStepToKick));
    // The step goes on where it was: no new choosing call.
    EXPECT_TRUE(scene.Moved(scene.Calls() - 1));
}

TEST_F(BallSkills, StepToPosStepsOnTheForeAftOffsetUntilBothAreWithinTwoCentimetres)
{
    struct Row {
        const char* what;
        double dx, dy;
        std::function<bool()> motion;
        const char* line;
    };
    const Row rows[] = {
        {"point ahead", 0.1, 0.05, [] { return ACT.WalkSmall(false); }, "ACT.WalkSmall"},
        {"point behind", -0.1, 0, [] { return ACT.WalkBackSmall(false); }, "ACT.WalkBackSmall"},
        {"level, but beside", 0, 0.05, [] { return ACT.WalkBackSmall(false); }, "ACT.WalkBackSmall"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<std::string> expected = Reference({{row.motion, 20}});
        BallScene scene;
        scene.Place(0, 0, 0);
        const Vector point(row.dx, row.dy, 0);
        const auto step = [point] { return skill.StepToPos(point, false); };
        testing::internal::CaptureStdout();
        const std::string results = Results(scene, step, 20);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(std::string(20, 'F'), results);
        EXPECT_EQ(20, Lines(out, row.line));
        EXPECT_EQ(expected, scene.Bodies(0, 20));

        // On the point it stops at once, in the middle of the step.
        scene.Place(row.dx - 0.019, row.dy + 0.019, 0);
        EXPECT_TRUE(scene.Call(step));
        EXPECT_FALSE(scene.Moved(20));
        timer.ClearTimer();
    }
}

// The left kick, then the walk's prepare phase from the call on which the
// kick ends, until the legs stand in the walk's start posture.
TEST_F(BallSkills, KickBallKicksWithTheLeftFootThenGetsReadyToWalk)
{
    BallScene scene;
    const auto kick = [] { return skill.KickBall(false); };
    testing::internal::CaptureStdout();
    const int calls = scene.Until(kick, 300);
    testing::internal::GetCapturedStdout();
    ASSERT_GT(calls, 101);

    EXPECT_TRUE(scene.Drove(85, JID_LLEG_3, 70, 0.8));  // the left leg swings
    for (int k = 0; k < 100; ++k)
        ASSERT_FALSE(scene.Cycle(k).abCtrled[JID_LARM_1]) << k;
    EXPECT_EQ(100, scene.Cycle(100).lCount);
    EXPECT_TRUE(scene.Cycle(100).abCtrled[JID_LARM_1]);  // the prepare phase's arms, same call
    for (int id : {JID_LLEG_4, JID_RLEG_4})
        EXPECT_NEAR(-82.18, scene.walk.robot.Angle(id), 1.5);

    // The next call kicks again from the start.
    EXPECT_FALSE(scene.Call(kick));
    EXPECT_EQ(0, scene.Cycle(calls).lCount);
    EXPECT_FALSE(scene.Cycle(calls).abCtrled[JID_LARM_1]);
}

TEST_F(BallSkills, TurnToKickWithinThirteenDegreesFinishesAtOnce)
{
    for (double heading : {12.9, -12.9}) {
        BallScene scene;
        scene.Place(-0.3, 0, heading);
        EXPECT_TRUE(scene.Call([] { return skill.TurnToKick(kGoal, false); })) << heading;
        EXPECT_FALSE(scene.Moved(0));
    }
}

// ClearAll sends the ball skills back to their start, and the dribbling
// gait's level back to 10; the goalkeeper's fine positioning is kept.
TEST_F(BallSkills, ClearAllResetsTheBallSkillsAndTheDribblingGait)
{
    const auto clearBoth = [] {
        testing::internal::CaptureStdout();
        skill.ClearAll();
        ACT.ClearAll();
        testing::internal::GetCapturedStdout();
    };
    BallScene scene;
    scene.SeeFeet(20, -10, 30, -10);
    Results(scene, kStepToKick, 6);
    clearBoth();
    Results(scene, kStepToKick, 3);
    for (size_t k = 6; k < 9; ++k)
        EXPECT_FALSE(scene.Moved(k)) << "chooses its step again";

    // Two dribbling steps raise the gait's level from 10 to 20.
    RobotDouble robot;
    robot.SetPosture(kStandPosture);
    const auto dribble = [] { return ACT.WalkForDaiQiu(false); };
    ASSERT_GT(robot.RunToEnd(dribble, 20), 0);
    ASSERT_GT(robot.RunToEnd(dribble, 20), 0);
    clearBoth();
    const size_t first = robot.Log().size();
    robot.RunToEnd(dribble, 20);
    double target = 0;
    double gain = 0;
    ASSERT_TRUE(robot.Recover(first, JID_LLEG_3, target, gain));
    EXPECT_NEAR(0.01 * 10, gain, 1e-9);
}

// Off by 13 degrees or more, the turn toward the kick runs to its end with
// the turning skill; its clear keeps a turn under way, so a run cleared in
// the middle turns even when it is no longer needed.
TEST_F(BallSkills, TurnToKickTurnsAndItsClearKeepsTheTurnUnderWay)
{
    const auto turn = [] { return skill.TurnToKick(kGoal, false); };
    BallScene scene;
    scene.Place(-0.3, 0, 40);
    Results(scene, turn, 13);  // one small step to the right
    EXPECT_TRUE(scene.Drove(0, JID_RLEG_1, -5, 0.28));
    scene.Place(-0.3, 0, 2);
    const int calls = scene.Until(turn, 100);
    EXPECT_GT(calls, 2 * kStaticCalls);  // the turn ends with two steps in place
    EXPECT_TRUE(scene.Call(turn)) << "a new run, already facing the kick direction";

    scene.Place(-0.3, 0, 40);
    EXPECT_FALSE(scene.Call(turn));
    testing::internal::CaptureStdout();
    skill.ClearAll();
    ACT.ClearAll();
    testing::internal::GetCapturedStdout();
    scene.Place(-0.3, 0, 10);
    EXPECT_FALSE(scene.Call(turn));
    EXPECT_TRUE(scene.Moved(scene.Calls() - 1));
}
