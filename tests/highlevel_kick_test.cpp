// Kickability, the repeat test and the turn test: foot windows, distance and
// the heading error toward the target.
#include <gtest/gtest.h>

#include "agent_state.h"
#include "msgparse.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;

namespace {

const Polar kBall(0.5, 10, -30);  // the ball as the camera sees it

// Sightings of the ball and of the agent's own feet; a foot is given as its
// horizontal and vertical angle minus those of the ball.
void See(bool bBall, double dBallDist, double rh, double rv, double lh, double lv)
{
    SenseParse.m_PolBallPos.bCanSee = bBall;
    SenseParse.m_PolBallPos.PolPos = Polar(dBallDist, kBall.Py, kBall.Pz);
    PlayerPolPosInfo& me = SenseParse.m_TeamMate[wm.m_iUnum - 1];
    me.rfootPos = Polar(0.45, kBall.Py + rh, kBall.Pz + rv);
    me.lfootPos = Polar(0.45, kBall.Py + lh, kBall.Pz + lv);
}

}  // namespace

using Kickable = AgentTest;

TEST_F(Kickable, WindowsDistanceAndHeading)
{
    struct Row {
        const char* what;
        double body;      // torso heading
        Vector target;
        double dist;      // sensed ball distance
        double rh, rv, lh, lv;
        bool kickable, again, turn;
    };
    const Vector east(10, 0, 0);
    const Vector west(-10, 0, 0);  // heading -180 from the ball
    const Row rows[] = {
        {"right foot fits", 0, east, 0.5, 0, -17, 30, 0, true, true, false},
        {"left foot fits", 0, east, 0.5, 30, 0, -4.9, -20.9, true, true, false},
        {"heading 17 passes", 17, east, 0.5, 0, -17, 30, 0, true, true, true},
        {"heading 17.5", 17.5, east, 0.5, 0, -17, 30, 0, false, true, true},
        {"heading -20 fails the repeat", -20, east, 0.5, 0, -17, 30, 0, false, false, true},
        {"heading 15 needs a turn", 15, east, 0.5, 0, -17, 30, 0, true, true, true},
        {"heading 14.9", -14.9, east, 0.5, 0, -17, 30, 0, true, true, false},
        // Facing 179 against a target at -180 is 1 degree off, not 359.
        {"across the half turn", 179, west, 0.5, 0, -17, 30, 0, true, true, false},
        {"across the half turn, other way", -179, west, 0.5, 0, -17, 30, 0, true, true, false},
        {"vertical -21", 0, east, 0.5, 0, -21, 30, 0, false, true, false},
        {"vertical -12", 0, east, 0.5, 0, -12, 30, 0, false, false, false},
        {"horizontal 5", 0, east, 0.5, 5, -17, 30, 0, false, true, false},
        {"horizontal -6", 0, east, 0.5, -6, -17, 30, 0, false, false, false},
        {"distance 0.55", 0, east, 0.55, 0, -17, 30, 0, false, true, false},
        {"distance 0.57", 0, east, 0.57, 0, -17, 30, 0, false, false, false},
    };
    wm.m_iUnum = 7;
    wm.m_vBallPos = Vector(0, 0, 0.042);
    for (const Row& row : rows) {
        wm.m_dBodyAng = row.body;
        See(true, row.dist, row.rh, row.rv, row.lh, row.lv);
        EXPECT_EQ(row.kickable, wm.IsKickable(row.target)) << row.what;
        EXPECT_EQ(row.again, wm.IsKickable_Again(row.target)) << row.what;
        EXPECT_EQ(row.turn, wm.IsTurnToKick(row.target)) << row.what;
    }
}

TEST_F(Kickable, RemembersTheLastSightingOfTheBall)
{
    wm.m_iUnum = 9;
    wm.m_vBallPos = Vector(2, 2, 0.042);
    wm.m_dBodyAng = 0;
    const Vector target(10.5, 2, 0);
    See(true, 0.5, 0, -17, 30, 0);
    ASSERT_TRUE(wm.IsKickable(target));
    // Out of view: the parser still holds the last ball sighting; the feet move.
    See(false, 0.5, 10, -17, 30, 0);
    for (int k = 0; k < 50; ++k)
        EXPECT_TRUE(wm.IsKickable(target));
    EXPECT_FALSE(wm.IsKickable_Again(target));  // takes the current sightings
    See(true, 0.5, 10, -17, 30, 0);
    EXPECT_FALSE(wm.IsKickable(target));
}

TEST_F(Kickable, UnknownOwnNumberHasNoFeet)
{
    wm.m_iUnum = 0;
    wm.m_vBallPos = Vector(0, 0, 0.042);
    SenseParse.m_PolBallPos.bCanSee = true;
    SenseParse.m_PolBallPos.PolPos = Polar(0.3, 0, -40);
    EXPECT_FALSE(wm.IsKickable(Vector(10, 0, 0)));
    EXPECT_FALSE(wm.IsKickable_Again(Vector(10, 0, 0)));
    EXPECT_FALSE(wm.IsFaceAndBehindBall(Vector(10, 0, 0)));
}
