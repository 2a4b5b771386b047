// The goalkeeper's role step driven through scripted world-model states: the
// play-mode dispatch, the dive and the get-up, the defending point, the goal
// kick, the beams before kick-off and after goals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "acthandle.h"
#include "agent_state.h"
#include "connection.h"
#include "decision.h"
#include "fake_server.h"
#include "naowalk.h"
#include "robot_double.h"
#include "strategy_scene.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;
extern Connection connection;
extern Timer timer;

namespace {

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

bool LegsCommanded()
{
    for (int i = JID_LLEG_1; i <= JID_RLEG_6; ++i)
        if (ACT.HJControl[i].bCtrled)
            return true;
    return false;
}

void ExpectGround(const Vector& expected, const Vector& actual, const std::string& what)
{
    EXPECT_NEAR(expected.Vx, actual.Vx, 1e-9) << what;
    EXPECT_NEAR(expected.Vy, actual.Vy, 1e-9) << what;
}

class GoalieTest : public AgentTest {
protected:
    void SetUp() override
    {
        QuietHead();
        wm.m_bIsLeft = true;
        Place(Vector(-10, 0, 0), Vector(5, 0, 0));
        wm.m_sPlayMode = "PlayOn";
        wm.m_bNeedCheckFall = true;
    }

    static void Place(const Vector& self, const Vector& ball, const std::vector<PlacedPlayer>& opps = {},
                      const std::vector<PlacedPlayer>& mates = {})
    {
        ApplyScene(StrategyScene{1, self, ball, mates, opps});
    }

    // One cycle as the driver runs it, with the goalkeeper's step as the decision step.
    static void Step()
    {
        ACT.ClearControl();
        timer.Update(1);
        decision.Goalie_Do();
    }

    // Steps until done() holds after a cycle, at most iMax cycles; the printed
    // lines go to out. The number of cycles, or -1.
    static int RunUntil(const std::function<bool()>& done, int iMax, std::string& out)
    {
        testing::internal::CaptureStdout();
        int n = 0;
        bool bDone = false;
        while (n < iMax && !bDone) {
            Step();
            ++n;
            bDone = done();
        }
        out = testing::internal::GetCapturedStdout();
        return bDone ? n : -1;
    }

    static std::string Cycle()
    {
        std::string out;
        RunUntil([] { return true; }, 1, out);
        return out;
    }

    // Starts a dive at the ball in the dive zone: one cycle of play.
    static void StartDive()
    {
        Place(Vector(-10, 0, 0), Vector(-5, 0.3, 0));
        wm.m_sPlayMode = "PlayOn";
        Cycle();
        ASSERT_EQ(CATCH_PERIOD, decision.Motion_State);
    }
};

}  // namespace

TEST_F(GoalieTest, PlayOnWaitsForTheBallWhileStoppagesPositionOnTheDefendingPoint)
{
    struct Row {
        const char* mode;
        SITUATION_GOALIE situation;
        const char* line;        // the situation's line
        const char* handler;     // the handler's first line
        MOTION_STATE state;
    };
    const Row rows[] = {
        {"PlayOn", CATCH_GOALIE, "**************CATCH_GOALIE**************\n", "CATCH_PERIOD\n", ACTION_READY},
        {"corner_kick_right", DEFEND_GOALIE, "*************!wm.IsPlayOn()***********\n",
         "Defend_Point  (-10.4 0 0)\n", MICRO_WALK_PERIOD},
        {"KickIn_Left", DEFEND_GOALIE, "*************!wm.IsPlayOn()***********\n", "Defend_Point  (-10.4 0 0)\n",
         MICRO_WALK_PERIOD},
        {"goal_kick_right", DEFEND_GOALIE, "*************!wm.IsPlayOn()***********\n",
         "Defend_Point  (-10.4 0 0)\n", MICRO_WALK_PERIOD},
    };
    for (const Row& row : rows) {
        // Ball straight in front of the goal, outside the dive zone.
        Place(Vector(-10, 0, 0), Vector(-3.9, 0, 0));
        decision.Motion_State = ACTION_READY;
        wm.m_sPlayMode = row.mode;
        const std::string out = Cycle();
        EXPECT_EQ(row.situation, decision.Goalie_Situation) << row.mode;
        const size_t line = out.find(row.line);
        EXPECT_EQ(0u, line) << row.mode << ":\n" << out;
        EXPECT_NE(std::string::npos, out.find(row.handler, line)) << row.mode << ":\n" << out;
        EXPECT_EQ(row.state, decision.Motion_State) << row.mode;
    }
    // In play, from ready, the goalkeeper does not move until the ball comes close.
    decision.Motion_State = ACTION_READY;
    timer.ClearTimer();
    wm.m_sPlayMode = "PlayOn";
    Cycle();
    EXPECT_FALSE(LegsCommanded());
    EXPECT_FALSE(timer.IsTimerRun());
}

