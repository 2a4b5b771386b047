// Tracking rules on hand-made sightings: the ball's fallbacks (history, heard
// goalkeeper message, guess), the players' validity and history, the play-on
// counter and the dead check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "agent_state.h"
#include "msgparse.h"
#include "world_cycle.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;

namespace {

void Place(const Vector& self, double dFace, double dTime)
{
    wm.m_vSelfPos = self;
    wm.m_dFaceAng = dFace;
    wm.m_dServerTime = dTime;
}

void SeeBall(bool bSeen, const Polar& p = Polar())
{
    SenseParse.m_PolBallPos.bCanSee = bSeen;
    if (bSeen)
        SenseParse.m_PolBallPos.PolPos = p;
}

// One ball update; returns what it printed.
std::string BallUpdate()
{
    testing::internal::CaptureStdout();
    wm.UpdateBallPos();
    return testing::internal::GetCapturedStdout();
}

std::string Field(double v, int decimals)
{
    return wm.FloatToStr("", v, decimals);
}

// The raw text of a perception in which the own goalkeeper's team message is
// heard; mate2, mate3 and ball are its fields (dots where it saw nothing).
std::string GoalieHeard(const std::string& mate2, const std::string& mate3, const std::string& ball)
{
    const std::string plain = std::string("aiai1") + (wm.m_bIsLeft ? "l" : "r") + Field(-14, 2) + Field(0, 2) +
                              mate2 + mate3 + ball;
    return "(time (now 1.00))(hear 1.00 -30.00 " + wm.Coding(plain) + ")";
}

const std::string kDots4 = "....";
const std::string kDots5 = ".....";

void ExpectNear(const Vector& expected, const Vector& actual, double tol = 1e-9)
{
    EXPECT_NEAR(expected.Vx, actual.Vx, tol);
    EXPECT_NEAR(expected.Vy, actual.Vy, tol);
    EXPECT_NEAR(expected.Vz, actual.Vz, tol);
}

}  // namespace

using BallTracking = AgentTest;

TEST_F(BallTracking, FromSightWithTheEyeHeight)
{
    struct Row {
        Vector self;
        double face;
        Polar seen;
        Vector expected;
    };
    const double g = std::sqrt(3.84);  // 2 m seen from 0.4 m above the ground
    const double c120 = std::cos(120 * PAI / 180), s120 = std::sin(120 * PAI / 180);
    const Row rows[] = {
        {Vector(0, 0, 0), 0, Polar(2, 0, -10), Vector(g, 0, 0.042)},
        {Vector(1, 2, 0), 90, Polar(2, 30, -10), Vector(1 + g * c120, 2 + g * s120, 0.042)},
        // Nearer than the eye height: at the feet, never a negative root.
        {Vector(3, 3, 0), 0, Polar(0.3, 45, -60), Vector(3, 3, 0.042)},
        {Vector(-3, 3, 0), 0, Polar(0.4, 45, -60), Vector(-3, 3, 0.042)},
    };
    for (const Row& row : rows) {
        Place(row.self, row.face, 1);
        SeeBall(true, row.seen);
        const std::string printed = BallUpdate();
        ExpectNear(row.expected, wm.m_vBallPos, 1e-6);
        EXPECT_EQ(0u, printed.find("vBallPos by see:(")) << printed;
    }
    EXPECT_NEAR(1.9596, g, 1e-4);
}

TEST_F(BallTracking, SmallMovesKeepTheLastEntry)
{
    Place(Vector(0, 0, 0), 0, 1);
    SeeBall(true, Polar(2, 0, -10));
    BallUpdate();
    const Vector first = wm.m_vBallPos;
    const int entries = wm.BallPosQ.size();
    // 1 cm further: not a new position.
    SeeBall(true, Polar(std::sqrt(std::pow(first.Vx + 0.01, 2) + 0.16), 0, -10));
    BallUpdate();
    EXPECT_EQ(first, wm.m_vBallPos);
    EXPECT_EQ(entries, wm.BallPosQ.size());
    // 2 cm: taken, and its history entry is not marked valid.
    SeeBall(true, Polar(std::sqrt(std::pow(first.Vx + 0.02, 2) + 0.16), 0, -10));
    BallUpdate();
    EXPECT_NEAR(first.Vx + 0.02, wm.m_vBallPos.Vx, 1e-9);
    VecPosInfo last;
    wm.BallPosQ.getLast(last);
    EXPECT_EQ(entries + 1, wm.BallPosQ.size());
    EXPECT_FALSE(last.bValid);
    EXPECT_EQ(1.0, last.dTime);
}

