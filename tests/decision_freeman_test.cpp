// The free players' role step driven through scripted world-model states:
// beams of the stoppages, the kick-off, the set pieces, the "PlayOn"
// situation machine, its handlers and the target points they walk to.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "agent_state.h"
#include "output_lines.h"
#include "acthandle.h"
#include "connection.h"
#include "decision.h"
#include "fake_server.h"
#include "naowalk.h"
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
class FreeManBeamTest : public AgentTest {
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
        // Both series need nine cycles from the first beam on; what fits of
        // them is still compared, to show what was sent.
        EXPECT_LE(f + 9, beams.size()) << "the first beam came in cycle " << f;
        std::vector<std::vector<std::string>> expected(beams.size());
        for (size_t i = 0; i < 5 && f + i < expected.size(); ++i)
            expected[f + i].push_back(first);
        for (size_t i = 0; i < 5 && f + 4 + i < expected.size(); ++i)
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
        EXPECT_TRUE(timer.IsTimerRun());  // after the settling step the crouch is held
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

using FreeManStep = AgentTest;

// What a cycle shows of the skeleton: whether the step reached the dispatch.
TEST_F(FreeManStep, FallAndRunningActionsComeBeforeThePlayModeDispatch)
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

TEST_F(FreeManStep, StuckPlayerStandsStraightThenGoesReady)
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

using FreeManKickOff = AgentTest;

TEST_F(FreeManKickOff, KickerWalksBeyondTheBallAndKicksPastTheCentre)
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

TEST_F(FreeManKickOff, OthersWaitUntilASecondAfterTheLastKickOffCycle)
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
    bool bTaker;  // lines up on the ball on arrival; the others step in place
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

using FreeManSetPiece = AgentTest;

TEST_F(FreeManSetPiece, FirstCycleChoosesThePartAndWalksToItsPosition)
{
    const Vector far(-9, 0, 0);
    const Vector kickInBall(3, 4.5, 0);
    const Vector cornerUs(8, 6, 0);  // the taker stands well behind it
    const Vector cornerOpp(-10.4, 6.9, 0);
    const SetPieceRow rows[] = {
        {"KickIn_Left", 7, kickInBall, kickInBall,
         [] { return wm.GetKickInAssistPos(); }, KICKINUS_ASSIST_ATTACK, false},
        {"KickIn_Left", 7, kickInBall, far,
         [] { return wm.GetShootPos(Vector(10.5, 0, 0), 0.3); }, KICKINUS_ATTACK, true},
        {"KickIn_Right", 7, kickInBall, far, [] { return wm.LegalityKickInDefendPos(); }, KICKINOPP_DEFEND, false},
        {"KickIn_Right", 7, kickInBall, kickInBall, [] { return Vector(-1, 0, 0); }, KICKINOPP_ASSIST_DEFEND, false},
        {"corner_kick_left", 7, cornerUs, cornerUs,
         [] { return Vector(9.5, -0.5, 0); }, CORNERKICKUS_ASSIST_ATTACK, false},
        {"corner_kick_left", 7, cornerUs, far,
         [] { return wm.GetShootPos(kAim, 0.4999); }, CORNERKICKUS_ATTACK, true},
        {"corner_kick_right", 7, cornerOpp, far,
         [] { return wm.LegalityKickInDefendPos(); }, CORNERKICKOPP_DEFEND, false},
        {"corner_kick_right", 7, cornerOpp, cornerOpp,
         [] { return Vector(-1, 0, 0); }, CORNERKICKOPP_ASSIST_DEFEND, false},
        {"goal_kick_left", 9, Vector(-9, 0, 0), far, [] { return Vector(-9, 3.3, 0); }, GOALKICKUS_LEFT, false},
        {"goal_kick_left", 9, Vector(-9, 0, 0), far, [] { return Vector(-3, -2, 0); }, GOALKICKUS_RIGHT, false},
        {"goal_kick_right", 10, Vector(9, 0, 0), far, [] { return Vector(4, -2.2, 0); }, GOALKICKOPP_RIGHT, false},
        {"goal_kick_right", 8, Vector(9, 0, 0), far, [] { return Vector(8, 0, 0); }, GOALKICKOPP_LEFT, false},
        {"goal_kick_right", 7, Vector(9, 0, 0), far, [] { return Vector(7.5, 1, 0); }, GOALKICKOPP_LEFT, false},
    };
    for (const SetPieceRow& row : rows) {
        SCOPED_TRACE(std::string(row.mode) + " " + std::to_string(row.situation));
        // The position is taken with the player behind the ball, where it will stand.
        FirstSetPieceCycle(row, Vector(-9.5, 0, 0));
        const Vector target = row.position();
        FirstSetPieceCycle(row, target);
        const std::string out = Cycle();
        EXPECT_EQ(row.situation, decision.Freeman_Situation);
        // Arrived at once, so the position was right.
        if (row.bTaker) {
            EXPECT_TRUE(decision.Motion_State == MICRO_PERIOD || decision.Motion_State == ACTION_READY)
                << decision.Motion_State;
        } else {
            EXPECT_EQ(STEP_PERIOD, decision.Motion_State);
        }
        EXPECT_TRUE(decision.bFirstCheck);
        EXPECT_EQ(row.situation == CORNERKICKUS_ATTACK, HasLine(out, "CORNERKICKUS_ATTACK"));
        // Only the kick-in defender steps in place right on arrival.
        if (!row.bTaker) {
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

TEST_F(FreeManSetPiece, CornerTakerWaitsForTheBallAndAnUnexpectedPartComplains)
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

namespace {

// The strategy record as the world model fills it for a free player: the
// closest of teammates 1 to 3, the other free man 2, the nearer free man.
void Record(int iClosestMate, int iClosestFreeMan)
{
    wm.strategy_container->iClosestDistBallTeammateNum = iClosestMate;
    wm.strategy_container->iFreeManNum = 2;
    wm.strategy_container->iClosestDistBallFreeManNum = iClosestFreeMan;
}

std::string Update()
{
    testing::internal::CaptureStdout();
    decision.EstimateSituationUpdate_FreeMan();
    return testing::internal::GetCapturedStdout();
}

}  // namespace

using FreeManSituation = AgentTest;

TEST_F(FreeManSituation, ANewClosestTeammateIsBelievedOnlyAfterTwelveHeldCycles)
{
    // Teammate 3 is at the ball and the other free man far: without the hold
    // the agent would assist.
    Place(9, Vector(-3, 0, 0), Vector(3, 0, 0), "PlayOn", {{3, Vector(2.9, 0, 0)}, {2, Vector(-3, 5, 0)}});
    Record(3, 2);
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(HasLine(Update(), "9最近的队友"));
        EXPECT_EQ(ATTACK_SHOOT, decision.Freeman_Situation);
    }
    // The twelfth held cycle: a ball x that is not a number is no place to attack.
    wm.m_vBallPos.Vx = kNaN;
    Update();
    EXPECT_EQ(URGENCY_DEFEND, decision.Freeman_Situation);
    wm.m_vBallPos.Vx = 3;
    EXPECT_TRUE(HasLine(Update(), "3最近的队友"));
    EXPECT_EQ(ASSIST_ATTACK, decision.Freeman_Situation);
    // The hold is used up for the whole run: a change back is believed at once.
    Record(2, 2);
    EXPECT_TRUE(HasLine(Update(), "2最近的队友"));
}

TEST_F(FreeManSituation, AttackerByClosenessThenTheBallsPlaceOrTheOtherFreeMansDistance)
{
    struct Row {
        Vector self, ball, mate2, mate3;
        bool bClosestFreeMan;
        SITUATION_FREEMAN expected;
    };
    const Vector far(-3, 6, 0);
    const Row rows[] = {
        // Not the attacker: by the distance to the other free man.
        {{2, 0, 0}, {5, 0, 0}, {2, 1.0, 0}, {4.9, 0, 0}, false, ATTACK_SHOOT},
        {{2, 0, 0}, {5, 0, 0}, {2, 0.4, 0}, {4.9, 0, 0}, false, AVOID_TEAM},
        {{2, 0, 0}, {5, 0, 0}, {2, 1.5, 0}, {4.9, 0, 0}, false, ASSIST_ATTACK},
        {{2, 0, 0}, {5, 0, 0}, {2, 1.5, 0}, {4.9, 0, 0}, true, ATTACK_SHOOT},
        {{-2, 0, 0}, {-5, 0, 0}, {-2, 1.5, 0}, {-4.9, 0, 0}, false, URGENCY_DEFEND},
        {{-2, 0, 0}, {-5, 0, 0}, {-2, 1.5, 0}, {-4.9, 0, 0}, true, ATTACK_SHOOT},
        // The attacker: by the ball's place.
        {{7, 0, 0}, {7.49, 0, 0}, far, {0, 0, 0}, false, ATTACK_SHOOT},
        {{7, 0, 0}, {7.5, 0, 0}, far, {0, 0, 0}, false, ATTACK_BALL},
        {{-5.2, 0, 0}, {-5, 0, 0}, far, {0, 0, 0}, false, URGENCY_DEFEND},
        // Up to 0.5 m farther from the ball than the closest teammate still attacks.
        {{4.4, 0, 0}, {5, 0, 0}, far, {4.8, 0, 0}, false, ATTACK_SHOOT},
        {{4.2, 0, 0}, {5, 0, 0}, far, {4.8, 0, 0}, false, ASSIST_ATTACK},
    };
    Place(9, Vector(0, 0, 0), Vector(0, 0, 0));
    Record(2, 2);
    Update();  // teammate 2 accepted as the closest, nothing held
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.self.Vx) + " " + std::to_string(row.expected));
        Place(9, row.self, row.ball, "PlayOn", {{2, row.mate2}, {3, row.mate3}});
        Record(3, row.bClosestFreeMan ? 9 : 2);
        for (int n = 0; n < 13; ++n)  // let teammate 3 be believed
            Update();
        EXPECT_EQ(row.expected, decision.Freeman_Situation);
    }
}

