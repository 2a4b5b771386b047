// The perception parser on small hand-made texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "agent_state.h"
#include "msgparse.h"
#include "worldmodel.h"

// The tests drive the program's global world model and parser directly, so whatever one Parse call
// leaves behind is what the next call starts from; several tests below rely on that carry-over
// within a test.
extern WorldModel wm;
extern MsgParse SenseParse;

namespace {

// Two corner flags as seen from (-5, 0) facing +x on the left side: enough
// for localisation to succeed once the landmark table is filled.
const std::string kTwoFlags = "(F1R (pol 20.718 19.75 0)) (F2R (pol 20.718 -19.75 0))";

// Sets the uniform number and left side, then fills the landmark table, so a later See message
// with kTwoFlags can localise and its player blocks get read.
void KnowSelf(int unum)
{
    wm.m_iUnum = unum;
    wm.m_bIsLeft = true;
    wm.InitFlagPos();
}

// Wraps blocks in a perception stamped 12.34 with the two flags first, so localisation can run
// before any player block; the 12.34 is the sighting time one test checks.
std::string See(const std::string& inside)
{
    return "(time (now 12.34))(See " + kTwoFlags + " " + inside + ")";
}

// The three parts in message order (pol d h v) map to Px, Py, Pz; each must match within
// EXPECT_DOUBLE_EQ's four-ulp tolerance.
void ExpectPolar(const Polar& p, double d, double h, double v)
{
    EXPECT_DOUBLE_EQ(d, p.Px);
    EXPECT_DOUBLE_EQ(h, p.Py);
    EXPECT_DOUBLE_EQ(v, p.Pz);
}

// The name of the first number the parser holds that is not finite, or "".
std::string FirstNumberNotFinite(const MsgParse& p)
{
    // Name and value pairs in a fixed order, so the name returned points at the first offending
    // field.
    std::vector<std::pair<std::string, double>> values = {
        {"server time", p.m_dServerTime}, {"game time", p.m_dGameTime}, {"gyro x", p.m_Gyro.dx},
        {"gyro y", p.m_Gyro.dy},           {"gyro z", p.m_Gyro.dz},
    };
    // Both feet contribute six numbers each, contact point then force, all reported under one
    // name.
    const FRPInfo* feet[] = {&p.m_frp_lf, &p.m_frp_rf};
    for (const FRPInfo* f : feet)
        for (double v : {f->cx, f->cy, f->cz, f->dx, f->dy, f->dz})
            values.push_back({"foot pressure", v});
    // Each joint is reported under its perceptor name, e.g. "llj3".
    for (const HJInfo& joint : p.m_HJ)
        values.push_back({joint.sPerceptorName, joint.fAngle});
    std::vector<std::pair<std::string, Polar>> polars = {{"ball", p.m_PolBallPos.PolPos}};
    for (const PolPosInfo& flag : p.m_PolFlagPos)
        polars.push_back({"marker", flag.PolPos});
    // Eleven players per side, five parts each; names are one-based, so m_TeamMate[6] reports as
    // "player 7".
    for (int i = 0; i < 11; ++i) {
        for (const PlayerPolPosInfo* player : {&p.m_TeamMate[i], &p.m_Opponent[i]}) {
            for (const Polar& part : {player->headPos, player->rlowerarmPos, player->llowerarmPos,
                                      player->rfootPos, player->lfootPos})
                polars.push_back({"player " + std::to_string(i + 1), part});
        }
    }
    for (const auto& polar : polars)
        for (double v : {polar.second.Px, polar.second.Py, polar.second.Pz})
            values.push_back({polar.first, v});
    // The empty string means every collected number is finite, which is what the robustness test
    // expects.
    for (const auto& value : values)
        if (!std::isfinite(value.second))
            return value.first;
    return "";
}

}  // namespace

using ParserNumbers = AgentTest;