TEST_F(BallTracking, OutOfSightFiveUpdatesFromTheLastSighting)
{
    wm.m_iUnum = 7;
    Place(Vector(0, 0, 0), 0, 1);
    SeeBall(true, Polar(2, 0, -10));
    BallUpdate();
    SeeBall(false);
    // Turning the head left: the last sighting is turned with it.
    for (int k = 1; k <= 5; ++k) {
        Place(Vector(0, 0, 0), 18 * k, 1 + 0.02 * k);
        const std::string printed = BallUpdate();
        EXPECT_NEAR(std::sqrt(3.84) * std::cos(18 * k * PAI / 180), wm.m_vBallPos.Vx, 1e-9) << k;
        EXPECT_EQ(0u, printed.find("vBallPos by see:")) << k;
    }
    // The sixth has nothing to see and nothing heard: the last entry stays.
    const Vector kept = wm.m_vBallPos;
    const std::string printed = BallUpdate();
    EXPECT_EQ(0u, printed.find("vBallPos by erro:(")) << printed;
    EXPECT_EQ(kept, wm.m_vBallPos);
    EXPECT_NEAR(1.9596, kept.Vy, 1e-4);
}

TEST_F(BallTracking, HeardBallOnlyOnceTheCounterAllows)
{
    wm.m_iUnum = 7;
    Place(Vector(0, 0, 0), 0, 1);
    SeeBall(true, Polar(2, 0, -10));
    BallUpdate();
    SeeBall(false);
    SenseParse.m_sMsg = GoalieHeard(kDots4 + kDots4, kDots4 + kDots4, Field(-3.25, 3) + Field(1.5, 3));

    int heardAt[3] = {};
    int heard = 0;
    for (int k = 1; k <= 150 && heard < 3; ++k) {
        const std::string printed = BallUpdate();
        if (printed.find("vBallPos by hear:") == 0) {
            heardAt[heard++] = k;
            EXPECT_EQ("vBallPos by hear:(-3.25 1.5 0.042)\n", printed);
        } else if (k > 5) {
            // In between the last position stays.
            EXPECT_EQ(0u, printed.find("vBallPos by erro:")) << k;
        }
    }
    // 100 updates after the sighting for the counter to climb back to 0,
    // then one heard position every 21st update.
    EXPECT_EQ(101, heardAt[0]);
    EXPECT_EQ(122, heardAt[1]);
    EXPECT_EQ(143, heardAt[2]);
    VecPosInfo last;
    wm.BallPosQ.getLast(last);
    EXPECT_EQ(Vector(-3.25, 1.5, 0.042), last.vPos);
}

TEST_F(BallTracking, HeardBallWithoutItsFieldsIsIgnored)
{
    struct Row {
        const char* why;
        std::string ball;
    };
    const Row rows[] = {
        {"dotted", kDots5 + kDots5},
        {"10 m or more", Field(10.25, 3) + Field(1, 3)},
    };
    for (const Row& row : rows) {
        wm.m_iUnum = 7;
        Place(Vector(0, 0, 0), 0, 1);
        SeeBall(true, Polar(2 + wm.BallPosQ.size(), 0, -10));
        BallUpdate();
        SeeBall(false);
        SenseParse.m_sMsg = GoalieHeard(kDots4 + kDots4, kDots4 + kDots4, row.ball);
        for (int k = 1; k <= 130; ++k)
            EXPECT_EQ(std::string::npos, BallUpdate().find("by hear")) << row.why;
    }
}

TEST_F(BallTracking, GoalkeeperGuessesBehindItsHead)
{
    wm.m_iUnum = 1;
    Place(Vector(-14, 0, 0), 80, 1);
    SeeBall(true, Polar(2, 0, -10));
    BallUpdate();
    SeeBall(false);
    // The goalkeeper does not listen to its own kind of message.
    SenseParse.m_sMsg = GoalieHeard(kDots4 + kDots4, kDots4 + kDots4, Field(1, 3) + Field(1, 3));
    const double b = 180 * PAI / 180;  // head heading 80 plus 100 degrees
    const Vector guess(-14 + 1.5 * std::cos(b), 1.5 * std::sin(b), 0.042);
    int guesses = 0;
    int firstGuess = 0;
    int secondGuess = 0;
    for (int k = 1; k <= 140; ++k) {
        const int entries = wm.BallPosQ.size();
        const std::string printed = BallUpdate();
        if (k <= 5)
            continue;  // still from the last sighting
        EXPECT_EQ(0u, printed.find("vBallPos by erro:")) << k;
        if (wm.BallPosQ.size() > entries) {
            ExpectNear(guess, wm.m_vBallPos);
            (guesses++ == 0 ? firstGuess : secondGuess) = k;
        }
    }
    // The counter climbs from -100 to 15, then 16 updates per guess.
    EXPECT_EQ(116, firstGuess);
    EXPECT_EQ(132, secondGuess);
}

using PlayerTracking = AgentTest;

TEST_F(PlayerTracking, TeammateValidityAndHeardFallback)
{
    wm.m_iUnum = 7;
    wm.m_vSelfPos = Vector(0, 0, 0);
    wm.m_dFaceAng = 0;
    PlayerPolPosInfo& mate2 = SenseParse.m_TeamMate[1];
    PlayerPolPosInfo& mate4 = SenseParse.m_TeamMate[3];
    // Teammates 2 and 4 seen for a while, then not any more.
    double t = 1;
    for (int k = 0; k < 3; ++k, t += 0.02) {
        wm.m_dServerTime = t;
        mate2.bCanSee = mate4.bCanSee = true;
        mate2.headPos = Polar(3, 90, 0);
        mate4.headPos = Polar(2, 0, 0);
        mate2.dTime = mate4.dTime = t;
        wm.UpdatePlayerPos();
        ASSERT_TRUE(wm.m_TeamMate[1].bValid);
        ExpectNear(Vector(0, 3, 0.4), wm.m_TeamMate[1].vPos);
    }
    const double lastSeen = t - 0.02;
    mate2.bCanSee = mate4.bCanSee = false;
    SenseParse.m_sMsg = GoalieHeard(Field(-0.5, 2) + Field(1.23, 2), kDots4 + kDots4, kDots5 + kDots5);

    for (int k = 1; k <= 20; ++k, t += 0.02) {
        wm.m_dServerTime = t;
        wm.UpdatePlayerPos();
        const VecPosInfo& rec2 = wm.m_TeamMate[1];
        const VecPosInfo& rec4 = wm.m_TeamMate[3];
        const bool heard = t - lastSeen > 0.3;
        EXPECT_EQ(heard, rec2.bValid) << k;
        EXPECT_FALSE(rec4.bValid) << k;  // no heard fallback for number 4
        ExpectNear(Vector(2, 0, 0.4), rec4.vPos);
        if (heard) {
            ExpectNear(Vector(-0.5, 1.23, 0.4), rec2.vPos);
            EXPECT_EQ(lastSeen, rec2.dTime);
            EXPECT_EQ(Vector(0, 0, -100), Vector(wm.GetTeammatePos(4)));
        } else {
            ExpectNear(Vector(0, 3, 0.4), rec2.vPos);
        }
    }

    // A dotted field, or one whose integer place did not survive packing
    // (10 m or more), gives nothing.
    const std::string fields[] = {kDots4 + kDots4, Field(10.25, 2) + Field(1, 2)};
    for (const std::string& f : fields) {
        SenseParse.m_sMsg = GoalieHeard(kDots4 + kDots4, f, kDots5 + kDots5);
        wm.m_dServerTime = t += 0.02;
        wm.UpdatePlayerPos();
        EXPECT_FALSE(wm.m_TeamMate[2].bValid);
    }
}