// Walking on the walk engine, one cycle into a stride, when the situation
// changes: the stride ends and the engine takes its last step before the new
// handler walks again. Cut and sent back to its start posture at once, the
// robot was thrown over by its own momentum.
TEST_F(FreeManSituation, AChangeWhileWalkingLetsTheWalkEngineStop)
{
    Place(9, Vector(-3, 0, 0), Vector(3, 0, 0), "PlayOn", {{2, Vector(2.9, 0, 0)}});
    Record(2, 2);
    decision.Freeman_Situation = ATTACK_SHOOT;
    decision.Motion_State = WALK_PERIOD;
    decision.bActionFinish = false;
    skill.m_iWalkType = 2;
    testing::internal::CaptureStdout();
    naowalk.mIsInit = false;
    naowalk.ExecuteWalk(0);  // loads the gait
    testing::internal::GetCapturedStdout();
    naowalk.mPhase = NORMAL_STEP;
    naowalk.mPhaseStartCycle = static_cast<int>(wm.GetCycle());
    naowalk.mPhaseCycle = 4;
    Update();
    ASSERT_EQ(ASSIST_ATTACK, decision.Freeman_Situation);

    std::vector<TPhase> phases;
    std::string out;
    for (int n = 0; n < 200 && decision.Motion_State != ACTION_READY; ++n) {
        ++wm.m_iCycle;
        out += Cycle();
        phases.push_back(naowalk.mPhase);
    }
    EXPECT_EQ(ACTION_READY, decision.Motion_State);
    ASSERT_FALSE(phases.empty());
    EXPECT_NE(PREPARE, phases.front()) << "the stride was cut";
    EXPECT_NE(phases.end(), std::find(phases.begin(), phases.end(), LAST_STEP));
    EXPECT_TRUE(HasLine(out, "rotate")) << out;
    EXPECT_FALSE(HasLine(out, "FreeMan_AssistAttack")) << "the new handler ran before the stop ended";
    ACT.ClearAll();
    skill.ClearAll();
    decision.Motion_State = ACTION_READY;
}

