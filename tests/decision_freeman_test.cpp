// The free players' role step driven through scripted world-model states:
// beams of the stoppages, the kick-off, the set pieces, the "PlayOn"
// situation machine, its handlers and the target points they walk to.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "acthandle.h"
#include "connection.h"
#include "decision.h"
#include "fake_server.h"
#include "skill.h"
#include "strategy_scene.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;
extern Connection connection;
extern Decision decision;
extern Timer timer;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const Vector kAim(10.5, 0, 0);

// The free player on the field with the ball and the given teammates; the
// play mode as the server names it for a team on the left.
void Place(int iUnum, Vector vSelf, Vector vBall, const std::string& sMode = "PlayOn",
           std::vector<PlacedPlayer> mates = {})
{
    ApplyScene(StrategyScene{iUnum, vSelf, vBall, mates, {}});
    wm.m_bIsLeft = true;
    wm.m_sPlayMode = sMode;
    wm.m_dBodyAng = 0;
    wm.vGoalPos = kAim;
}

// One cycle as the driver runs it, with the free player's step as the decision.
std::string Cycle()
{
    wm.m_dServerTime += 0.02;
    ACT.ClearControl();
    timer.Update(1);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(decision.FreeMan_DO());
    return testing::internal::GetCapturedStdout();
}

bool HasLine(const std::string& out, const std::string& line)
{
    return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

// The joint commands of the cycle: the value of every commanded joint, NaN elsewhere.
std::vector<double> Commands()
{
    std::vector<double> out;
    for (const HJCtrl& j : ACT.HJControl)
        out.push_back(j.bCtrled ? j.fAngle : kNaN);
    return out;
}

// The commands of a motion's first cycle from a stopped clock.
std::vector<double> FirstCycleOf(const std::function<bool()>& motion)
{
    ACT.ClearAll();
    ACT.ClearControl();
    motion();
    std::vector<double> out = Commands();
    ACT.ClearAll();
    return out;
}

bool SameCommands(const std::vector<double>& a, const std::vector<double>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return false;
    return true;
}

void ExpectNear(Vector expected, Vector actual, double tol = 1e-9)
{
    EXPECT_NEAR(expected.Vx, actual.Vx, tol);
    EXPECT_NEAR(expected.Vy, actual.Vy, tol);
    EXPECT_NEAR(expected.Vz, actual.Vz, tol);
}

// Beams reach the server at once; a marker sent after each cycle closes the
// cycle's frames.
class FreeManBeamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection.SetHostPort(server.Port());
        ASSERT_TRUE(connection.Connect());
        ASSERT_TRUE(server.Accept());
    }

    // Per cycle, the beams sent, one element per beam frame.
    std::vector<std::vector<std::string>> Run(int n)
    {
        std::vector<std::vector<std::string>> beams;
        for (int i = 0; i < n; ++i) {
            Cycle();
            connection.SendMsg("(mark)");
            std::vector<std::string> frames;
            std::string frame;
            while (server.ReadFrame(frame) && frame != "(mark)")
                frames.push_back(frame);
            beams.push_back(frames);
        }
        return beams;
    }

    // Expects, from the first cycle with a beam on, iFirst beams to vFirst,
    // then iSecond to vSecond with the first of them in the cycle of the
    // last of the first series; nothing before or after. The index of the
    // first beam cycle.
    size_t ExpectSeries(const std::vector<std::vector<std::string>>& beams, const std::string& first,
                        const std::string& second)
    {
        size_t f = 0;
        while (f < beams.size() && beams[f].empty())
            ++f;
        std::vector<std::vector<std::string>> expected(beams.size());
        for (int i = 0; i < 5; ++i)
            expected[f + i].push_back(first);
        for (int i = 0; i < 5; ++i)
            expected[f + 4 + i].push_back(second);
        EXPECT_EQ(expected, beams);
        return f;
    }

    FakeServer server;
};

}  // namespace

