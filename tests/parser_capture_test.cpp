// The parser on every perception of the recorded captures: each value read
// must be the one the text holds, found here with a reader of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "agent_state.h"
#include "capture_lines.h"
#include "msgparse.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;

namespace {

// One recorded capture. It gives the team name to set, the number and side the robot must hold
// from the third line on, and the other robot seen, if any; otherUnum 0 means none.
struct Capture {
    const char* file;
    const char* team;
    const char* otherTeam;  // "" when no other robot is seen
    int otherUnum;
    int unum;
    bool left;
};

const Capture kCaptures[] = {
    {"left_u7_pose_a.txt", "FixA", "", 0, 7, true},
    {"left_u2_pan.txt", "FixA", "", 0, 2, true},
    {"two_teams_left.txt", "FixA", "FixB", 3, 1, true},
    {"two_teams_right.txt", "FixB", "FixA", 1, 3, false},
    {"robot_type4.txt", "FixA", "", 0, 4, true},
    {"play_modes.txt", "FixA", "", 0, 9, true},
};

// Indexed like SenseParse.m_HJ, so entry i names the joint whose angle must land in m_HJ[i]; the
// flag names below follow m_PolFlagPos the same way.
const char* const kJointNames[HJ_NUM] = {"hj1",  "hj2",  "laj1", "raj1", "laj2", "raj2", "laj3", "raj3",
                                         "laj4", "raj4", "llj1", "rlj1", "llj2", "rlj2", "llj3", "rlj3",
                                         "llj4", "rlj4", "llj5", "rlj5", "llj6", "rlj6"};
const char* const kFlagNames[FLAG_NUM] = {"F1L", "G1L", "G2L", "F2L", "F1R", "G1R", "G2R", "F2R"};
// A tight tolerance: the stored numbers must be the text's numbers, not close approximations.
const double kEps = 1e-9;

void ExpectPolar(const double want[3], const Polar& got)
{
    EXPECT_NEAR(want[0], got.Px, kEps);
    EXPECT_NEAR(want[1], got.Py, kEps);
    EXPECT_NEAR(want[2], got.Pz, kEps);
}

// Returns what follows key up to the next ')' or space, or the rest of the text, or "" when key is
// absent; e.g. "(pm " on "(pm PlayOn)" gives "PlayOn".
std::string WordAfter(const std::string& text, const std::string& key)
{
    const size_t at = text.find(key);
    if (at == std::string::npos)
        return "";
    const size_t start = at + key.size();
    return text.substr(start, text.find_first_of(") ", start) - start);
}

// Rereads each sensor value straight from the line and compares it with what the parser stored.
// The game time is looked up with the position of the "(GS" block.
void CheckSensors(const std::string& line)
{
    double v = 0;
    ASSERT_TRUE(NumberAfter(line, "(time (now ", v));
    EXPECT_NEAR(v, SenseParse.m_dServerTime, kEps);
    ASSERT_TRUE(NumberAfter(line, "(t ", v, line.find("(GS")));
    EXPECT_NEAR(v, SenseParse.m_dGameTime, kEps);
    EXPECT_EQ(WordAfter(line, "(pm "), SenseParse.m_sPlayMode);

    double rt[3];
    ASSERT_EQ(3, std::sscanf(line.c_str() + line.find("(rt ") + 4, "%lf %lf %lf", &rt[0], &rt[1], &rt[2]));
    EXPECT_NEAR(rt[0], SenseParse.m_Gyro.dx, kEps);
    EXPECT_NEAR(rt[1], SenseParse.m_Gyro.dy, kEps);
    EXPECT_NEAR(rt[2], SenseParse.m_Gyro.dz, kEps);

    for (int i = 0; i < HJ_NUM; ++i) {
        ASSERT_TRUE(NumberAfter(line, "(HJ (n " + std::string(kJointNames[i]) + ") (ax ", v)) << kJointNames[i];
        EXPECT_NEAR(v, SenseParse.m_HJ[i].fAngle, kEps) << kJointNames[i];
    }

    // Foot blocks missing from the line are skipped. For each present one, the contact y and z,
    // the force x and z, and the time must be stored.
    const struct {
        const char* key;
        const FRPInfo* frp;
    } feet[] = {{"(FRP (n lf) (c ", &SenseParse.m_frp_lf},
                {"(FRP (n rf) (c ", &SenseParse.m_frp_rf},
                {"(FRP (n lf1) (c ", &SenseParse.m_frp_lf1},
                {"(FRP (n rf1) (c ", &SenseParse.m_frp_rf1}};
    for (const auto& foot : feet) {
        const size_t at = line.find(foot.key);
        if (at == std::string::npos)
            continue;
        double c[3], f[3];
        ASSERT_EQ(6, std::sscanf(line.c_str() + at + std::string(foot.key).size(), "%lf %lf %lf) (f %lf %lf %lf", &c[0], &c[1], &c[2], &f[0],
                                 &f[1], &f[2]));
        EXPECT_NEAR(c[1], foot.frp->cy, kEps);
        EXPECT_NEAR(c[2], foot.frp->cz, kEps);
        EXPECT_NEAR(f[0], foot.frp->dx, kEps);
        EXPECT_NEAR(f[2], foot.frp->dz, kEps);
        // Each stored foot reading is stamped with this line's server time.
        EXPECT_NEAR(SenseParse.m_dServerTime, foot.frp->dTime, kEps);
    }
}

// Whether a flag or the ball appears in the text must match bCanSee, and only seen objects have
// their polar numbers compared.
void CheckVision(const std::string& line)
{
    double pol[3];
    for (int i = 0; i < FLAG_NUM; ++i) {
        const bool inText = PolarOf(line, kFlagNames[i], pol);
        EXPECT_EQ(inText, SenseParse.m_PolFlagPos[i].bCanSee) << kFlagNames[i];
        if (inText)
            ExpectPolar(pol, SenseParse.m_PolFlagPos[i].PolPos);
    }
    const bool ballInText = PolarOf(line, "B", pol);
    EXPECT_EQ(ballInText, SenseParse.m_PolBallPos.bCanSee);
    if (ballInText)
        ExpectPolar(pol, SenseParse.m_PolBallPos.PolPos);
}

// The other robot's block, when this line shows its head.
void CheckOtherPlayer(const std::string& line, const Capture& c)
{
    // Indexed by otherUnum - 1, which is why this is called only when otherUnum is above 0.
    const PlayerPolPosInfo& other = SenseParse.m_Opponent[c.otherUnum - 1];
    const std::string block = "(P (team " + std::string(c.otherTeam) + ") (id " + std::to_string(c.otherUnum) + ")";
    const size_t at = line.find(block + " (head");
    EXPECT_EQ(at != std::string::npos, other.bCanSee);
    if (at == std::string::npos)
        return;
    // The five parts are searched from the block's position, so the other robot's values are read
    // rather than an earlier block's.
    const char* parts[] = {"head", "rlowerarm", "llowerarm", "rfoot", "lfoot"};
    const Polar* got[] = {&other.headPos, &other.rlowerarmPos, &other.llowerarmPos, &other.rfootPos, &other.lfootPos};
    double pol[3];
    for (int k = 0; k < 5; ++k) {
        ASSERT_TRUE(PolarOf(line, parts[k], pol, at)) << parts[k];
        ExpectPolar(pol, *got[k]);
    }
    EXPECT_EQ(c.otherTeam, SenseParse.m_sOppTeamName);
    // No teammate is expected to be seen in these captures.
    for (int i = 0; i < 11; ++i)
        EXPECT_FALSE(SenseParse.m_TeamMate[i].bCanSee);
}

// Lets gtest print a parameter as its file name.
void PrintTo(const Capture& c, std::ostream* os)
{
    *os << c.file;
}

class ParserCapture : public AgentTest, public testing::WithParamInterface<Capture> {};

}  // namespace