// The update alone, then through the step: a walk or a fine positioning
// under way is stopped by the continuation (it settles with a step in place)
// and only then, from ready, does the new situation's handler start.
TEST_F(FreeManSituation, AChangeStopsAWalkOrAFinePositioningFirst)
{
    struct Row {
        SITUATION_FREEMAN before;
        MOTION_STATE state;
        MOTION_STATE after;
    };
    const Row rows[] = {
        {ATTACK_SHOOT, WALK_PERIOD, STOP_WALK_PERIOD},
        {ATTACK_SHOOT, MICRO_PERIOD, STOP_MICRO_PERIOD},
        {ATTACK_SHOOT, STEP_PERIOD, ACTION_READY},
        {ASSIST_ATTACK, WALK_PERIOD, WALK_PERIOD},  // no change
    };
    Place(9, Vector(-3, 0, 0), Vector(3, 0, 0), "PlayOn", {{2, Vector(2.9, 0, 0)}});
    Record(2, 2);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        decision.Freeman_Situation = row.before;
        decision.Motion_State = row.state;
        Update();
        EXPECT_EQ(ASSIST_ATTACK, decision.Freeman_Situation);
        EXPECT_EQ(row.after, decision.Motion_State);
    }

    // Lining up on a ball just short of x = 7.5 (fall check on, so no kick
    // is handed over yet); the ball rolls to 7.5: attack near the goal.
    Place(9, Vector(7.05, 0, 0), Vector(7.49, 0, 0), "PlayOn", {{2, Vector(-3, 6, 0)}});
    Record(2, 2);
    wm.m_bNeedCheckFall = true;
    decision.Freeman_Situation = ATTACK_SHOOT;
    decision.Motion_State = MICRO_PERIOD;
    decision.bActionFinish = true;
    skill.MicroAdjustForShoot(Vector(0, 0, 0), true, true);
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(HasLine(Cycle(), "MICRO_PERIOD"));
        EXPECT_EQ(MICRO_PERIOD, decision.Motion_State);
    }
    wm.m_vBallPos = Vector(7.5, 0, 0);
    std::string out = Cycle();
    EXPECT_EQ(ATTACK_BALL, decision.Freeman_Situation);
    EXPECT_EQ(STOP_MICRO_PERIOD, decision.Motion_State);
    EXPECT_FALSE(HasLine(out, "FreeMan_Attack_Shoot1")) << out;
    int stops = 0;
    while (decision.Motion_State == STOP_MICRO_PERIOD && stops < 100) {
        out = Cycle();
        ++stops;
        EXPECT_TRUE(HasLine(out, "-----------------------STOP")) << out;
        EXPECT_FALSE(HasLine(out, "PlayOn")) << out;
    }
    EXPECT_GT(stops, 1) << "the stop settles with a step in place";
    EXPECT_LT(stops, 100);
    EXPECT_EQ(ACTION_READY, decision.Motion_State);
    EXPECT_TRUE(LinesInOrder(Cycle(), {"PlayOn", "FreeMan_Attack_Shoot1", "ACTION_READY1", "WALK_PERIOD1"}));
    EXPECT_EQ(WALK_PERIOD, decision.Motion_State);
    ACT.ClearAll();
    skill.ClearAll();
    decision.Motion_State = ACTION_READY;
}

