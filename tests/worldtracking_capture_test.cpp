// Ball and players placed from real simulator perceptions, against where the
// simulator really put them (the captures' ground truth, in the own frame).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "agent_state.h"
#include "capture_lines.h"
#include "msgparse.h"
#include "world_cycle.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;

namespace {

struct TrackedCapture {
    const char* file;
    const char* team;
    int firstLine;     // the ball lies where the truth says from this line on
    Vector self;       // true own position
    Vector ball;       // true ball position
    int opponent;      // uniform number of the other robot, 0 for none
    Vector oppPos;     // its true position
};

double Ground(const Vector& a, const Vector& b)
{
    return std::hypot(a.Vx - b.Vx, a.Vy - b.Vy);
}

void PrintTo(const TrackedCapture& c, std::ostream* os)
{
    *os << c.file;
}

class TrackedFromSight : public AgentTest, public testing::WithParamInterface<TrackedCapture> {};

}  // namespace

// The absolute error carries the self-localisation's error (far landmarks
// leave it near 0.2 m); relative to the agent's own estimate the ball and the
// other robot must sit within a few centimetres of their true offsets (a ball
// distance taken without the eye height would already be 6 cm off at 2 m).
TEST_P(TrackedFromSight, BallAndOpponentWhereTheyWere)
{
    const TrackedCapture& c = GetParam();
    wm.SetTeamName(c.team);
    const std::vector<std::string> lines = ReadCapture(c.file);
    ASSERT_FALSE(lines.empty());
    double worstBall = 0, worstBallRel = 0, worstOpp = 0, worstOppRel = 0;
    int ballSightings = 0, oppSightings = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        RunCycle(lines[i]);
        const int line = static_cast<int>(i) + 1;
        // The own slot always holds this cycle's own position.
        if (wm.m_iUnum > 0) {
            EXPECT_TRUE(wm.m_TeamMate[wm.m_iUnum - 1].bValid);
            EXPECT_EQ(wm.m_vSelfPos, wm.m_TeamMate[wm.m_iUnum - 1].vPos);
            EXPECT_EQ(wm.m_dServerTime, wm.m_TeamMate[wm.m_iUnum - 1].dTime);
        }
        if (line < c.firstLine + 3)  // vision comes every third cycle
            continue;
        const Vector self = wm.m_vSelfPos;
        if (SenseParse.m_PolBallPos.bCanSee) {
            ++ballSightings;
            EXPECT_DOUBLE_EQ(0.042, wm.m_vBallPos.Vz);
            worstBall = std::max(worstBall, Ground(wm.m_vBallPos, c.ball));
            worstBallRel = std::max(worstBallRel, Ground(wm.m_vBallPos - self, c.ball - c.self));
        }
        if (c.opponent != 0 && SenseParse.m_Opponent[c.opponent - 1].bCanSee) {
            ++oppSightings;
            const VecPosInfo& opp = wm.m_Opponent[c.opponent - 1];
            EXPECT_TRUE(opp.bValid);
            EXPECT_EQ(wm.m_dServerTime, opp.dTime);
            worstOpp = std::max(worstOpp, Ground(opp.vPos, c.oppPos));
            worstOppRel = std::max(worstOppRel, Ground(opp.vPos - self, c.oppPos - c.self));
        }
    }
    std::printf("%s: ball seen %d times, worst error %.3f m (%.3f m from the own estimate)\n", c.file,
                ballSightings, worstBall, worstBallRel);
    EXPECT_GT(ballSightings, 20);
    EXPECT_LT(worstBall, 0.25);
    EXPECT_LT(worstBallRel, 0.05);
    if (c.opponent != 0) {
        std::printf("%s: opponent %d seen %d times, worst error %.3f m (%.3f m from the own estimate)\n",
                    c.file, c.opponent, oppSightings, worstOpp, worstOppRel);
        EXPECT_GT(oppSightings, 20);
        EXPECT_LT(worstOpp, 0.25);
        EXPECT_LT(worstOppRel, 0.08);  // the head stands a little off the torso
    }
    // No other player was on the field.
    for (int n = 1; n <= 11; ++n) {
        if (n != c.opponent) {
            EXPECT_FALSE(wm.m_Opponent[n - 1].bValid) << "opponent " << n;
        }
        if (n != wm.m_iUnum) {
            EXPECT_FALSE(wm.m_TeamMate[n - 1].bValid) << "teammate " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Captures, TrackedFromSight,
    testing::Values(
        TrackedCapture{"left_u7_pose_a.txt", "FixA", 23, Vector(-5, 0, 0), Vector(-3, 0.5, 0), 0, Vector()},
        TrackedCapture{"two_teams_left.txt", "FixA", 23, Vector(-14, 0, 0), Vector(-12, -0.8, 0), 3,
                       Vector(-10, 1, 0)},
        // The right team's own frame is the global one turned by a half turn.
        TrackedCapture{"two_teams_right.txt", "FixB", 13, Vector(10, -1, 0), Vector(12, 0.8, 0), 1,
                       Vector(14, 0, 0)}),
    [](const testing::TestParamInfo<TrackedCapture>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });
