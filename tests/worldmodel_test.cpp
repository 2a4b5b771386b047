// The world model's own state: taking a perception over, the score latch,
// the accessors, rounding and the strategy record's ownership.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

#include "agent_state.h"
#include "msgparse.h"
#include "nao.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;

namespace {

// Runs one cycle's parse and update with the printed lines put aside.
void Cycle(const std::string& perception)
{
    // std::cout's buffer is swapped for the stream's and restored after the update, so sink must
    // outlive the swap. Parsing comes first so the update reads this perception.
    std::ostringstream sink;
    std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
    SenseParse.Parse(perception);
    wm.UpdateAll();
    std::cout.rdbuf(out);
}

}  // namespace

using WorldModelState = AgentTest;

TEST_F(WorldModelState, TakesNumberAndSideOnceAndMirrorsTheLandmarks)
{
    // Without unum or team the number stays 0, the side stays left and every landmark stays at
    // zero.
    Cycle("(time (now 1.00))(GS (t 0.00) (pm BeforeKickOff))");
    EXPECT_EQ(0, wm.GetUnum());
    EXPECT_TRUE(wm.m_bIsLeft);
    for (const Vector& flag : wm.m_vFlagPos)
        EXPECT_TRUE(flag.Vx == 0 && flag.Vy == 0 && flag.Vz == 0);

    // The first message with a number and a side sets both; a right side mirrors the landmarks,
    // putting F_F1L at (14.5, -7).
    Cycle("(time (now 1.02))(GS (unum 7) (team right) (t 0.00) (pm BeforeKickOff))");
    EXPECT_EQ(7, wm.GetUnum());
    EXPECT_FALSE(wm.m_bIsLeft);
    EXPECT_DOUBLE_EQ(14.5, wm.m_vFlagPos[F_F1L].Vx);
    EXPECT_DOUBLE_EQ(-7, wm.m_vFlagPos[F_F1L].Vy);

    // The parser keeps its number too, but the world model would ignore a change.
    SenseParse.m_iUnum = 3;
    SenseParse.m_bIsLeft = true;
    Cycle("(time (now 1.04))");
    EXPECT_EQ(7, wm.GetUnum());
    EXPECT_FALSE(wm.m_bIsLeft);
}

TEST_F(WorldModelState, OpponentNameStaysWithTheFirstOneSeen)
{
    // UNKNOWTEAM stands until a name is set. Once FixB is taken, a later change on the parser is
    // ignored.
    Cycle("(time (now 1.00))");
    EXPECT_EQ("UNKNOWTEAM", wm.m_sOppTeamName);
    SenseParse.m_sOppTeamName = "FixB";
    Cycle("(time (now 1.02))");
    SenseParse.m_sOppTeamName = "Other";
    Cycle("(time (now 1.04))");
    EXPECT_EQ("FixB", wm.m_sOppTeamName);
}

TEST_F(WorldModelState, CopiesSensorsTimesAndCountsCycles)
{
    // Hinge names map to joint ids: hj1 to JID_HEAD_1, rlj6 to JID_RLEG_6. The second cycle
    // updates only hj1 and has no GYR, so rlj6 keeps -6.5 and the gyro keeps time 20.0.
    Cycle("(time (now 20.00))(GS (t 5.00) (pm PlayOn))(GYR (n torso) (rt 1 2 3))(HJ (n hj1) (ax 10))"
          "(HJ (n rlj6) (ax -6.5))(FRP (n rf) (c 0.01 0.02 0.03) (f 4 5 6))");
    Cycle("(time (now 20.02))(GS (t 5.02) (pm PlayOn))(HJ (n hj1) (ax 11))");
    EXPECT_EQ(2, wm.GetCycle());
    EXPECT_DOUBLE_EQ(20.02, wm.GetServerTime());
    EXPECT_DOUBLE_EQ(5.02, wm.GetGameTime());
    EXPECT_EQ("PlayOn", wm.GetPlayMode());
    EXPECT_EQ("torso", wm.m_Gyro.sName);
    EXPECT_DOUBLE_EQ(3, wm.m_Gyro.dz);
    EXPECT_DOUBLE_EQ(20.0, wm.m_Gyro.dTime);
    EXPECT_DOUBLE_EQ(0.02, wm.m_frp_rf.cy);
    EXPECT_DOUBLE_EQ(6, wm.m_frp_rf.dz);
    EXPECT_DOUBLE_EQ(11, wm.m_HJ[JID_HEAD_1].fAngle);
    EXPECT_DOUBLE_EQ(-6.5, wm.m_HJ[JID_RLEG_6].fAngle);
    EXPECT_EQ("rlj6", wm.m_HJ[JID_RLEG_6].sPerceptorName);
    EXPECT_EQ(JID_RLEG_6, wm.m_HJ[JID_RLEG_6].ID);
}

TEST_F(WorldModelState, LegModelHoldsThePreviousPerceptionsAngles)
{
    const double kDegToRad = 3.14159265358979 / 180.0;
    // The leg model trails by one perception: after the second cycle it holds -30 degrees in
    // radians (about -0.5236), while m_HJ already reads -45.
    Cycle("(time (now 1.00))(HJ (n llj4) (ax -30.00))");
    EXPECT_FLOAT_EQ(0.0f, gNao.uLINK[JID_LLEG_4].q);  // the constructed angles
    Cycle("(time (now 1.02))(HJ (n llj4) (ax -45.00))");
    EXPECT_NEAR(-30.0 * kDegToRad, gNao.uLINK[JID_LLEG_4].q, 1e-6);
    EXPECT_DOUBLE_EQ(-45.0, wm.m_HJ[JID_LLEG_4].fAngle);
}

TEST_F(WorldModelState, AGoalCountsOnceWhateverItsLength)
{
    Cycle("(GS (unum 9) (team left) (t 0.00) (pm PlayOn))");
    // Thirty consecutive Goal_Left cycles raise the own score only once.
    for (int i = 0; i < 30; ++i)
        Cycle("(GS (t 3.26) (pm Goal_Left))");
    EXPECT_EQ(11, wm.m_iMyScore);
    EXPECT_EQ(0, wm.m_iOppScore);
    // Straight from one goal mode to the other: only the first counts.
    Cycle("(GS (t 3.30) (pm Goal_Right))");
    EXPECT_EQ(0, wm.m_iOppScore);
    // A different mode in between reopens the latch, so this Goal_Right counts.
    Cycle("(GS (t 3.32) (pm KickOff_Right))");
    Cycle("(GS (t 3.34) (pm Goal_Right))");
    EXPECT_EQ(1, wm.m_iOppScore);
    EXPECT_EQ(11, wm.m_iMyScore);
}

TEST_F(WorldModelState, PlayerPositionsOnlyFromValidRecords)
{
    // Slots are the number minus one: slot 3 is teammate 4 and slot 10 is opponent 11. Invalid
    // records and numbers outside 1 to 11 return (0, 0, -100).
    wm.m_TeamMate[2] = VecPosInfo(Vector(1, 2, 0.4), 3, false);
    wm.m_TeamMate[3] = VecPosInfo(Vector(4, 5, 0.4), 3, true);
    wm.m_Opponent[10] = VecPosInfo(Vector(-7, 1, 0.5), 3, true);
    const struct {
        bool teammate;
        int num;
        Vector pos;
    } rows[] = {
        {true, 3, Vector(0, 0, -100)}, {true, 4, Vector(4, 5, 0.4)},   {true, 0, Vector(0, 0, -100)},
        {true, 12, Vector(0, 0, -100)}, {false, 11, Vector(-7, 1, 0.5)}, {false, -1, Vector(0, 0, -100)},
        {false, 1, Vector(0, 0, -100)},
    };
    for (const auto& row : rows) {
        const Vector got = row.teammate ? wm.GetTeammatePos(row.num) : wm.GetOppPos(row.num);
        EXPECT_TRUE(got == row.pos) << (row.teammate ? "teammate " : "opponent ") << row.num << " " << got;
    }
}

TEST_F(WorldModelState, RoundsHalfAwayFromZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row is value, decimals, expected. 1.235 gives 1.24 and -1.235 gives -1.24, NaN gives 0,
    // and 7.77 at -1 decimals gives 8, as 0 decimals would.
    const double rows[][3] = {
        {1.235, 2, 1.24}, {1.2345, 2, 1.23}, {0.004, 2, 0},  {-0.3, 2, -0.3},  {-1.234, 2, -1.23},
        {-2.5, 2, -2.5},  {2.5, 0, 3},       {-2.5, 0, -3},  {-1.0, 2, -1.0},  {-1.235, 2, -1.24},
        {3e12, 2, 3e12},  {-4e300, 2, -4e300}, {nan, 2, 0}, {7.77, -1, 8},
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(row[2], wm.Round(row[0], static_cast<int>(row[1]))) << row[0] << " at " << row[1];
    EXPECT_FALSE(std::signbit(wm.Round(-0.004, 2)));  // never printed as -0
    EXPECT_EQ(INFINITY, wm.Round(INFINITY, 2));
}

TEST_F(WorldModelState, StrategyRecordStartsAtZeroAndIsReleasedByTheWorldModel)
{
    // The test allocates the record and gives it to the world model, and deleting the model must
    // release it.
    WorldModel* model = new WorldModel();
    model->strategy_container = new Strategy_Context();
    const Strategy_Context& s = *model->strategy_container;
    EXPECT_EQ(0, s.dClosestDistBallTeammate);
    EXPECT_EQ(0, s.iClosestDistBallFreeManNum);
    EXPECT_FALSE(s.bIsTeammateClosestToBall);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(s.bTeammateAbnormal[i]);
        EXPECT_EQ(0, s.TeamAbnormalStTime[i]);
        EXPECT_EQ(0, s.iOppNumList[i]);
    }
    EXPECT_TRUE(s.TeamShootLine.vPoint2 == Vector());
    EXPECT_EQ(0, s.dCatchTime);
    // Released here, once; the sanitizer build reports a leak or a second release.
    delete model;
}

TEST_F(WorldModelState, ReceiveGaps)
{
    // Each gap is measured from the previous receive time. 1.00 after 0 and 0.06 after 1.02 count
    // as over time, 0.02 does not, and dRecvOverTime keeps the last gap.
    wm.SetTimeLastReceive(1.00);
    EXPECT_TRUE(wm.bNewInfo);
    EXPECT_TRUE(wm.bRecvOverTime);  // from 0
    wm.SetTimeLastReceive(1.02);
    EXPECT_FALSE(wm.bRecvOverTime);
    wm.SetTimeLastReceive(1.08);
    EXPECT_TRUE(wm.bRecvOverTime);
    EXPECT_NEAR(0.06, wm.dRecvOverTime, 1e-12);
    EXPECT_DOUBLE_EQ(1.08, wm.dTimeLastRecv);
}