TEST_F(GoalieTest, BallInTheDiveZoneStartsADiveToItsSide)
{
    struct Row {
        Vector ball;
        bool dives;
        CATCH_TYPE side;
    };
    const Row rows[] = {
        {Vector(-5, 0.3, 0), true, CATCH_LEFT},
        {Vector(-5, -0.3, 0), true, CATCH_RIGHT},
        {Vector(-4.5, 0, 0), true, CATCH_NONE},  // straight at the goalkeeper
        {Vector(-3.9, 0, 0), false, CATCH_NONE},
        {Vector(-4, 0.3, 0), false, CATCH_NONE},
    };
    for (const Row& row : rows) {
        Place(Vector(-10, 0, 0), row.ball);
        decision.Motion_State = ACTION_READY;
        decision.CatchType = CATCH_NONE;
        wm.m_bNeedCheckFall = false;
        wm.m_FallState = FALL_DOWN;
        timer.ClearTimer();
        Cycle();
        const std::string at = "ball y " + std::to_string(row.ball.Vy) + " x " + std::to_string(row.ball.Vx);
        EXPECT_EQ(row.dives ? CATCH_PERIOD : ACTION_READY, decision.Motion_State) << at;
        EXPECT_EQ(row.side, decision.CatchType) << at;
        // The dive starts at its first window in the next cycle.
        EXPECT_EQ(row.dives, timer.IsTimerRun()) << at;
        EXPECT_EQ(0, timer.GetTime()) << at;
        // With or without a dive, the fall check is on and no fall is kept.
        EXPECT_TRUE(wm.m_bNeedCheckFall) << at;
        EXPECT_EQ(FALL_NONE, wm.m_FallState) << at;
    }
}

TEST_F(GoalieTest, DiveLiesStillWithTheFallCheckOffThenGetsUp)
{
    StartDive();
    std::string out;
    bool bCheckStayedOff = true;
    const int iDive = RunUntil(
        [&] {
            if (decision.Motion_State == CATCH_PERIOD)
                bCheckStayedOff = bCheckStayedOff && !wm.m_bNeedCheckFall;
            return decision.Motion_State != CATCH_PERIOD;
        },
        2000, out);
    // Lying time 10: the dive ends at count 1100, the get-up follows.
    EXPECT_EQ(1100, iDive);
    EXPECT_TRUE(bCheckStayedOff);
    EXPECT_TRUE(Contains(out, "扑救\n"));
    EXPECT_TRUE(Contains(out, "bActionFinish\n"));
    EXPECT_EQ(CLIMB_PERIOD, decision.Motion_State);
    EXPECT_TRUE(wm.m_bNeedCheckFall);
    EXPECT_TRUE(wm.MustFallDown);

    // Lying on the back: arm motion, then the get-up routine.
    wm.m_cIsCouch = true;
    const int iGetUp = RunUntil([] { return decision.Motion_State != CLIMB_PERIOD; }, 1000, out);
    EXPECT_GT(iGetUp, 210);
    EXPECT_EQ(0u, out.find("倒下 爬起\n"));
    EXPECT_EQ(ACTION_READY, decision.Motion_State);
    EXPECT_FALSE(wm.MustFallDown);
    EXPECT_FALSE(wm.m_cIsCouch);
    EXPECT_TRUE(decision.bActionFinish);
    EXPECT_EQ(CATCH_NONE, decision.CatchType);
}

TEST_F(GoalieTest, AfterTheDiveWaitsForTheLyingFlagAndGetsUpBeforeDivingAgain)
{
    // After the dive the fall check comes back on and the monitor needs 41
    // calls to see the robot lying flat, longer than the arm motion: the
    // get-up must wait for the flag, not declare the goalkeeper ready on the
    // ground, where the ball still in the dive zone would start a dive again.
    struct Row {
        const char* name;
        double contactY;      // both feet's contact points along the foot
        const char* routine;  // the get-up that must run to its end, or none
        size_t routineCalls;
        int getUpCycles;      // from the end of the dive to ready
    };
    // The monitor also saw the dive's first cycle, before the dive switched it
    // off: the flag rises on the 40th cycle after the dive.
    const Row rows[] = {
        {"on the back", -0.08, "\nStandUpforFacetoSky\n", 211, 40 + 210},
        {"face down", 0.08, "\nStandUpforFacetoGround\nsuccess\n", 1, 40 + 200},
        // Never flat: the get-up gives up after its wait instead of lying for ever.
        {"never flat", 0, "\nStandUpforFaceto", 0, 150},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        wm.m_dServerTime += 10;  // a later moment of the match, long after the last get-up
        decision.Motion_State = ACTION_READY;
        StartDive();
        wm.m_Gyro.dx = wm.m_Gyro.dy = 0;
        wm.m_frp_lf.cx = wm.m_frp_rf.cx = 0;
        wm.m_frp_lf.cy = wm.m_frp_rf.cy = row.contactY;
        // The double has no accelerometer: the reading of a torso that stands
        // at the end of the get-up, and leaves the contact rules to find the fall.
        wm.m_Acc.dx = wm.m_Acc.dy = 0;
        wm.m_Acc.dz = 9.81;
        RobotDouble robot;
        robot.SetPosture(kLyingPosture);
        std::vector<MOTION_STATE> states;
        bool bLyingWhenReady = true;
        testing::internal::CaptureStdout();
        // On past the get-up: the ball still in the dive zone starts the next
        // dive as soon as the goalkeeper is ready.
        robot.RunToEnd(
            [&] {
                // The world-model update's monitor, then the role step.
                if (wm.m_bNeedCheckFall)
                    wm.UpdateRobotblance();
                decision.Goalie_Do();
                if (decision.Motion_State == ACTION_READY)
                    bLyingWhenReady = wm.IsFallOver();
                const bool bDiveStarts = decision.Motion_State == CATCH_PERIOD && !states.empty() &&
                                         states.back() != CATCH_PERIOD;
                states.push_back(decision.Motion_State);
                return bDiveStarts;
            },
            2000);
        const std::string out = testing::internal::GetCapturedStdout();
        const auto climb = std::find(states.begin(), states.end(), CLIMB_PERIOD);
        const auto ready = std::find(climb, states.end(), ACTION_READY);
        const auto diveAgain = std::find(climb, states.end(), CATCH_PERIOD);
        EXPECT_EQ(1099, climb - states.begin());
        EXPECT_EQ(row.getUpCycles, ready - climb);
        EXPECT_TRUE(std::all_of(climb, ready, [](MOTION_STATE m) { return m == CLIMB_PERIOD; }));
        EXPECT_EQ(1100 + row.getUpCycles, diveAgain - states.begin()) << "dived again before getting up";
        EXPECT_FALSE(bLyingWhenReady);
        const size_t diveEnd = out.find("bActionFinish\n");
        ASSERT_NE(std::string::npos, diveEnd);
        // Up to the next dive, whose start restarts the clock through a get-up call.
        const size_t nextDive = out.rfind("\nCATCH_PERIOD\n");
        ASSERT_LT(diveEnd, nextDive);
        const std::string getUp = out.substr(diveEnd, nextDive - diveEnd);
        size_t routineCalls = 0;
        for (size_t pos = getUp.find(row.routine); pos != std::string::npos; pos = getUp.find(row.routine, pos + 1))
            ++routineCalls;
        EXPECT_EQ(row.routineCalls, routineCalls);
        EXPECT_TRUE(robot.Faults().empty()) << robot.Faults().front();
    }
}

TEST_F(GoalieTest, GetUpClearsTheMotionsOnlyAtTheFirstFallOfTheProcess)
{
    wm.m_cIsCouch = true;
    // No fall is handled while the fall check is off.
    wm.m_bNeedCheckFall = false;
    std::string out = Cycle();
    EXPECT_FALSE(Contains(out, "倒下 爬起")) << out;

    // The skills' reset puts the walk engine into its prepare phase; a walk
    // left in its stepping phase shows whether the fall's first cycle cleared.
    const TPhase afterFirstCycle[] = {PREPARE, NORMAL_STEP};
    for (const TPhase phase : afterFirstCycle) {
        wm.m_cIsCouch = true;
        wm.m_bNeedCheckFall = true;
        naowalk.mPhase = NORMAL_STEP;
        out = Cycle();
        EXPECT_EQ(0u, out.find("倒下 爬起\n")) << out;
        EXPECT_EQ(CLIMB_PERIOD, decision.Motion_State);
        EXPECT_EQ(phase, naowalk.mPhase);
        EXPECT_GT(RunUntil([] { return decision.Motion_State == ACTION_READY; }, 1000, out), 0);
    }
}

TEST_F(GoalieTest, GameOverDuringADiveGetsUpBeforeSayingGoodbye)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            StartDive();
            for (int n = 0; n < 50; ++n)
                Step();
            wm.m_sPlayMode = "GameOver";
            wm.m_cIsCouch = true;
            for (int n = 0; n < 1000; ++n) {
                Step();
                if (decision.Motion_State == ACTION_READY)
                    std::cout << "UP" << std::endl;
            }
            std::exit(3);
        },
        testing::ExitedWithCode(0), "扑救(.|\n)*倒下 爬起(.|\n)*UP\n Bye Bye!\n$");
}

TEST_F(GoalieTest, RunningActionsOfTheGoalkeeper)
{
    // Settling after a positioning: steps in place, nothing else in that cycle.
    decision.Motion_State = SQUAT_PERIOD;
    std::string out;
    EXPECT_GT(RunUntil([] { return decision.Motion_State == ACTION_READY; }, 100, out), 1);
    EXPECT_FALSE(Contains(out, "CATCH_GOALIE")) << out;
    EXPECT_FALSE(decision.bActionFinish);

    // A kick state with no kick pending is dropped and play goes on in the same cycle.
    decision.Motion_State = KICK_PERIOD;
    decision.Kick_Type = KICK_NONE;
    Place(Vector(-10, 0, 0), Vector(-5, -1, 0));
    out = Cycle();
    EXPECT_TRUE(Contains(out, "CATCH_PERIOD\n")) << out;
    EXPECT_EQ(CATCH_PERIOD, decision.Motion_State);
    EXPECT_EQ(CATCH_RIGHT, decision.CatchType);
}

TEST_F(GoalieTest, DefendingPointLiesOnTheBisectorTowardThePostsWithHysteresis)
{
    enum Expect { POINT, BISECTOR, PREVIOUS, SELF };
    struct Row {
        const char* what;
        Vector ball;
        Vector self;
        Expect expect;
        Vector point;  // for POINT
    };
    const Vector far(0, 0, 0);
    const Row rows[] = {
        {"ball straight ahead", Vector(-6, 0, 0), far, POINT, Vector(-10.4, 0, 0)},
        {"ball to the left", Vector(-6, 4, 0), far, BISECTOR, Vector()},
        {"a move below 0.15 m", Vector(-6, 4.05, 0), far, PREVIOUS, Vector()},
        {"ball to the right", Vector(-6, -4, 0), far, BISECTOR, Vector()},
        {"ball on a post", Vector(-10.5, 1, 0), far, PREVIOUS, Vector()},
        {"ball between the posts", Vector(-10.5, 0, 0), far, PREVIOUS, Vector()},
        {"ball far up the field", Vector(4, 5, 0), far, BISECTOR, Vector()},
        {"goalkeeper near the point", Vector(4, 5, 0), Vector(-10.35, 0, 0.4), SELF, Vector()},
    };
    Vector previous;
    for (const Row& row : rows) {
        Place(row.self, row.ball);
        const Vector v = decision.EstimateDefendPoint_G();
        ASSERT_TRUE(std::isfinite(v.Vx) && std::isfinite(v.Vy)) << row.what;
        switch (row.expect) {
        case POINT:
            ExpectGround(row.point, v, row.what);
            break;
        case BISECTOR: {
            EXPECT_DOUBLE_EQ(-10.4, v.Vx) << row.what;
            // Seen from the ball, the point splits the angle between the posts.
            const double toPoint = std::atan2(v.Vy - row.ball.Vy, v.Vx - row.ball.Vx);
            const double toLeft = std::atan2(1 - row.ball.Vy, -10.5 - row.ball.Vx);
            const double toRight = std::atan2(-1 - row.ball.Vy, -10.5 - row.ball.Vx);
            EXPECT_NEAR(std::remainder(toLeft - toPoint, 2 * M_PI), std::remainder(toPoint - toRight, 2 * M_PI),
                        1e-9)
                << row.what;
            EXPECT_GT(wm.GetDistInXY(v, previous), 0.15) << row.what;
            break;
        }
        case PREVIOUS:
            ExpectGround(previous, v, row.what);
            break;
        case SELF:
            EXPECT_EQ(row.self, v) << row.what;
            break;
        }
        if (row.expect != SELF)
            previous = v;
    }
}