namespace {

std::string Printed(const std::string& label, const Vector& v)
{
    std::ostringstream os;
    os << label << v;
    return os.str();
}

template <typename F>
std::string Capture(F f)
{
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// Puts the agent on its shooting position for the ball (which depends on
// where the agent stands, so it is settled by a few rounds).
void StandOnAttackPoint(Vector vBall)
{
    Vector self = vBall - Vector(0.5, 0, 0);
    for (int i = 0; i < 4; ++i) {
        Place(9, self, vBall);
        self = decision.EstimateAttackPoint_F();
    }
    Place(9, self, vBall);
}

}  // namespace

using FreeManHandler = AgentTest;

TEST_F(FreeManHandler, ShooterWalksToItsPointThenLinesUpOnTheBall)
{
    StandOnAttackPoint(Vector(-2, 3, 0));
    decision.Motion_State = ACTION_READY;
    const std::string out = Capture([] { decision.FreeMan_Attack_Shoot(); });
    const Vector point = decision.EstimateAttackPoint_F();
    ExpectNear(point, decision.Attack_Point);
    EXPECT_TRUE(LinesInOrder(
        out, {"ACTION_READY", Printed("AttAck Point: ", point), "WALK_PERIOD", Printed("Attack_Point:", point)}))
        << out;
    EXPECT_EQ(MICRO_PERIOD, decision.Motion_State);
    EXPECT_TRUE(decision.bActionFinish);
}

TEST_F(FreeManHandler, FinePositioningKicksOnlyWithTheBallInReachElseWalksBack)
{
    struct Row {
        double dBall;        // ground distance to the ball straight ahead
        bool bLastFinished;  // bActionFinish before the call
        bool bCheckFall;
        MOTION_STATE after;
        KICK_TYPE kick;
    };
    const Row rows[] = {
        {0.3, true, false, WALK_PERIOD, KICK_NONE},    // too close: walk back to the shooting position
        {2.5, true, false, WALK_PERIOD, KICK_NONE},    // too far
        {0.45, true, false, KICK_PERIOD, KICK},        // lining up: the kick is handed over
        {0.45, true, true, MICRO_PERIOD, KICK_NONE},   // fall check on: no kick yet
        {0.3, false, false, KICK_PERIOD, KICK},        // an unfinished lining up goes on
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.dBall) + (row.bLastFinished ? " finished" : " running"));
        Place(9, Vector(0, 0, 0), Vector(row.dBall, 0, 0));
        skill.MicroAdjustForShoot(Vector(0, 0, 0), true, true);
        wm.m_bNeedCheckFall = row.bCheckFall;
        decision.Motion_State = MICRO_PERIOD;
        decision.Kick_Type = KICK_NONE;
        decision.bActionFinish = row.bLastFinished;
        const std::string out = Capture([] { decision.FreeMan_Attack_Shoot(); });
        EXPECT_EQ(row.after, decision.Motion_State);
        EXPECT_EQ(row.kick, decision.Kick_Type);
        if (row.after == WALK_PERIOD) {
            ExpectNear(decision.EstimateAttackPoint_F(), decision.Attack_Point);
            EXPECT_TRUE(HasLine(out, Printed("MICRO_PERIOD_Attack_Point", decision.Attack_Point))) << out;
        }
    }
}