TEST_P(ParserCapture, EveryValueMatchesTheText)
{
    const Capture& c = GetParam();
    const std::vector<std::string> lines = ReadCapture(c.file);
    ASSERT_GT(lines.size(), 100u);
    wm.SetTeamName(c.team);

    std::ostringstream sink;
    // Parsing and updating may print to cout, so the output goes into a sink until the loop ends.
    // The loop also stops at the first failing line rather than repeating failures.
    std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
    for (size_t i = 0; i < lines.size() && !HasFailure(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const std::string& line = lines[i];
        SenseParse.Parse(line);
        wm.UpdateAll();
        CheckSensors(line);
        CheckVision(line);
        // The number and side come with line 3 and stay.
        EXPECT_EQ(i >= 2 ? c.unum : 0, SenseParse.m_iUnum);
        EXPECT_EQ(i >= 2 ? c.unum : 0, wm.GetUnum());
        EXPECT_EQ(i >= 2 ? c.left : true, wm.m_bIsLeft);
        // Settled and localised: players are read.
        if (i + 1 >= 25 && c.otherUnum > 0)
            CheckOtherPlayer(line, c);
        // The own team's block seen from the third line on must leave the own entry's feet at -1.
        if (i >= 2 && line.find("(P (team " + std::string(c.team) + ") (id") != std::string::npos) {
            const PlayerPolPosInfo& self = SenseParse.m_TeamMate[c.unum - 1];
            EXPECT_DOUBLE_EQ(-1, self.rfootPos.Px);  // the own block shows no feet
            EXPECT_DOUBLE_EQ(-1, self.lfootPos.Pz);
        }
    }
    std::cout.rdbuf(out);
    EXPECT_EQ(c.left, SenseParse.m_bIsLeft);
}

// Each case is named by its file name before the first dot, e.g. "two_teams_left.txt" gives
// "two_teams_left".
INSTANTIATE_TEST_SUITE_P(Captures, ParserCapture, testing::ValuesIn(kCaptures),
                         [](const testing::TestParamInfo<Capture>& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });
