// Play modes as the simulator writes them, and real falls recorded from the
// simulator turned into fall flags by the balance monitor.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "agent_process.h"
#include "agent_state.h"
#include "capture_lines.h"
#include "fake_server.h"
#include "world_cycle.h"
#include "worldmodel.h"

extern WorldModel wm;

using PlayModeCapture = AgentTest;

TEST_F(PlayModeCapture, PredicatesFollowTheServersModes)
{
    // play_modes.txt: player 9 of the left team; line ranges from its record.
    struct Span {
        int first, last;
        const char* mode;
        bool (WorldModel::*holds)() const;
    };
    const Span spans[] = {
        {1, 22, "BeforeKickOff", &WorldModel::IsBeforeKickOff},
        {23, 42, "KickOff_Left", &WorldModel::IsKickOffUs},
        {43, 71, "PlayOn", &WorldModel::IsPlayOn},
        {72, 97, "KickIn_Right", &WorldModel::IsKickInOpp},
        {98, 132, "corner_kick_left", &WorldModel::IsCornerKickUs},
        {133, 145, "PlayOn", &WorldModel::IsPlayOn},
        {146, 167, "goal_kick_right", &WorldModel::IsGoalKickOpp},
        {168, 184, "PlayOn", &WorldModel::IsPlayOn},
        {185, 235, "Goal_Left", &WorldModel::IsGoalUs},
        {236, 272, "KickOff_Right", &WorldModel::IsKickOffOpp},
        {273, 300, "GameOver", &WorldModel::IsGameOver},
    };
    // Predicates that must be false while the given one holds.
    bool (WorldModel::*const others[])() const = {
        &WorldModel::IsKickOffOpp, &WorldModel::IsKickInUs, &WorldModel::IsCornerKickOpp,
        &WorldModel::IsGoalKickUs, &WorldModel::IsGoalOpp, &WorldModel::IsFreeKick, &WorldModel::IsOffside,
    };
    wm.SetTeamName("FixA");
    const std::vector<std::string> lines = ReadCapture("play_modes.txt");
    ASSERT_EQ(300u, lines.size());
    for (const Span& span : spans) {
        for (int line = span.first; line <= span.last; ++line) {
            RunCycle(lines[line - 1]);
            ASSERT_EQ(span.mode, wm.m_sPlayMode) << "line " << line;
            EXPECT_TRUE((wm.*span.holds)()) << span.mode << " at line " << line;
            for (auto other : others) {
                if (other != span.holds) {
                    EXPECT_FALSE((wm.*other)()) << span.mode << " at line " << line;
                }
            }
        }
    }
    EXPECT_TRUE(wm.m_bIsLeft);
    EXPECT_EQ(9, wm.m_iUnum);
}

namespace {

struct CapturedFall {
    const char* file;
    int tilt45Line;     // the torso passes 45 degrees of tilt (recorded truth)
    int liesStillLine;  // and lies still from here
    bool WorldModel::*gyroFlag;
    bool WorldModel::*feetFlag;
    int gyroLine;  // first line with the flag raised, from the monitor's rules
    int feetLine;
    int fallOverLine;  // the pitch flags of the gyro alone do not count as fallen
};

void PrintTo(const CapturedFall& c, std::ostream* os)
{
    *os << c.file;
}

bool WorldModel::*const kFallFlags[] = {
    &WorldModel::m_GYRIsGrovel,    &WorldModel::m_GYRIsCouch,     &WorldModel::m_GYRIsLeftfall,
    &WorldModel::m_GYRIsRightfall, &WorldModel::m_FRPIsLeftfall,  &WorldModel::m_FRPIsRightfall,
    &WorldModel::m_cIsGrovel,      &WorldModel::m_cIsCouch,       &WorldModel::m_FRPIsCouch,
    &WorldModel::m_FRPIsGrovel,
};

class RecordedFall : public AgentTest, public testing::WithParamInterface<CapturedFall> {};

}  // namespace

// The gyro's 25-sample sum crosses its threshold as the torso passes about
// 45 degrees; the foot contact, frozen once the feet leave the ground, needs
// its 41 (lying flat) or 101 (on a side) consecutive calls after that; the
// impact's calls, pressing the feet with more than the legs' weight, do not
// count. Lying flat, the accelerometer's backstop raises the same flag first,
// half a second after the smoothed reading shows the torso lying; on a side
// the gyro has shown the fall long before, so it stays silent.
TEST_P(RecordedFall, RaisesTheFlagsOfItsDirection)
{
    const CapturedFall& c = GetParam();
    wm.SetTeamName("FixA");
    const std::vector<std::string> lines = ReadCapture(c.file);
    ASSERT_FALSE(lines.empty());
    const size_t flagCount = sizeof(kFallFlags) / sizeof(kFallFlags[0]);
    std::vector<int> firstLine(flagCount, 0);  // 0: never raised
    size_t gyro = 0, feet = 0;
    for (size_t f = 0; f < flagCount; ++f) {
        if (kFallFlags[f] == c.gyroFlag)
            gyro = f;
        if (kFallFlags[f] == c.feetFlag)
            feet = f;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        RunCycle(lines[i]);
        for (size_t f = 0; f < flagCount; ++f) {
            if (wm.*kFallFlags[f] && firstLine[f] == 0)
                firstLine[f] = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(static_cast<int>(i) + 1 >= c.fallOverLine, wm.IsFallOver()) << "line " << i + 1;
    }
    std::printf("%s: tilt passes 45 deg at line %d; gyro flag at line %d, foot flag at line %d\n", c.file,
                c.tilt45Line, firstLine[gyro], firstLine[feet]);
    EXPECT_EQ(c.gyroLine, firstLine[gyro]);
    EXPECT_EQ(c.feetLine, firstLine[feet]);
    EXPECT_GE(firstLine[gyro], c.tilt45Line);
    EXPECT_LE(firstLine[gyro], c.tilt45Line + 2);
    EXPECT_GT(firstLine[feet], c.liesStillLine);
    for (size_t f = 0; f < flagCount; ++f) {
        if (f != gyro && f != feet) {
            EXPECT_EQ(0, firstLine[f]) << "flag " << f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Captures, RecordedFall,
    testing::Values(
        CapturedFall{"fall_forward.txt", 54, 69, &WorldModel::m_GYRIsGrovel, &WorldModel::m_cIsGrovel, 55, 86, 86},
        CapturedFall{"fall_backward.txt", 53, 69, &WorldModel::m_GYRIsCouch, &WorldModel::m_cIsCouch, 54, 91, 91},
        CapturedFall{"fall_left.txt", 70, 88, &WorldModel::m_GYRIsLeftfall, &WorldModel::m_FRPIsLeftfall, 71,
                     171, 71},
        CapturedFall{"fall_right.txt", 70, 88, &WorldModel::m_GYRIsRightfall, &WorldModel::m_FRPIsRightfall, 71,
                     171, 71}),
    [](const testing::TestParamInfo<CapturedFall>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST_F(PlayModeCapture, StandingRobotsNeverFall)
{
    const char* standing[] = {"left_u7_pose_a.txt", "two_teams_left.txt", "play_modes.txt", "robot_type4.txt",
                              "left_u2_pan.txt"};
    wm.SetTeamName("FixA");
    for (const char* file : standing) {
        // Each judged on its own foot.
        wm.SetRobotType(std::string(file) == "robot_type4.txt" ? 4 : 0);
        for (const std::string& line : ReadCapture(file)) {
            RunCycle(line);
            ASSERT_FALSE(wm.IsFallOver()) << file;
            ASSERT_FALSE(wm.m_GYRIsCouch || wm.m_GYRIsGrovel) << file;
        }
    }
    wm.SetRobotType(0);
}

TEST_F(PlayModeCapture, TypeFourOnItsToesWithTheSolesLiftedStands)
{
    // robot_type4.txt as the robot rises onto its toes: the soles press at
    // their front ends, then leave the ground and drop out of the perception,
    // the toes bearing the whole body. The soles' last points stay at the
    // front ends, where a robot lying face down has them.
    const std::regex soleFront(R"(\(n ([lr]f)\) \(c (-?[0-9.]+) -?[0-9.]+ )");
    const std::regex sole(R"(\(FRP \(n [lr]f\) \(c [^)]*\) \(f [^)]*\)\))");
    const std::regex toeLoad(R"((\(n [lr]f1\) \(c [^)]*\) \(f -?[0-9.]+ -?[0-9.]+) -?[0-9.]+\))");
    wm.SetTeamName("FixA");
    wm.SetRobotType(4);
    const std::vector<std::string> lines = ReadCapture("robot_type4.txt");
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = std::regex_replace(lines[i], soleFront, "(n $1) (c $2 0.06 ");
        if (i >= 30)
            line = std::regex_replace(std::regex_replace(line, sole, ""), toeLoad, "$1 22.6)");
        RunCycle(line);
        ASSERT_FALSE(wm.IsFallOver()) << "line " << i + 1;
    }
    wm.SetRobotType(0);
}

TEST_F(PlayModeCapture, TypeFourProgramsSeeThemselvesLyingOnTheirShorterFoot)
{
    // robot_type4.txt with both feet's contact points moved 0.06 m toward the
    // heels, as far as the toe model's foot reaches when lying on its back: the
    // two type-4 programs get up, the others (foot 0.16 m) do not lie flat.
    struct Row {
        const char* program;
        bool getsUp;
    };
    const Row rows[] = {{"ORVA3D", false}, {"QZ8", false}, {"QZ10", true}, {"QZ11", true}};
    // Lying, the feet bear only the legs: 3 N on each sole and toe.
    const std::regex contact(R"(\(n ([lr]f)\) \(c (-?[0-9.]+) -?[0-9.]+ )");
    const std::regex load(R"((\(n [lr]f1?\) \(c [^)]*\) \(f -?[0-9.]+ -?[0-9.]+) -?[0-9.]+\))");
    std::vector<std::string> lines;
    for (const std::string& line : ReadCapture("robot_type4.txt"))
        lines.push_back(std::regex_replace(std::regex_replace(line, contact, "(n $1) (c $2 -0.06 "), load, "$1 3)"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.program);
        FakeServer server;
        AgentProcess agent(row.program, {"--port=" + std::to_string(server.Port()), "--teamname=FixA"});
        ASSERT_TRUE(server.Accept());
        std::string msg;
        ASSERT_TRUE(server.ReadFrame(msg));  // the scene
        for (const std::string& line : lines) {
            ASSERT_TRUE(server.SendFrame(line));
            // Beams and the init message come before the cycle's answer.
            do {
                ASSERT_TRUE(server.ReadFrame(msg, 3000));
            } while (msg.compare(0, 6, "(init ") == 0 || msg.compare(0, 6, "(beam ") == 0);
        }
        server.CloseClient();
        EXPECT_EQ(0, agent.Wait(5000));
        EXPECT_EQ(row.getsUp, agent.Output().find("\nStandUpforFacetoSky\n") != std::string::npos);
    }
}