TEST_F(GoalieTest, StoppageWalksToTheDefendingPointThenFinePositions)
{
    wm.m_sPlayMode = "corner_kick_right";
    Place(Vector(-6, 0, 0), Vector(-6, 3, 0));
    const Vector vPoint = decision.EstimateDefendPoint_G();
    Place(Vector(-6, 0, 0), Vector(-6, 3, 0));

    // Far from the point: walk.
    std::string out = Cycle();
    EXPECT_TRUE(Contains(out, " 距离太远 !!!!!!!!!!!!!!!!!!!!! 还需走路\n")) << out;
    EXPECT_EQ(WALK_PERIOD, decision.Motion_State);
    ExpectGround(vPoint, decision.Defend_Point, "walk target");
    out = Cycle();
    EXPECT_EQ(WALK_PERIOD, decision.Motion_State);

    // Arrived (within 0.12 m the own position is the point): fine positioning.
    Place(Vector(vPoint.Vx + 0.05, vPoint.Vy, 0), Vector(-6, 3, 0));
    out = Cycle();
    EXPECT_EQ(MICRO_WALK_PERIOD, decision.Motion_State);

    struct Row {
        int oppNum;  // nearest opponent to the ball, 0 for none
        const char* line;
    };
    const Row rows[] = {
        {0, "\n\n\n   --------------安全的 可以射门----------     \n\n\n "},
        {2, "\n\n\n ------- 对方 2 号 预测解求点为   (-6 3.2 0) --------\n\n\n"},
    };
    for (const Row& row : rows) {
        Place(wm.m_vSelfPos, Vector(-6, 3, 0), {{2, Vector(-6, 3.2, 0)}});
        wm.strategy_container->iClosestDistBallOppNum = row.oppNum;
        wm.strategy_container->dClosestDistBallOpp = 0.2;
        decision.Motion_State = MICRO_WALK_PERIOD;
        decision.bActionFinish = true;
        out = Cycle();
        EXPECT_TRUE(Contains(out, row.line)) << out;
        EXPECT_TRUE(Contains(out, " MICRO_WALK_PERIOD  ***************尚未完成\n") ||
                    Contains(out, " MICRO_WALK_PERIOD  **********************已经完成\n"))
            << out;
    }

    // A state the positioning does not know starts it over.
    decision.Motion_State = MICRO_PERIOD;
    out = Cycle();
    EXPECT_TRUE(Contains(out, "未知比赛模式     ---------------------------------\n")) << out;
    EXPECT_EQ(ACTION_READY, decision.Motion_State);
}

TEST_F(GoalieTest, GoalKickTargetFavoursTheSideWithMoreOpponents)
{
    struct Row {
        const char* what;
        std::vector<PlacedPlayer> opps;
        Vector self;
        std::vector<PlacedPlayer> mates;
        Vector target;
    };
    const Vector left(-2, 2, 0);
    const Vector right(-2, -2, 0);
    const Row rows[] = {
        {"three left, one right",
         {{1, Vector(-3, 1, 0)}, {2, Vector(-5, 2, 0)}, {3, Vector(-1, 0.5, 0)}, {4, Vector(-4, -1, 0)}},
         Vector(-10, -1, 0),
         {},
         left},
        {"one left, two right", {{1, Vector(-3, 1, 0)}, {2, Vector(-5, -2, 0)}, {3, Vector(-1, 0, 0)}},
         Vector(-10, 1, 0), {}, right},
        {"opponents in the other half do not count",
         {{1, Vector(-3, 1, 0)}, {2, Vector(3, -2, 0)}, {3, Vector(0, -1, 0)}}, Vector(-10, -1, 0), {}, left},
        {"equal: teammate 2 nearer its point", {}, Vector(-10, 1, 0), {{2, Vector(-3, -1.5, 0)}}, right},
        {"equal: the goalkeeper nearer its point", {{1, Vector(-3, 1, 0)}, {2, Vector(-5, -2, 0)}},
         Vector(-3, 1, 0), {{2, Vector(5, -5, 0)}}, left},
        {"equal: teammate 2 not known", {}, Vector(-10, 1, 0), {}, left},
        {"equal: the goalkeeper halfway between", {}, Vector(-2, 0, 0), {}, right},
    };
    for (const Row& row : rows) {
        Place(row.self, Vector(-9, 1, 0), row.opps, row.mates);
        EXPECT_EQ(row.target, decision.EstimateGoalKickTaget_G()) << row.what;
    }
}