TEST_F(FreeManBeamTest, BeforeKickOffDelayedSeriesThenSecondSeriesToTheStartWhateverTheSide)
{
    struct Row {
        int iUnum;
        bool bLeft;
        const char* beam;
    };
    const Row rows[] = {{9, true, "(beam -10 0 0)"}, {9, false, "(beam -10 0 0)"}, {7, true, "(beam -2.5 1 0)"},
                        {11, false, "(beam -10 -4 0)"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.iUnum);
        Place(row.iUnum, Vector(-3, 0, 0), Vector(0, 0, 0), "KickOff_Right");
        Run(1);  // the kick-off of either side ends a stay; a new one begins
        Place(row.iUnum, Vector(-3, 0, 0), Vector(0, 0, 0), "BeforeKickOff");
        wm.m_bIsLeft = row.bLeft;
        const auto beams = Run(60);
        // The clearing cycle, then one settling step in place (13 calls).
        EXPECT_EQ(14u, ExpectSeries(beams, row.beam, row.beam));
        EXPECT_FALSE(timer.IsTimerRun());  // the settling step after the beams has ended
    }
}

TEST_F(FreeManBeamTest, AfterAGoalSettlesThenBeamsToTheFirstAndFinalPositions)
{
    struct Row {
        int iUnum;
        const char* mode;
        const char* first;
        const char* final;
    };
    const Row rows[] = {
        {8, "Goal_Left", "(beam -3 -2 0)", "(beam -1.4 0 0)"},
        {7, "Goal_Right", "(beam -2 -2 0)", "(beam -0.18 0.01 -20)"},
        {11, "Goal_Left", "(beam -6 3 0)", "(beam -3 -1 0)"},
        {10, "Goal_Right", "(beam -3 3 0)", "(beam -5 -2.5 0)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.mode) + " " + std::to_string(row.iUnum));
        Place(row.iUnum, Vector(-3, 0, 0), Vector(0, 0, 0), "KickOff_Right");
        Run(1);
        Place(row.iUnum, Vector(-3, 0, 0), Vector(0, 0, 0), row.mode);
        wm.m_cIsCouch = true;  // lying: a goal play mode has no get-up
        const auto beams = Run(40);
        wm.m_cIsCouch = false;
        EXPECT_EQ(13u, ExpectSeries(beams, row.first, row.final));
        EXPECT_EQ(ACTION_READY, decision.Motion_State);
    }
}

// What a cycle shows of the skeleton: whether the step reached the dispatch.
TEST(FreeManStep, FallAndRunningActionsComeBeforeThePlayModeDispatch)
{
    struct Row {
        MOTION_STATE state;
        KICK_TYPE kick;
        bool bFallen;
        const char* mode;
        bool bDispatched;  // "PlayOn" prints its name
        MOTION_STATE after;
    };
    const Row rows[] = {
        {ACTION_READY, KICK_NONE, true, "PlayOn", false, CLIMB_PERIOD},
        {StaticWalk_PERIOD, KICK_NONE, false, "PlayOn", false, StaticWalk_PERIOD},
        {AVOID_PERIOD, KICK_NONE, false, "PlayOn", false, AVOID_PERIOD},
        {STEP_PERIOD, KICK_NONE, false, "PlayOn", false, STEP_PERIOD},
        {KICK_PERIOD, KICK, false, "PlayOn", false, KICK_PERIOD},
        {KICK_PERIOD, KICK_NONE, false, "PlayOn", true, ACTION_READY},
        {ACTION_READY, KICK_NONE, false, "free_kick_left", false, ACTION_READY},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        // Far from the ball and from the other free man: the situation machine assists.
        Place(9, Vector(-3, 0, 0), Vector(3, 0, 0), row.mode, {{2, Vector(2.9, 0, 0)}, {3, Vector(-8, 0, 0)}});
        wm.strategy_container->iClosestDistBallTeammateNum = 2;
        wm.strategy_container->iFreeManNum = 2;
        wm.strategy_container->iClosestDistBallFreeManNum = 2;
        wm.m_cIsCouch = row.bFallen;
        wm.m_bNeedCheckFall = false;
        decision.Motion_State = row.state;
        decision.Kick_Type = row.kick;
        const std::string out = Cycle();
        wm.m_cIsCouch = false;
        EXPECT_EQ(row.bDispatched, HasLine(out, "PlayOn")) << out;
        EXPECT_EQ(row.bDispatched, out.find("最近的队友") != std::string::npos);
        if (row.bDispatched) {
            EXPECT_TRUE(wm.m_bNeedCheckFall);  // the dropped kick switched the fall check on
            EXPECT_EQ(ASSIST_ATTACK, decision.Freeman_Situation);
            EXPECT_EQ(WALK_PERIOD, decision.Motion_State);
        } else {
            EXPECT_EQ(row.after, decision.Motion_State);
        }
        ACT.ClearAll();
        skill.ClearAll();
        decision.Motion_State = ACTION_READY;
    }
}

TEST(FreeManStep, StuckPlayerStandsStraightThenGoesReady)
{
    Place(9, Vector(-3, 0, 0), Vector(3, 0, 0), "PlayOn", {{2, Vector(2.9, 0, 0)}});
    wm.strategy_container->iClosestDistBallTeammateNum = 2;
    wm.strategy_container->iFreeManNum = 2;
    wm.strategy_container->iClosestDistBallFreeManNum = 2;
    decision.Freeman_Situation = ASSIST_ATTACK;  // no change, so the state stays
    decision.Motion_State = DEAD_PERIOD;
    int n = 0;
    std::string out;
    while (decision.Motion_State == DEAD_PERIOD && n < 500) {
        out = Cycle();
        ++n;
        EXPECT_FALSE(HasLine(out, "PlayOn"));
    }
    EXPECT_LT(n, 500) << "the straight posture never finished";
    EXPECT_GT(n, 1);
    EXPECT_NE(std::string::npos, out.find("最近的队友"));
    EXPECT_EQ(ACTION_READY, decision.Motion_State);
}

TEST(FreeManKickOff, KickerWalksBeyondTheBallAndKicksPastTheCentre)
{
    struct Row {
        double x;
        bool bNewTarget;
        bool bKicks;
    };
    // Ball at the centre; the kicker comes from behind on its left.
    const Row rows[] = {{-1, true, false}, {0.1, false, false}, {0.2, false, true}};
    Place(8, Vector(-2.5, -1, 0), Vector(0, 0, 0), "KickOff_Left");
    Cycle();
    ExpectNear(Vector(3.4285, 1.3714, 0), decision.KickOffPos, 1e-3);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        const Vector before = decision.KickOffPos;
        Place(8, Vector(row.x, -1, 0), Vector(0, 0, 0), "KickOff_Left");
        const std::string out = Cycle();
        if (row.bNewTarget)
            ExpectNear(decision.EstimateWalkToPos_kickoff(), decision.KickOffPos);
        else
            ExpectNear(before, decision.KickOffPos);
        const std::string walk = "    skill.WalkTo\n";
        const std::string kick = "    skill.MicroAdjustForShoot\n     ACT.KickLeft\n";
        const size_t at = out.find(walk);
        ASSERT_NE(std::string::npos, at) << out;
        EXPECT_EQ(row.bKicks, out.find(kick, at) != std::string::npos) << out;
    }
    // On the ball the kicker does nothing at all.
    Place(8, Vector(0, 0, 0), Vector(0, 0, 0), "KickOff_Left");
    EXPECT_EQ("", Cycle());
    // A position that is not a number is not "on the ball".
    Place(8, Vector(kNaN, 0, 0), Vector(0, 0, 0), "KickOff_Left");
    EXPECT_TRUE(HasLine(Cycle(), "    skill.WalkTo"));
}

