// Fine positioning at the ball and the kick (Skill::MicroAdjustForShoot):
// the order of its phases, its restarts, stopping and clearing, and how it
// lets go of a ball that got away.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "acthandle.h"
#include "agent_state.h"
#include "ball_scene.h"
#include "skill.h"
#include "worldmodel.h"

extern WorldModel wm;
extern ActHandle ACT;

namespace {

const Vector kGoal(10.5, 0, 0);
const int kSettleCalls = 13;  // StaticWalk: counts 0 to 12
const int kKickCount = 85;    // the swing: the left hip pitch is driven to 70 with gain 0.8
const std::function<bool()> kStaticWalk = [] { return ACT.StaticWalk(); };
const std::function<bool()> kMoveRight = [] { return ACT.Move(-1); };

bool Shoot()
{
    return skill.MicroAdjustForShoot(kGoal, false, false);
}

// Calls the skill n times and returns what it printed; results go to the string.
std::string Calls(BallScene& scene, const std::function<bool()>& call, int n, std::string* results = nullptr)
{
    testing::internal::CaptureStdout();
    for (int k = 0; k < n; ++k) {
        const bool b = scene.Call(call);
        if (results)
            *results += b ? 'T' : 'F';
    }
    return testing::internal::GetCapturedStdout();
}

// The kick whose count 0 ran on call index k (0-based) swings at count 85.
void ExpectKickFrom(const BallScene& scene, size_t k)
{
    ASSERT_LT(k + kKickCount + 1, scene.Calls());
    EXPECT_EQ(kKickCount, scene.Cycle(k + kKickCount).lCount);
    EXPECT_TRUE(scene.Drove(k + kKickCount, JID_LLEG_3, 70, 0.8));
}

}  // namespace

using MicroAdjustForShoot = AgentTest;

// Behind the ball and facing the goal with a foot in place: no turn, no side
// step, no step; settle, find the ball kickable, kick, get ready to walk.
TEST_F(MicroAdjustForShoot, InPlaceBehindTheBallSettlesThenKicks)
{
    const std::vector<std::string> settle = Reference({{kStaticWalk, kSettleCalls - 1}});
    BallScene scene;
    EXPECT_EQ("---------------1\n-------------2\n-----------4\nbMicroAdjust1\n"
              "-------------------bMicroAdjust7\n------------bMicroAdjust3\n"
              "----------------------bMicroAdjust4\n"
              "----------------------------StepToKick----------------------StaticWalk\n",
              Calls(scene, Shoot, 1));
    testing::internal::CaptureStdout();
    const int calls = scene.Until(Shoot, 300);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_GT(calls, kSettleCalls - 1 + 100);  // the kick and the prepare phase

    EXPECT_EQ(settle, scene.Bodies(0, kSettleCalls - 1));
    ExpectKickFrom(scene, kSettleCalls - 1);
    EXPECT_EQ(0, Lines(out, "---------------------AGAIN"));
    EXPECT_EQ(1, Lines(out, "bMicroAdjust6"));
    EXPECT_EQ(calls - (kSettleCalls - 2), Lines(out, "---------------------KICK"));
    EXPECT_EQ(out.size() - 6, out.find("CLEAR\n"));
}

// With the feet wide of the ball and a foot well behind it, side steps come
// first; they end as soon as a foot is seen within 5 degrees across.
TEST_F(MicroAdjustForShoot, SideStepsUntilAFootIsWithinFiveDegreesAcross)
{
    const std::vector<std::string> expected = Reference({{kMoveRight, 13}, {kStaticWalk, kSettleCalls - 1}});
    BallScene scene;
    scene.SeeFeet(6, -18, -8, -18);
    const std::string out = Calls(scene, Shoot, 13);
    scene.SeeFeet(4, -18, -8, -18);
    Calls(scene, Shoot, kSettleCalls + 90);

    EXPECT_EQ(13, Lines(out, "-------------------MoveToKick"));
    EXPECT_EQ(expected, scene.Bodies(0, 13 + kSettleCalls - 1));
    ExpectKickFrom(scene, 13 + kSettleCalls - 1);
}

// Beside the ball, already facing the kick direction: each call restarts,
// and the ninth call kicks.
TEST_F(MicroAdjustForShoot, BesideTheBallRestartsEightTimesThenKicks)
{
    BallScene scene;
    scene.Place(0, 0.4, 0);
    std::string results;
    const std::string out = Calls(scene, Shoot, 8, &results);
    EXPECT_EQ("FFFFFFFF", results);
    EXPECT_EQ(8, Lines(out, "---------------------AGAIN"));
    EXPECT_EQ(8, Lines(out, "------------------bMicroAdjust2"));
    for (size_t k = 0; k < 8; ++k)
        EXPECT_FALSE(scene.Moved(k));

    const std::string kick = Calls(scene, Shoot, 100);
    EXPECT_EQ(0u, kick.find("---------------------KICK\n"));
    EXPECT_EQ(0, Lines(kick, "---------------1"));
    ExpectKickFrom(scene, 8);
}

// After a settle in which the ball is not kickable the sequence restarts;
// from the fourth restart on the looser test may let it kick, else it waits.
TEST_F(MicroAdjustForShoot, NotKickableRestartsThenKicksOnTheLooserTestOrWaits)
{
    struct Row {
        const char* what;
        double xR;
        int unum;
        bool kicks;
    };
    // A kick once begun cannot be cleared: the row that kicks comes last.
    const Row rows[] = {
        {"right foot 7 across", 7, 1, false},
        {"no own record", 0, 12, false},
        {"right foot 5.5 across", 5.5, 1, true},
    };
    const int settles = 5 * kSettleCalls;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BallScene scene;
        scene.Place(-0.1, 0, 0);  // at the ball, not behind it: no side steps
        scene.SeeFeet(row.xR, -18, 8, -18);
        skill.MicroAdjustForShoot(kGoal, false, true);
        wm.m_iUnum = row.unum;
        std::string results;
        const std::string out = Calls(scene, Shoot, settles + 5, &results);
        EXPECT_EQ(std::string::npos, results.find('T'));
        EXPECT_EQ(4, Lines(out, "---------------------AGAIN"));
        EXPECT_EQ(5, Lines(out, "-----------4"));
        EXPECT_EQ(row.kicks ? 6 : 0, Lines(out, "---------------------KICK"));
        for (size_t k = settles; k < scene.Calls(); ++k)
            EXPECT_EQ(row.kicks, scene.Moved(k)) << k;
    }
}

TEST_F(MicroAdjustForShoot, StopSettlesWithOneStepInPlaceOnceUsed)
{
    BallScene scene;
    const auto stop = [] { return skill.MicroAdjustForShoot(Vector(), true, false); };
    std::string first;
    EXPECT_EQ("-----------------------STOP\n", Calls(scene, stop, 1, &first));
    EXPECT_EQ("T", first);
    EXPECT_FALSE(scene.Moved(0));

    const std::vector<std::string> settle = Reference({{kStaticWalk, kSettleCalls}});
    BallScene used;
    Calls(used, Shoot, 1);  // the settling step begins
    std::string results;
    const std::string out = Calls(used, stop, kSettleCalls, &results);
    EXPECT_EQ(std::string(kSettleCalls - 1, 'F') + "T", results);
    EXPECT_EQ(kSettleCalls, Lines(out, "-----------------------STOP"));
    EXPECT_EQ(settle, used.Bodies(0, kSettleCalls));
    EXPECT_FALSE(used.Moved(kSettleCalls));
    // Reset: the next call starts a new run.
    EXPECT_EQ(1, Lines(Calls(used, Shoot, 1), "-----------4"));
}

TEST_F(MicroAdjustForShoot, BallBeyondOneMetreReturnsAtOnceAndKeepsTheRun)
{
    BallScene scene;
    Calls(scene, Shoot, 3);
    scene.PlaceBall(0.8, 0);  // 1.1 m from the agent
    std::string results;
    EXPECT_EQ("MicroAdjustForShoot\n", Calls(scene, Shoot, 1, &results));
    EXPECT_EQ("T", results);
    EXPECT_FALSE(scene.Moved(3));

    scene.PlaceBall(0, 0);
    const std::string out = Calls(scene, Shoot, kSettleCalls - 4);
    EXPECT_EQ(0, Lines(out, "-----------4"));
    EXPECT_EQ(0, Lines(out, "-------------------bMicroAdjust7"));
    EXPECT_EQ(1, Lines(out, "---------------------KICK"));  // the settle ended on the last call
}

// A kick under way goes on through clears and stops; cleared by ClearAll
// with the clock, it starts over on the next call.
TEST_F(MicroAdjustForShoot, AKickUnderWayGoesOnThroughClearAndStop)
{
    BallScene scene;
    Calls(scene, Shoot, kSettleCalls + 20);
    testing::internal::CaptureStdout();
    skill.ClearAll();
    const std::string cleared = testing::internal::GetCapturedStdout();
    ACT.ClearAll();
    EXPECT_NE(std::string::npos, cleared.find("---------------------KICK\n"));
    EXPECT_EQ(std::string::npos, cleared.find("CLEAR"));

    const auto stop = [] { return skill.MicroAdjustForShoot(Vector(), true, false); };
    const std::string out = Calls(scene, stop, 1) + Calls(scene, Shoot, 120);
    EXPECT_EQ(0u, out.find("---------------------KICK\n"));
    EXPECT_EQ(0, Lines(out, "-----------------------STOP"));
    EXPECT_EQ(0, Lines(out, "---------------1"));
    ExpectKickFrom(scene, kSettleCalls + 20);
}

// Once the kick has sent the ball off, the kick and the prepare phase still
// run to their end; then the next approach starts with lining up again.
TEST_F(MicroAdjustForShoot, TheKickRunsToItsEndAfterTheBallHasLeft)
{
    BallScene scene;
    Calls(scene, Shoot, kSettleCalls + 90);
    scene.PlaceBall(3, 0);
    scene.SeeBall(3.3);
    testing::internal::CaptureStdout();
    const int calls = scene.Until(Shoot, 100);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_GT(calls, 10);  // the kick's last ten counts, then the prepare phase
    EXPECT_EQ(0, Lines(out, "MicroAdjustForShoot"));
    EXPECT_EQ(calls, Lines(out, "---------------------KICK"));
    EXPECT_EQ(out.size() - 6, out.find("CLEAR\n"));

    scene.PlaceBall(0, 0);
    scene.SeeBall(0.3);
    const std::string again = Calls(scene, Shoot, 1);
    EXPECT_EQ(1, Lines(again, "-----------4"));
    EXPECT_EQ(0, Lines(again, "---------------------KICK"));
}

TEST_F(MicroAdjustForShoot, LetsGoOfABallThatGotAwayAndWaitsForOneOutOfView)
{
    struct Row {
        const char* what;
        double ballX;
        double seenAt;
    };
    const Row rows[] = {
        {"0.5 m away", 0.2, 0.3},
        {"seen at 0.85 m", 0, 0.85},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BallScene scene;
        Calls(scene, Shoot, 2);
        scene.PlaceBall(row.ballX, 0);
        scene.SeeBall(row.seenAt);
        std::string results;
        const std::string out = Calls(scene, Shoot, 1, &results);
        EXPECT_EQ("T", results);
        EXPECT_NE(std::string::npos, out.find("---------------3\nCLEAR\n"));
        ACT.ClearAll();
    }

    // Out of view the run goes on for ten calls, then waits without moving.
    BallScene scene;
    scene.LoseBall();
    std::string results;
    const std::string out = Calls(scene, Shoot, 15, &results);
    EXPECT_EQ(std::string(15, 'F'), results);
    EXPECT_EQ(10, Lines(out, "---------------1"));
    EXPECT_EQ(0, Lines(out, "-------------2"));
    for (size_t k = 10; k < 15; ++k)
        EXPECT_FALSE(scene.Moved(k));
}