TEST_F(PlayerTracking, FallenTeammateIsMissingAndOwnSlotFollowsTheAgent)
{
    wm.m_iUnum = 2;
    wm.m_vSelfPos = Vector(-3, 1, 0.4);
    wm.m_dServerTime = 5;
    wm.IsTeamMateFallDown[2] = true;
    SenseParse.m_TeamMate[2].bCanSee = true;
    SenseParse.m_TeamMate[2].headPos = Polar(1, 0, 0);
    wm.UpdatePlayerPos();
    EXPECT_TRUE(wm.m_TeamMate[2].bValid);
    EXPECT_EQ(-100, wm.m_TeamMate[2].vPos.Vz);
    EXPECT_TRUE(wm.m_TeamMate[1].bValid);
    EXPECT_EQ(Vector(-3, 1, 0.4), wm.m_TeamMate[1].vPos);
    EXPECT_EQ(5, wm.m_TeamMate[1].dTime);
}

TEST_F(PlayerTracking, OpponentKeepsValidityForTwoTenths)
{
    wm.m_vSelfPos = Vector(1, 1, 0);
    wm.m_dFaceAng = 180;
    PlayerPolPosInfo& opp = SenseParse.m_Opponent[10];
    opp.bCanSee = true;
    opp.headPos = Polar(4, 0, 0);
    opp.dTime = 0.25;
    wm.m_dServerTime = 0.25;
    wm.UpdatePlayerPos();
    ExpectNear(Vector(-3, 1, 0), wm.m_Opponent[10].vPos);
    opp.bCanSee = false;
    wm.m_dServerTime = 0.45;  // exactly 0.2 s later
    wm.UpdatePlayerPos();
    EXPECT_TRUE(wm.m_Opponent[10].bValid);
    wm.m_dServerTime = 0.47;
    wm.UpdatePlayerPos();
    EXPECT_FALSE(wm.m_Opponent[10].bValid);
    ExpectNear(Vector(-3, 1, 0), wm.m_Opponent[10].vPos);
    EXPECT_EQ(Vector(0, 0, -100), wm.GetOppPos(11));
}

using PlayOnCount = AgentTest;

TEST_F(PlayOnCount, CountsTwicePerUpdateInOpenPlay)
{
    SenseParse.m_sPlayMode = "PlayOn";
    for (int n = 1; n <= 3; ++n)
        RunUpdate();
    // The update counted 2 per cycle; this call is the seventh.
    EXPECT_EQ(7, wm.UpdatePlayOnCount());
    SenseParse.m_sPlayMode = "KickIn_Left";
    RunUpdate();
    EXPECT_EQ(0, wm.UpdatePlayOnCount());
}

TEST_F(PlayOnCount, DeadWhenStandingStillInLongOpenPlay)
{
    struct Row {
        const char* history;
        int entries;
        double step;  // the own position moves by this much per entry
        bool dead;
    };
    const Row rows[] = {
        {"standing still", 99, 0, true},
        {"creeping 1 mm per cycle", 99, 0.001, false},
        {"too short: three default entries at the origin", 95, 0.1, true},
    };
    for (const Row& row : rows) {
        for (int k = 0; k < 99; ++k)  // replace the whole history
            wm.MyPosQ.enQueueEx(VecPosInfo(Vector(-2, 1, 0), 0, false));
        WorldModel fresh;
        for (int k = 0; k < row.entries; ++k)
            fresh.MyPosQ.enQueueEx(VecPosInfo(Vector(-2 + row.step * k, 1, 0), 0.02 * k, false));
        wm.MyPosQ = fresh.MyPosQ;
        wm.m_sPlayMode = "KickIn_Left";
        EXPECT_FALSE(wm.UpdateIfDead()) << row.history;
        wm.m_sPlayMode = "PlayOn";
        for (int k = 0; k < 98; ++k)
            wm.UpdatePlayOnCount();
        EXPECT_FALSE(wm.UpdateIfDead()) << row.history;  // open play counted 99
        EXPECT_EQ(row.dead, wm.UpdateIfDead()) << row.history;  // 100
    }
}