TEST(FreeManKickOff, OthersWaitUntilASecondAfterTheLastKickOffCycle)
{
    struct Row {
        int iUnum;
        const char* mode;
        bool bSquat;
        bool bWaits;
    };
    const Row rows[] = {{11, "KickOff_Left", true, true},
                        {7, "KickOff_Left", false, true},
                        {10, "KickOff_Left", false, true},
                        {9, "KickOff_Right", false, false}};
    const std::vector<double> squat = FirstCycleOf([] { return ACT.Squat(); });
    const std::vector<double> step = FirstCycleOf([] { return ACT.StaticWalk(); });
    ASSERT_FALSE(SameCommands(squat, step));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.iUnum);
        Place(row.iUnum, Vector(-3, 0, 0), Vector(0, 0, 0), row.mode, {{2, Vector(-1, 0, 0)}});
        wm.strategy_container->iClosestDistBallTeammateNum = 2;
        wm.strategy_container->iFreeManNum = 2;
        wm.m_dGameTime = 0;
        ACT.ClearAll();
        Cycle();
        EXPECT_TRUE(SameCommands(row.bSquat ? squat : step, Commands()));

        // "PlayOn": steps in place, no situation machine, while within 1.0 s.
        wm.m_sPlayMode = "PlayOn";
        for (double t : {0.5, 0.98}) {
            wm.m_dGameTime = t;
            ACT.ClearAll();
            const std::string out = Cycle();
            EXPECT_EQ(row.bWaits, out.find("最近的队友") == std::string::npos) << t;
            if (row.bWaits) {
                EXPECT_TRUE(SameCommands(step, Commands()));
            }
        }
        wm.m_dGameTime = 1.0;
        EXPECT_EQ(row.bWaits, Cycle().find("最近的队友") == std::string::npos);
        EXPECT_NE(std::string::npos, Cycle().find("最近的队友"));
        ACT.ClearAll();
        skill.ClearAll();
        decision.Motion_State = ACTION_READY;
    }
}