TEST_F(FreeManHandler, NearTheGoalTheAttackerGoesBehindTheBallAndKeepsLiningUp)
{
    Place(9, Vector(6, 0, 0), Vector(8, 0, 0));
    decision.Motion_State = ACTION_READY;
    const std::string out = Capture([] { decision.FreeMan_Attack_Shoot1(); });
    ExpectNear(Vector(7.85, 0, 0), decision.Attack_Point);
    EXPECT_TRUE(LinesInOrder(out, {"FreeMan_Attack_Shoot1", "ACTION_READY1", "WALK_PERIOD1",
                                   Printed("Attack_Point11:", Vector(7.85, 0, 0)), "StepToPos"}))
        << out;
    EXPECT_EQ(WALK_PERIOD, decision.Motion_State);

    // Close to the ball by the record: the kick is marked, the state stays.
    Place(9, Vector(7.7, 0, 0), Vector(8, 0, 0));
    wm.strategy_container->dBallDistToMe = 0.3;
    wm.m_bNeedCheckFall = false;
    decision.Motion_State = MICRO_PERIOD;
    decision.bActionFinish = true;
    // (the fine positioning's own trace may leave its line open before it)
    EXPECT_NE(std::string::npos, Capture([] { decision.FreeMan_Attack_Shoot1(); }).find("KICK1\n"));
    EXPECT_EQ(KICK, decision.Kick_Type);
    EXPECT_EQ(MICRO_PERIOD, decision.Motion_State);

    // Out of reach: back to the shooting position, not to the point behind the ball.
    skill.MicroAdjustForShoot(Vector(0, 0, 0), true, true);
    Place(9, Vector(6, 0, 0), Vector(8, 0, 0));
    wm.strategy_container->dBallDistToMe = 2;
    decision.bActionFinish = true;
    Capture([] { decision.FreeMan_Attack_Shoot1(); });
    EXPECT_EQ(WALK_PERIOD, decision.Motion_State);
    ExpectNear(decision.EstimateAttackPoint_F(), decision.Attack_Point);
}

TEST_F(FreeManHandler, SupportPlayersWalkToTheAssistPointOrStepAside)
{
    // The assist point 2 m short of the ball from the own goal.
    Place(9, Vector(-2, 0, 0), Vector(0, 0, 0));
    decision.Motion_State = ACTION_READY;
    EXPECT_EQ(0u, Capture([] { decision.FreeMan_AssistAttack(); }).find("FreeMan_AssistAttack\n"));
    ExpectNear(Vector(-2, 0, 0), decision.Assist_Attack_Point);
    EXPECT_EQ(STEP_PERIOD, decision.Motion_State);
    Place(9, Vector(-4, 1, 0), Vector(0, 0, 0));
    decision.Motion_State = ACTION_READY;
    Capture([] { decision.FreeMan_AssistAttack(); });
    EXPECT_EQ(WALK_PERIOD, decision.Motion_State);
    decision.Motion_State = TURN_PERIOD;
    Capture([] { decision.FreeMan_AssistAttack(); });
    EXPECT_EQ(ACTION_READY, decision.Motion_State);

    // Stepping aside: the point is set, the walk is the continuation's.
    Place(9, Vector(1.3, 0, 0), Vector(5, 0, 0), "PlayOn", {{2, Vector(1, 0, 0)}});
    Record(2, 2);
    decision.FreeMan_AvoidTeam();
    ExpectNear(Vector(1.55, 0, 0), decision.Avoid_Team_Point);
    EXPECT_EQ(AVOID_PERIOD, decision.Motion_State);
    EXPECT_TRUE(decision.bActionFinish);
    Place(9, Vector(1.5, 0, 0), Vector(5, 0, 0), "PlayOn", {{2, Vector(1, 0, 0)}});
    const std::string out = Cycle();
    EXPECT_EQ(ACTION_READY, decision.Motion_State);
    EXPECT_EQ(std::string::npos, out.find("最近的队友"));  // no situation update in that cycle
}