// Cases traced: "1.2.3" gives 1.23, so a second dot is passed over while digits keep accumulating;
// "" and "-" give 0; "007" gives 7.
TEST_F(ParserNumbers, DecimalReader)
{
    const struct {
        std::string text;
        double value;
    } rows[] = {
        {"3100", 3100}, {"-12.5", -12.5}, {".5", 0.5},  {"", 0},      {"-", 0},
        {"007", 7},     {"-0.00", 0},     {"1.2.3", 1.23}, {"3100.9", 3100.9},
        // Too long for a double: read as 0, like any number that cannot be read.
        {std::string(400, '9'), 0},
        {"-" + std::string(400, '7') + ".5", 0},
        {"1" + std::string(400, '0'), 0},
        {"0." + std::string(400, '0') + "1", 0},
    };
    // The trace is cut to 20 characters so the 400-character rows stay readable in failure output.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 20));
        EXPECT_DOUBLE_EQ(row.value, SenseParse.StringToFloat(row.text));
    }
    // Long but within range: still read.
    EXPECT_NEAR(1e300, SenseParse.StringToFloat("1" + std::string(300, '0')), 1e286);
}

// One unreadable number spoils only its own slot: the llj3 angle and the ball's first polar part
// become 0, while llj4 and the ball's other two parts are still read.
TEST_F(ParserNumbers, PerceptionNumberTooLongForADoubleReadsAsZero)
{
    const std::string tooLong = "-" + std::string(400, '7') + ".5";
    SenseParse.Parse("(time (now 3.50))(HJ (n llj3) (ax " + tooLong + "))(HJ (n llj4) (ax 12.5))"
                     "(See (B (pol " + tooLong + " 20 -5)))");
    EXPECT_EQ(0, SenseParse.m_HJ[JID_LLEG_3].fAngle);
    EXPECT_DOUBLE_EQ(12.5, SenseParse.m_HJ[JID_LLEG_4].fAngle);
    EXPECT_TRUE(SenseParse.m_PolBallPos.bCanSee);
    ExpectPolar(SenseParse.m_PolBallPos.PolPos, 0, 20, -5);
}