TEST_F(GoalieTest, OwnGoalKickChoosesTargetWalksToTheBallAndRestarts)
{
    wm.m_sPlayMode = "goal_kick_left";
    const Vector vBall(-9, 1, 0);
    Place(Vector(-5, 0, 0), vBall, {{1, Vector(-3, 1, 0)}});
    std::string out = Cycle();
    EXPECT_TRUE(decision.bHaveChoseGoalKickTar);
    EXPECT_EQ(Vector(-2, 2, 0), decision.GoalKickTar);
    ExpectGround(wm.GetShootPosEx(Vector(-2, 2, 0)), decision.GoalKick_Point, "approach point");
    // Far from the approach point: walk there.
    EXPECT_EQ(WALK_PERIOD, decision.Motion_State);

    // At the approach point the walk ends and the fine positioning follows.
    Place(decision.GoalKick_Point, vBall, {{1, Vector(-3, 1, 0)}});
    out = Cycle();
    EXPECT_EQ(MICRO_PERIOD, decision.Motion_State);

    // Any other state forgets the target; the next cycle chooses again.
    decision.Motion_State = ACTION_READY;
    Cycle();
    EXPECT_FALSE(decision.bHaveChoseGoalKickTar);
    Place(Vector(-5, 0, 0), vBall, {{1, Vector(-3, -1, 0)}});
    Cycle();
    EXPECT_TRUE(decision.bHaveChoseGoalKickTar);
    EXPECT_EQ(Vector(-2, -2, 0), decision.GoalKickTar);
}

TEST_F(GoalieTest, StuckGoalkeeperRestartsFromAKnownPose)
{
    Place(Vector(-3, 2, 0), Vector(1, 1, 0));
    wm.m_dBodyAng = 70;
    decision.Motion_State = DEAD_PERIOD;
    std::string out;
    const int n = RunUntil([] { return decision.Motion_State != DEAD_PERIOD; }, 100, out);
    EXPECT_EQ(31, n);  // the straightening runs counts 0 to 30
    EXPECT_EQ(Vector(-10.4, 0, 0), wm.m_vSelfPos);
    EXPECT_EQ(Vector(0, 0, 0), wm.m_vBallPos);
    EXPECT_EQ(0, wm.m_dBodyAng);
    EXPECT_EQ(ACTION_READY, decision.Motion_State);
}

TEST_F(GoalieTest, RescuePointAndDangerTest)
{
    struct RescueRow {
        Vector self;
        Vector ball;
        Vector point;
    };
    const RescueRow rescues[] = {
        {Vector(-8, 0, 0.4), Vector(-6, 0, 0), Vector(-5.2, 0, 0)},
        {Vector(-8, 3, 0), Vector(-8, 1, 0), Vector(-8, 0.2, 0)},
        {Vector(-7, 1, 0), Vector(-7, 1, 0), Vector(-7, 1, 0)},  // on the ball: no line to follow
    };
    for (const RescueRow& row : rescues) {
        Place(row.self, row.ball);
        ExpectGround(row.point, decision.EstimateRescuePoint_G(), "rescue point");
    }

    struct DangerRow {
        const char* what;
        Vector ball;
        std::vector<PlacedPlayer> opps;
        bool danger;
    };
    const DangerRow dangers[] = {
        {"opponent at the ball in front of the goal", Vector(-6, 1, 0), {{3, Vector(-5.8, 1, 0)}}, true},
        {"goalkeeper nearer the ball", Vector(-9, 0, 0), {{3, Vector(-5, 0, 0)}}, false},
        {"ball outside the zone", Vector(-4, 0, 0), {{3, Vector(-4.2, 0, 0)}}, false},
        {"ball wide of the goal", Vector(-6, 2.5, 0), {{3, Vector(-6, 2.3, 0)}}, false},
        {"no opponent known", Vector(-6, 1, 0), {}, false},
    };
    for (const DangerRow& row : dangers) {
        Place(Vector(-10, 0, 0), row.ball, row.opps);
        EXPECT_EQ(row.danger, decision.IsInDangerSituation()) << row.what;
    }
}