TEST_F(FreeManHandler, DribblerRunsTheDribbleAndSaysWhetherItIsDone)
{
    Place(9, Vector(1, 0, 0), Vector(2, 0, 0));
    decision.Motion_State = ACTION_READY;
    const std::string out = Capture([] { decision.FreeMan_DaiQiu(); });
    EXPECT_TRUE(LinesInOrder(out, {"daiqiu", "ACTION_READY", "WALK_PERIOD", " WALK_PERIOD  ***************尚未完成"}))
        << out;
    ExpectNear(Vector(0, 0, 0), decision.Assist_Attack_Point);  // 2 m short of the ball at (2, 0)
    EXPECT_EQ(WALK_PERIOD, decision.Motion_State);
    decision.Motion_State = KICK_PERIOD;
    Capture([] { decision.FreeMan_DaiQiu(); });
    EXPECT_EQ(ACTION_READY, decision.Motion_State);
}

using FreeManTargets = AgentTest;

TEST_F(FreeManTargets, PointsOnTheLinesThroughTheBallAndNoneNotANumber)
{
    struct Row {
        const char* what;
        Vector self, ball, mate2;
        Vector (Decision::*target)();
        Vector expected;
    };
    const Row rows[] = {
        {"behind the ball", {0, 0, 0}, {9, 0, 0}, {}, &Decision::EstimateWalkToPos_F, {8.85, 0, 0}},
        {"ball on the aim point", {0, 0, 0}, kAim, {}, &Decision::EstimateWalkToPos_F, {10.35, 0, 0}},
        {"kick-off", {-2.5, -1, 0}, {0, 0, 0}, {}, &Decision::EstimateWalkToPos_kickoff, {3.42848, 1.37139, 0}},
        {"kick-off on the ball", {0, 0, 0}, {0, 0, 0}, {}, &Decision::EstimateWalkToPos_kickoff, {1, 0, 0}},
        {"aside", {1.3, 0, 0}, {5, 0, 0}, {1, 0, 0}, &Decision::EstimateAvoidTeamPoint_F, {1.55, 0, 0}},
        {"aside on top", {1, 0, 0}, {5, 0, 0}, {1, 0, 0}, &Decision::EstimateAvoidTeamPoint_F, {0.45, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Place(9, row.self, row.ball, "PlayOn", {{2, row.mate2}});
        Record(2, 2);
        ExpectNear(row.expected, (decision.*row.target)(), 1e-5);
    }
}

TEST_F(FreeManTargets, AssistPointMovesOnlyInJumpsAndStaysOutOfTheGoalArea)
{
    struct Row {
        Vector ball;
        Vector expected;
    };
    const Row rows[] = {
        {{0, 0, 0}, {-2, 0, 0}},      // 2 m from the start (0, 0, 0): taken
        {{0.3, 0, 0}, {-2, 0, 0}},    // 0.3 m away: held
        {{-9, 0, 0}, {-5.5, 0, 0}},   // (-11, 0) raised to x = -5.5
        {{1, 0, 0}, {-1, 0, 0}},
        {{-10.5, 0, 0}, {-1, 0, 0}},  // ball on the goal centre: no line, held
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ball.Vx);
        Place(9, Vector(0, 3, 0), row.ball);
        ExpectNear(row.expected, decision.EstimateAssistAttackPoint_F());
    }
}

using FreeManStepDeathTest = AgentTest;

TEST_F(FreeManStepDeathTest, GameOverEndsTheProcessOnceNothingIsRunning)
{
    Place(9, Vector(-3, 0, 0), Vector(3, 0, 0), "GameOver");
    decision.Motion_State = StaticWalk_PERIOD;  // a running step is continued first
    EXPECT_EQ("", Cycle());
    decision.Motion_State = ACTION_READY;
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            decision.FreeMan_DO();
        },
        testing::ExitedWithCode(0), "^ Bye Bye!\n$");
}