// The rows show the polar reader skipping tokens that do not read as plain numbers. In "( 1 1e-05
// 2 3)", "1e-05" is passed over, so 2 and 3 become the second and third parts, and the '3' at
// index 12 is reported as the last start.
TEST_F(ParserNumbers, PolarPassesOverTokensThatAreNoNumbers)
{
    const struct {
        const char* text;
        double d, h, v;
        int lastStart;  // start of the third number, -1 when it is missing
    } rows[] = {
        {"( 1 1e-05 2 3)", 1, 2, 3, 12},
        {"( 1 -x 2a 2 3)", 1, 2, 3, 12},
        {"( 4 x)", 4, 0, 0, -1},
        {"( 5 6 7", 5, 6, 0, -1},  // a token at the very end is not ended
        {"", 0, 0, 0, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // Scanning starts just past the opening parenthesis; start is overwritten with the third
        // number's index, or -1 when there is none.
        int start = 1;
        int end = 1;
        const Polar p = SenseParse.GetPolar(row.text, start, end);
        ExpectPolar(p, row.d, row.h, row.v);
        EXPECT_EQ(row.lastStart, start);
    }
}

using Parser = AgentTest;

// Joints are written from the last index to the first to show each lands by name, not by position.
// Index 0 ("hj1") gets -10, and index 21 ("rlj6") gets 21.5.
TEST_F(Parser, ReadsTimesPlayModeSensorsAndEveryJoint)
{
    std::string msg =
        "(time (now 105.42))(GS (sl 0) (sr 1) (t 37.50) (pm PlayOn))"
        "(GYR (n torso) (rt 1.25 -3.50 0.75))(ACC (n torso) (a 0.00 0.00 9.81))";
    // Listed in index order, so m_HJ[i] must carry ID i and names[i].
    const char* names[HJ_NUM] = {"hj1",  "hj2",  "laj1", "raj1", "laj2", "raj2", "laj3", "raj3",
                                 "laj4", "raj4", "llj1", "rlj1", "llj2", "rlj2", "llj3", "rlj3",
                                 "llj4", "rlj4", "llj5", "rlj5", "llj6", "rlj6"};
    // Written in an order unlike the index order, each with its own angle.
    for (int i = HJ_NUM - 1; i >= 0; --i)
        msg += "(HJ (n " + std::string(names[i]) + ") (ax " + std::to_string(i * 1.5 - 10) + "))";
    msg += "(FRP (n lf) (c 0.01 -0.02 -0.03) (f 1.50 2.50 22.59))(FRP (n rf) (c -0.04 0.05 0.06) (f -1 -2 23.5))";
    // std::to_string writes six decimals, hence the 1e-9 tolerance on the angles below.
    SenseParse.Parse(msg);

    EXPECT_DOUBLE_EQ(105.42, SenseParse.m_dServerTime);
    EXPECT_DOUBLE_EQ(37.5, SenseParse.m_dGameTime);
    EXPECT_EQ("PlayOn", SenseParse.m_sPlayMode);
    EXPECT_EQ("torso", SenseParse.m_Gyro.sName);
    EXPECT_DOUBLE_EQ(1.25, SenseParse.m_Gyro.dx);
    EXPECT_DOUBLE_EQ(-3.5, SenseParse.m_Gyro.dy);
    EXPECT_DOUBLE_EQ(0.75, SenseParse.m_Gyro.dz);
    // The gyro and foot readings take the perception's "now" time (105.42), not the game time
    // (37.5).
    EXPECT_DOUBLE_EQ(105.42, SenseParse.m_Gyro.dTime);
    for (int i = 0; i < HJ_NUM; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(i, SenseParse.m_HJ[i].ID);
        EXPECT_EQ(names[i], SenseParse.m_HJ[i].sPerceptorName);
        EXPECT_NEAR(i * 1.5 - 10, SenseParse.m_HJ[i].fAngle, 1e-9);
    }
    const FRPInfo& lf = SenseParse.m_frp_lf;
    EXPECT_DOUBLE_EQ(0.01, lf.cx);
    EXPECT_DOUBLE_EQ(-0.02, lf.cy);
    EXPECT_DOUBLE_EQ(-0.03, lf.cz);
    EXPECT_DOUBLE_EQ(1.5, lf.dx);
    EXPECT_DOUBLE_EQ(2.5, lf.dy);
    EXPECT_DOUBLE_EQ(22.59, lf.dz);
    EXPECT_DOUBLE_EQ(105.42, lf.dTime);
    const FRPInfo& rf = SenseParse.m_frp_rf;
    EXPECT_DOUBLE_EQ(-0.04, rf.cx);
    EXPECT_DOUBLE_EQ(0.06, rf.cz);
    EXPECT_DOUBLE_EQ(-2, rf.dy);
    EXPECT_DOUBLE_EQ(23.5, rf.dz);
}

TEST_F(Parser, MissingPiecesKeepEarlierValues)
{
    SenseParse.Parse(
        "(time (now 10.00))(GS (t 3.00) (pm KickOff_Left))(HJ (n hj1) (ax 12.5))"
        "(FRP (n lf) (c 0.1 0.2 0.3) (f 4 5 6))(See " + kTwoFlags + " (B (pol 2 3 4)))");
    // The first message must have shown the ball, or the later check that it is unseen would prove
    // nothing.
    ASSERT_TRUE(SenseParse.m_PolBallPos.bCanSee);

    // Game time without a play mode; a contact point without a force.
    SenseParse.Parse("(time (now 10.02))(GS (t 3.02))(FRP (n lf) (c 0.7 0.8 0.9))");
    EXPECT_DOUBLE_EQ(3.02, SenseParse.m_dGameTime);
    EXPECT_EQ("KickOff_Left", SenseParse.m_sPlayMode);
    EXPECT_DOUBLE_EQ(12.5, SenseParse.m_HJ[JID_HEAD_1].fAngle);
    EXPECT_DOUBLE_EQ(0.7, SenseParse.m_frp_lf.cx);
    EXPECT_DOUBLE_EQ(0.9, SenseParse.m_frp_lf.cz);
    // The force part is still 6 from the first message, since the second FRP block carries only a
    // contact point.
    EXPECT_DOUBLE_EQ(6, SenseParse.m_frp_lf.dz);
    // The foot keeps its 10.00 stamp; the contact-only reading at 10.02 does not restamp it.
    EXPECT_DOUBLE_EQ(10.0, SenseParse.m_frp_lf.dTime);
    // Unseen things keep their last sighting.
    EXPECT_FALSE(SenseParse.m_PolBallPos.bCanSee);
    ExpectPolar(SenseParse.m_PolBallPos.PolPos, 2, 3, 4);
    // The ball's time stays at its last sighting, 10.00.
    EXPECT_DOUBLE_EQ(10.0, SenseParse.m_PolBallPos.dTime);
    EXPECT_FALSE(SenseParse.m_PolFlagPos[F_F1R].bCanSee);

    // A game state without "(t " changes neither value.
    SenseParse.Parse("(GS (pm PlayOn))");
    EXPECT_DOUBLE_EQ(3.02, SenseParse.m_dGameTime);
    EXPECT_EQ("KickOff_Left", SenseParse.m_sPlayMode);

    // An empty message changes the raw text and the seen flags only.
    SenseParse.Parse("");
    EXPECT_EQ("", SenseParse.m_sMsg);
    EXPECT_TRUE(SenseParse.m_bThisCycleHaveSeeInfo);
    // No time block, so the server time from the previous message stays.
    EXPECT_DOUBLE_EQ(10.02, SenseParse.m_dServerTime);
    EXPECT_DOUBLE_EQ(12.5, SenseParse.m_HJ[JID_HEAD_1].fAngle);
}

// As in the polar reader, "1e-05" is skipped. The reader then takes the next number in the text,
// hj2's -7.25, so both joints end up with that value.
TEST_F(Parser, JointAngleInExponentFormTakesTheNextNumber)
{
    SenseParse.Parse("(HJ (n hj1) (ax 1e-05))(HJ (n hj2) (ax -7.25))");
    EXPECT_DOUBLE_EQ(-7.25, SenseParse.m_HJ[JID_HEAD_1].fAngle);
    EXPECT_DOUBLE_EQ(-7.25, SenseParse.m_HJ[JID_HEAD_2].fAngle);
}

// Blocks arrive in an order unlike the flag indices. Each one goes to its own index, and every
// other flag must report unseen.
TEST_F(Parser, MarkersAndBallInFlagOrder)
{
    SenseParse.Parse(
        "(See (G2R (pol 19.53 -3.02 0.74)) (G1R (pol 19.49 2.99 0.69)) (F2L (pol 9.1 45.6 -3.3)) "
        "(B (pol 5.03 0.02 -5.60)))");
    ExpectPolar(SenseParse.m_PolFlagPos[F_G2R].PolPos, 19.53, -3.02, 0.74);
    ExpectPolar(SenseParse.m_PolFlagPos[F_G1R].PolPos, 19.49, 2.99, 0.69);
    ExpectPolar(SenseParse.m_PolFlagPos[F_F2L].PolPos, 9.1, 45.6, -3.3);
    ExpectPolar(SenseParse.m_PolBallPos.PolPos, 5.03, 0.02, -5.6);
    for (int i = 0; i < FLAG_NUM; ++i)
        EXPECT_EQ(i == F_G2R || i == F_G1R || i == F_F2L, SenseParse.m_PolFlagPos[i].bCanSee) << i;
    EXPECT_TRUE(SenseParse.m_PolBallPos.bCanSee);
}

// A state with no unum leaves the number at 0 and the side at left. Once 7 and right are held, a
// later unum and team change neither.
TEST_F(Parser, UniformNumberAndSideAreTakenOnce)
{
    SenseParse.Parse("(GS (t 0.00) (pm BeforeKickOff))");
    EXPECT_EQ(0, SenseParse.m_iUnum);
    EXPECT_TRUE(SenseParse.m_bIsLeft);

    SenseParse.Parse("(GS (unum 7) (team right) (t 0.00))");
    EXPECT_EQ(7, SenseParse.m_iUnum);
    EXPECT_FALSE(SenseParse.m_bIsLeft);

    SenseParse.Parse("(GS (unum 3) (team left) (t 0.00))");
    EXPECT_EQ(7, SenseParse.m_iUnum);
    EXPECT_FALSE(SenseParse.m_bIsLeft);
}

// "(team right)" at index 0 of the text is not taken as the side. The unum further in is still
// read, giving 4.
TEST_F(Parser, SideTextAtTheVeryStartDoesNotCount)
{
    SenseParse.Parse("(team right) (unum 4)");
    EXPECT_EQ(4, SenseParse.m_iUnum);
    EXPECT_TRUE(SenseParse.m_bIsLeft);
}

// Twenty digits cannot fit an int, so no number is stored and m_iUnum stays 0.
TEST_F(Parser, NumbersNoIntCanHoldReadAsNone)
{
    SenseParse.Parse("(GS (unum 99999999999999999999) (team left))");
    EXPECT_EQ(0, SenseParse.m_iUnum);
}

using ParserPlayers = AgentTest;

TEST_F(ParserPlayers, NoPlayerBlockMeansNoLocalisationAndNoPlayers)
{
    KnowSelf(7);
    // The marker position (3, 3, 0) shows whether the parser localised: with no player block it is
    // left as is.
    wm.m_vSelfPos = Vector(3, 3, 0);
    SenseParse.Parse(See(""));
    EXPECT_DOUBLE_EQ(3, wm.m_vSelfPos.Vx);  // the parser did not localise
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE(SenseParse.m_TeamMate[i].bCanSee || SenseParse.m_Opponent[i].bCanSee);

    // With a player block present, self x moves to -5, the point the two flags were measured from.
    // Opponent id 2 lands at index 1.
    SenseParse.Parse(See("(P (team Other) (id 2) (head (pol 1 2 3)))"));
    EXPECT_NEAR(-5, wm.m_vSelfPos.Vx, 1e-3);  // now it did, before reading players
    EXPECT_TRUE(SenseParse.m_Opponent[1].bCanSee);
}

TEST_F(ParserPlayers, FailedLocalisationReadsNoPlayer)
{
    KnowSelf(7);
    // A single flag is not enough to localise, so the player block is dropped and its head keeps
    // 0.
    SenseParse.Parse("(See (F1R (pol 20 19 0)) (P (team Other) (id 2) (head (pol 1 2 3))))");
    EXPECT_FALSE(SenseParse.m_Opponent[1].bCanSee);
    EXPECT_DOUBLE_EQ(0, SenseParse.m_Opponent[1].headPos.Px);
}

TEST_F(ParserPlayers, OwnBlockGivesTheFeetOnly)
{
    KnowSelf(7);
    PlayerPolPosInfo& self = SenseParse.m_TeamMate[6];
    // A preset of 9s shows the missing left foot is actively written as (-1, -1, -1).
    self.lfootPos = Polar(9, 9, 9);
    SenseParse.Parse(See(
        "(P (team ORVA3D_PRO) (id 7) (rlowerarm (pol 0.19 -34.04 -21.75)) (rfoot (pol 0.3 -10 -60)))"));
    ExpectPolar(self.rfootPos, 0.3, -10, -60);
    ExpectPolar(self.lfootPos, -1, -1, -1);
    ExpectPolar(self.rlowerarmPos, 0, 0, 0);
    EXPECT_FALSE(self.bCanSee);

    // Without the own block the feet stay as they are.
    SenseParse.Parse(See("(P (team Other) (id 1) (head (pol 1 2 3)))"));
    ExpectPolar(self.rfootPos, 0.3, -10, -60);
}

TEST_F(ParserPlayers, TeammateWithHeadAndRightFootOnly)
{
    KnowSelf(7);
    PlayerPolPosInfo& mate = SenseParse.m_TeamMate[1];
    // Presets for parts the block does not send must survive, showing a mate's missing parts are
    // left untouched.
    mate.rlowerarmPos = Polar(8, 8, 8);
    mate.lfootPos = Polar(6, 6, 6);
    // The parser prints "why?" for this block; stdout is captured so the test can require it.
    testing::internal::CaptureStdout();
    SenseParse.Parse(See("(P (team ORVA3D_PRO) (id 2) (head (pol 4.5 10 -5)) (rfoot (pol 4.9 11 -9)))"));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("why?\n"));
    EXPECT_TRUE(mate.bCanSee);
    EXPECT_DOUBLE_EQ(12.34, mate.dTime);
    ExpectPolar(mate.headPos, 4.5, 10, -5);
    ExpectPolar(mate.rfootPos, 4.9, 11, -9);
    ExpectPolar(mate.rlowerarmPos, 8, 8, 8);
    ExpectPolar(mate.lfootPos, 6, 6, 6);
}