namespace {

struct SetPieceRow {
    const char* mode;
    int iUnum;
    Vector vBall;
    Vector vMate3;  // the teammate player 7 watches for the ball
    std::function<Vector()> position;
    SITUATION_FREEMAN situation;
    MOTION_STATE after;  // STEP_PERIOD: arrived at once, so the position was right
};

// A set piece's first cycle: the player placed where the row expects it to go.
void FirstSetPieceCycle(const SetPieceRow& row, Vector vSelf)
{
    Place(row.iUnum, vSelf, row.vBall, row.mode, {{3, row.vMate3}});
    decision.bFirstCheck = false;
    decision.Motion_State = ACTION_READY;
    skill.ClearAll();
    ACT.ClearAll();
}

}  // namespace

TEST(FreeManSetPiece, FirstCycleChoosesThePartAndWalksToItsPosition)
{
    const Vector far(-9, 0, 0);
    const Vector kickInBall(3, 4.5, 0);
    const Vector cornerUs(8, 6, 0);  // the taker stands well behind it
    const Vector cornerOpp(-10.4, 6.9, 0);
    const SetPieceRow rows[] = {
        {"KickIn_Left", 7, kickInBall, kickInBall, [] { return wm.GetKickInAssistPos(); }, KICKINUS_ASSIST_ATTACK,
         STEP_PERIOD},
        {"KickIn_Left", 7, kickInBall, far, [] { return wm.GetShootPos(Vector(10.5, 0, 0), 0.3); }, KICKINUS_ATTACK,
         MICRO_PERIOD},
        {"KickIn_Right", 7, kickInBall, far, [] { return wm.LegalityKickInDefendPos(); }, KICKINOPP_DEFEND,
         STEP_PERIOD},
        {"KickIn_Right", 7, kickInBall, kickInBall, [] { return Vector(-1, 0, 0); }, KICKINOPP_ASSIST_DEFEND,
         STEP_PERIOD},
        {"corner_kick_left", 7, cornerUs, cornerUs, [] { return Vector(9.5, -0.5, 0); }, CORNERKICKUS_ASSIST_ATTACK,
         STEP_PERIOD},
        {"corner_kick_left", 7, cornerUs, far, [] { return wm.GetShootPos(kAim, 0.4999); }, CORNERKICKUS_ATTACK,
         MICRO_PERIOD},
        {"corner_kick_right", 7, cornerOpp, far, [] { return wm.LegalityKickInDefendPos(); }, CORNERKICKOPP_DEFEND,
         STEP_PERIOD},
        {"corner_kick_right", 7, cornerOpp, cornerOpp, [] { return Vector(-1, 0, 0); }, CORNERKICKOPP_ASSIST_DEFEND,
         STEP_PERIOD},
        {"goal_kick_left", 9, Vector(-9, 0, 0), far, [] { return Vector(-9, 3.3, 0); }, GOALKICKUS_LEFT, STEP_PERIOD},
        {"goal_kick_left", 9, Vector(-9, 0, 0), far, [] { return Vector(-3, -2, 0); }, GOALKICKUS_RIGHT, STEP_PERIOD},
        {"goal_kick_right", 10, Vector(9, 0, 0), far, [] { return Vector(4, -2.2, 0); }, GOALKICKOPP_RIGHT,
         STEP_PERIOD},
        {"goal_kick_right", 8, Vector(9, 0, 0), far, [] { return Vector(8, 0, 0); }, GOALKICKOPP_LEFT, STEP_PERIOD},
        {"goal_kick_right", 7, Vector(9, 0, 0), far, [] { return Vector(7.5, 1, 0); }, GOALKICKOPP_LEFT, STEP_PERIOD},
    };
    for (const SetPieceRow& row : rows) {
        SCOPED_TRACE(std::string(row.mode) + " " + std::to_string(row.situation));
        // The position is taken with the player behind the ball, where it will stand.
        FirstSetPieceCycle(row, Vector(-9.5, 0, 0));
        const Vector target = row.position();
        FirstSetPieceCycle(row, target);
        const std::string out = Cycle();
        EXPECT_EQ(row.situation, decision.Freeman_Situation);
        EXPECT_EQ(row.after, decision.Motion_State);
        EXPECT_TRUE(decision.bFirstCheck);
        EXPECT_EQ(row.situation == CORNERKICKUS_ATTACK, HasLine(out, "CORNERKICKUS_ATTACK"));
        // Only the kick-in defender steps in place right on arrival.
        if (row.after == STEP_PERIOD) {
            EXPECT_EQ(row.situation == KICKINOPP_DEFEND, timer.IsTimerRun());
        }

        // Away from it the player walks there and keeps the part it chose.
        Place(row.iUnum, target + Vector(0, -2, 0), row.vBall, row.mode, {{3, row.vMate3}});
        decision.Motion_State = ACTION_READY;
        Cycle();
        EXPECT_EQ(row.situation, decision.Freeman_Situation);
        EXPECT_EQ(WALK_PERIOD, decision.Motion_State);
    }
}

TEST(FreeManSetPiece, CornerTakerWaitsForTheBallAndAnUnexpectedPartComplains)
{
    Place(7, Vector(9.5, 6, 0), Vector(10.4, 6.9, 0), "corner_kick_left", {{3, Vector(-9, 0, 0)}});
    Cycle();
    ASSERT_EQ(CORNERKICKUS_ATTACK, decision.Freeman_Situation);
    decision.Motion_State = MICRO_PERIOD;
    EXPECT_TRUE(HasLine(Cycle(), "Waiting for Mate !!!!"));
    EXPECT_EQ(MICRO_PERIOD, decision.Motion_State);

    struct Row {
        const char* mode;
        const char* complaint;  // "" for none
    };
    const Row rows[] = {
        {"KickIn_Left", "There was something wrong with KICKINUS!!!!"},
        {"KickIn_Right", ""},
        {"corner_kick_left", "There was something wrong with CornerKickUs!!!!"},
        {"corner_kick_right", "There was something wrong with CornerKickOpp!!!!"},
        {"goal_kick_left", "There was something wrong with GoalKickUs!!!!"},
        {"goal_kick_right", "There was something wrong with GoalKickOpp!!!!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        Place(7, Vector(-3, 0, 0), Vector(0, 0, 0), row.mode);
        decision.LastPlayMode = row.mode;
        decision.bFirstCheck = true;  // the part is chosen already ...
        decision.Freeman_Situation = ATTACK_SHOOT;  // ... but is none of this set piece's
        decision.Motion_State = ACTION_READY;
        const std::string expected = std::string(row.complaint).empty() ? "" : std::string(row.complaint) + "\n";
        EXPECT_EQ(expected, Cycle());
        EXPECT_EQ(ACTION_READY, decision.Motion_State);
    }
}