namespace {

// The goalkeeper against the fake server, which records the beams.
class GoalieBeamTest : public GoalieTest {
protected:
    void SetUp() override
    {
        GoalieTest::SetUp();
        connection.SetHostPort(server.Port());
        ASSERT_TRUE(connection.Connect());
        ASSERT_TRUE(server.Accept());
    }

    // Per cycle: 'S' settling, 'B' a beam was sent, 'M' the joints were
    // commanded otherwise, '-' nothing. Every beam must read sBeam. The
    // printed lines go to pOut when given.
    std::string Trace(int iCycles, const std::string& sBeam, std::string* pOut = nullptr)
    {
        std::string trace;
        testing::internal::CaptureStdout();
        for (int n = 0; n < iCycles; ++n) {
            const bool bSettling = !decision.bFirstCheck;
            Step();
            int iBeams = 0;
            std::string frame;
            while (server.ReadFrame(frame, 20)) {
                EXPECT_EQ(sBeam, frame);
                ++iBeams;
            }
            trace += iBeams > 0 ? 'B' : bSettling ? 'S' : LegsCommanded() ? 'M' : '-';
        }
        const std::string out = testing::internal::GetCapturedStdout();
        if (pOut != nullptr)
            *pOut = out;
        return trace;
    }

    FakeServer server;
};

}  // namespace

TEST_F(GoalieBeamTest, BeforeKickOffSettlesBeamsToTheGoalLineAndKeepsStraightening)
{
    wm.m_sPlayMode = "BeforeKickOff";
    // Bent legs, so that straightening has something to command.
    for (int i = JID_LLEG_1; i <= JID_RLEG_6; ++i)
        wm.m_HJ[i].fAngle = 20;
    const std::string trace = Trace(90, "(beam -14.5 0 0)");
    const size_t firstBeam = trace.find('B');
    ASSERT_NE(std::string::npos, firstBeam) << trace;
    EXPECT_EQ(std::string(firstBeam, 'S'), trace.substr(0, firstBeam)) << trace;
    EXPECT_EQ("BBBBB", trace.substr(firstBeam, 5)) << trace;
    // Straightening every cycle, again and again: a single run would end after 30 cycles.
    const std::string after = trace.substr(firstBeam + 5);
    EXPECT_EQ(std::string::npos, after.find_first_not_of("M-")) << trace;
    EXPECT_NE(std::string::npos, after.find('M', 40)) << trace;
    EXPECT_EQ(ACTION_READY, decision.Motion_State);
}

TEST_F(GoalieBeamTest, GoalBeamsToTheRestartPositionOncePerGoal)
{
    // Lying on the ground when the goal is scored: no get-up, the beam resets the fall state.
    wm.m_cIsCouch = true;
    wm.m_FallState = FALL_DOWN;
    wm.m_sPlayMode = "Goal_Left";
    std::string out;
    std::string trace = Trace(40, "(beam -10 0 0)", &out);
    EXPECT_FALSE(Contains(out, "倒下 爬起"));
    ASSERT_NE(std::string::npos, trace.find("BBBBB")) << trace;
    EXPECT_EQ(std::string::npos, trace.find('B', trace.find("BBBBB") + 5)) << trace;
    EXPECT_EQ(FALL_NONE, wm.m_FallState);
    // Once beamed, the goalkeeper stays ready.
    decision.Motion_State = WALK_PERIOD;
    Trace(1, "");
    EXPECT_EQ(ACTION_READY, decision.Motion_State);

    // Kick-off: steps in place, and the next goal beams again.
    wm.m_cIsCouch = false;
    wm.m_sPlayMode = "KickOff_Right";
    EXPECT_EQ("M", Trace(1, ""));
    wm.m_sPlayMode = "Goal_Right";
    trace = Trace(40, "(beam -10 0 0)");
    EXPECT_NE(std::string::npos, trace.find("SBBBBB")) << trace;
}