TEST_F(ParserPlayers, OpponentWithAllPartsAndTheBlocksAfterIt)
{
    KnowSelf(7);
    SenseParse.Parse(See(
        "(P (team FixB) (id 3) (head (pol 4.6 -15.1 2.1)) (rlowerarm (pol 4.5 -14 -4)) "
        "(llowerarm (pol 4.4 -16 -4.5)) (rfoot (pol 4.3 -13 -7)) (lfoot (pol 4.2 -17 -7.5))) "
        "(P (team FixB) (id 11) (head (pol 8 20 1))) (P (team ORVA3D_PRO) (id 5) (head (pol 3 -40 2)))"));
    const PlayerPolPosInfo& opp = SenseParse.m_Opponent[2];
    EXPECT_TRUE(opp.bCanSee);
    ExpectPolar(opp.headPos, 4.6, -15.1, 2.1);
    ExpectPolar(opp.rlowerarmPos, 4.5, -14, -4);
    ExpectPolar(opp.llowerarmPos, 4.4, -16, -4.5);
    ExpectPolar(opp.rfootPos, 4.3, -13, -7);
    ExpectPolar(opp.lfootPos, 4.2, -17, -7.5);
    // The opponent's team name is taken from its block. Ids map one-based: 3 to index 2, 11 to
    // index 10, and own id 5 to mate index 4.
    EXPECT_EQ("FixB", SenseParse.m_sOppTeamName);
    EXPECT_TRUE(SenseParse.m_Opponent[10].bCanSee);
    ExpectPolar(SenseParse.m_Opponent[10].headPos, 8, 20, 1);
    EXPECT_TRUE(SenseParse.m_TeamMate[4].bCanSee);
    ExpectPolar(SenseParse.m_TeamMate[4].headPos, 3, -40, 2);

    // A part that does not follow the one before directly is not read.
    SenseParse.Parse(See("(P (team FixB) (id 3) (head (pol 5 6 7)) (L (pol 1 1 1)) (lfoot (pol 8 9 10)))"));
    ExpectPolar(opp.headPos, 5, 6, 7);
    // The stray (L ...) block breaks the chain, so lfoot keeps the earlier value; rfoot, absent
    // here, is kept too.
    ExpectPolar(opp.lfootPos, 4.2, -17, -7.5);
    ExpectPolar(opp.rfootPos, 4.3, -13, -7);
    EXPECT_TRUE(opp.bCanSee);
}

TEST_F(ParserPlayers, BlocksPassedOver)
{
    KnowSelf(7);
    const struct {
        const char* name;
        const char* blocks;
    } rows[] = {
        {"number 0", "(P (team FixB) (id 0) (head (pol 1 2 3)))"},
        {"number 12", "(P (team FixB) (id 12) (head (pol 1 2 3)))"},
        {"negative number", "(P (team FixB) (id -4) (head (pol 1 2 3)))"},
        {"number no int holds", "(P (team FixB) (id 4294967297) (head (pol 1 2 3)))"},
        {"head far behind the number", "(P (team FixB) (id 4) (rlowerarm (pol 0.2 -30 -20)) (head (pol 1 2 3)))"},
        {"no id", "(P (team FixB) (head (pol 1 2 3)))"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SenseParse.Parse(See(row.blocks));
        for (int i = 0; i < 11; ++i) {
            EXPECT_FALSE(SenseParse.m_Opponent[i].bCanSee) << i;
            EXPECT_FALSE(SenseParse.m_TeamMate[i].bCanSee) << i;
        }
    }
    // A passed-over block does not stop the blocks after it.
    SenseParse.Parse(See("(P (team FixB) (id 12) (head (pol 1 2 3))) (P (team FixB) (id 6) (head (pol 4 5 6)))"));
    EXPECT_TRUE(SenseParse.m_Opponent[5].bCanSee);
    ExpectPolar(SenseParse.m_Opponent[5].headPos, 4, 5, 6);
}

using ParserRobustness = AgentTest;

// Whatever the text, the parser stays inside it, every number it holds is
// finite, and the heard-message searches give texts of bounded length.
TEST_F(ParserRobustness, MalformedTextsAreReadSafely)
{
    KnowSelf(7);
    // 400 nines overflow a double, which the number reader turns into 0.
    const std::string tooLong(400, '9');
    const std::string texts[] = {
        "-",
        " -",
        "(time (now -",
        "(time (now ",
        "(GS",
        "(GS (t ",
        "(GS (t 1.5) (pm",
        "(GYR (n",
        "(GYR (n torso) (rt 1",
        "(HJ (n hj1) (ax",
        "(HJ (n hj1",
        "(FRP (n lf) (c 1 2 3) (f",
        "(FRP (n rf) (c",
        "(unum",
        "(See (F1R (pol 20.718 19.75 0)) (F2R (pol 20.718 -19.75 0)) (P (team",
        "(See (F1R (pol 20.718 19.75 0)) (F2R (pol 20.718 -19.75 0)) (P (team X",
        "(See (F1R (pol 20.718 19.75 0)) (F2R (pol 20.718 -19.75 0)) (P (team X (id",
        "(See (F1R (pol 20.718 19.75 0)) (F2R (pol 20.718 -19.75 0)) (P (team X (id 3 (head (pol 1 2",
        "(See (F1R (pol 20.718 19.75 0)) (F2R (pol 20.718 -19.75 0)) (P (team ORVA3D_PRO) (id 7) (rfoot (pol",
        "(See (F1R (pol 20.718 19.75 0)) (F2R (pol 20.718 -19.75 0)) (P (team ORVA3D_PRO) (id 7",
        "(See (F1R (pol 20.718 19.75 0)) (F2R (pol 20.718 -19.75 0)) P (team",
        "(See (F1R (pol 1e400 -1e400 0)) (F2R (pol 99999999999999999999999 -9999999999999999999 0)))",
        "(See (F1R (pol",
        "(B (pol 1 2",
        "(hear",
        "(hear 1.0 self",
        "(hear 1.0 12",
        ")))",
        "P (team",
        "",
        "(time (now " + tooLong + "))(GYR (n torso) (rt " + tooLong + " 1 -" + tooLong + "))",
        "(HJ (n hj1) (ax " + tooLong + "))(FRP (n lf) (c 1 " + tooLong + " 2) (f " + tooLong + " 3 4))",
        "(See (F1R (pol 20.718 19.75 0)) (F2R (pol 20.718 -19.75 0)) (P (team X) (id 3) (head (pol " + tooLong +
            " 1 2)) (rfoot (pol 1 " + tooLong + " 2))) (B (pol 1 2 " + tooLong + ")))",
    };
    // Each text runs through parse, world-model update and hear parsing. Printed output is
    // captured and thrown away only to keep the log quiet.
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 120));
        testing::internal::CaptureStdout();
        SenseParse.Parse(text);
        wm.UpdateAll();
        SenseParse.ParseHearMsg();
        const std::string heard = wm.GetOneOppSay();
        const std::string goalie = wm.HearInfo();
        testing::internal::GetCapturedStdout();
        // The raw message is kept verbatim, even when empty or cut short.
        EXPECT_EQ(text, SenseParse.m_sMsg);
        EXPECT_EQ("", FirstNumberNotFinite(SenseParse));
        // The heard-message search must return between 1 and 20 characters. The goalie text must
        // be at most 40 characters and of even length.
        EXPECT_FALSE(heard.empty());
        EXPECT_LE(heard.size(), 20u);
        EXPECT_LE(goalie.size(), 40u);
        EXPECT_EQ(0u, goalie.size() % 2);
    }
}
