// The command line, the cycle clock and the file helpers of the driver.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "agent_state.h"
#include "agentmain.h"
#include "connection.h"
#include "msgparse.h"
#include "robot.h"
#include "timer.h"
#include "worldmodel.h"

// These process-wide objects are shared by every test here. Earlier tests leave them changed, so
// each test sets the fields it reads before acting.
extern WorldModel wm;
extern MsgParse SenseParse;
extern Connection connection;
extern Robot robot;
extern Timer timer;

namespace {

// Builds argv as main would receive it: a program name first, then the given words. Each pointer
// points into the by-value args vector, which stays alive across the ReadOptions call.
void Read(std::vector<std::string> args)
{
    args.insert(args.begin(), "agent");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    ReadOptions(static_cast<int>(argv.size()), argv.data());
}

// Adding the process id keeps parallel runs from sharing files, e.g. name "train" in process 4242
// gives /tmp/train_4242.
std::string TempPath(const char* name)
{
    return std::string("/tmp/") + name + "_" + std::to_string(getpid());
}

}  // namespace

using Options = AgentTest;

// Each row gives the arguments and the host, port, team, unum, beam and mode expected afterwards.
// Fields the arguments do not touch must keep the start values restored before the row.
TEST_F(Options, Table)
{
    struct Row {
        std::vector<std::string> args;
        std::string host;
        int port;
        std::string team;
        int cmdUnum;
        double beamX, beamY, beamZ;
        CMD_TYPE mode;
    };
    // By these rows, a bare or empty option leaves its value alone, and text glued to "--host" is
    // still taken as the host. A fractional number is truncated. A beam needs three numbers, and a
    // non-number among them is skipped ("1,2,x,3" gives 1, 2, 3). Neither "--kick" before "--walk"
    // nor "--kick=1" after it moves the mode off walk.
    const Row rows[] = {
        {{}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, 20, 20, 0.042, CMD_NONE},
        {{"--host", "--host="}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, 20, 20, 0.042, CMD_NONE},
        {{"--hostX10.0.0.2"}, "10.0.0.2", 3100, "ORVA3D_PRO", 0, 20, 20, 0.042, CMD_NONE},
        {{"--port=3100.9"}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, 20, 20, 0.042, CMD_NONE},
        {{"--port=-7", "--unum=5"}, "127.0.0.1", -7, "ORVA3D_PRO", 5, 20, 20, 0.042, CMD_NONE},
        // Numbers no int holds read as 0, as in perceptions.
        {{"--port=99999999999", "--unum=-99999999999"}, "127.0.0.1", 0, "ORVA3D_PRO", 0, 20, 20, 0.042, CMD_NONE},
        {{"--port=2147483647.5", "--unum=-2147483648.5"}, "127.0.0.1", 2147483647, "ORVA3D_PRO", -2147483648, 20,
         20, 0.042, CMD_NONE},
        {{"--teamname=FixA", "--teamname="}, "127.0.0.1", 3100, "FixA", 0, 20, 20, 0.042, CMD_NONE},
        {{"--beam=1,2"}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, 20, 20, 0.042, CMD_NONE},
        {{"--beam=1,2,3"}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, 1, 2, 3, CMD_NONE},
        {{"--beam=1,2,x,3"}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, 1, 2, 3, CMD_NONE},
        {{"--beam=-1.5,2.25,0"}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, -1.5, 2.25, 0, CMD_NONE},
        {{"--kick", "--walk"}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, 20, 20, 0.042, CMD_WALK},
        {{"--walk", "--kick=1", "-v"}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, 20, 20, 0.042, CMD_WALK},
        {{"--smallwalk"}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, 20, 20, 0.042, CMD_SMALLWALK},
        {{"--turnleft"}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, 20, 20, 0.042, CMD_TURNLEFT},
        {{"--turnright"}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, 20, 20, 0.042, CMD_TURNRIGHT},
        {{"--demo"}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, 20, 20, 0.042, CMD_DEMO},
        {{"--standup"}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, 20, 20, 0.042, CMD_STANDUP},
        {{"--goalier"}, "127.0.0.1", 3100, "ORVA3D_PRO", 0, 20, 20, 0.042, CMD_GOALIER},
    };
    for (const Row& row : rows) {
        // Labels each row by its first argument so a failing row can be found.
        SCOPED_TRACE(row.args.empty() ? std::string("(none)") : row.args[0]);
        // Back to the start values the process begins with.
        connection.SetHostIP("127.0.0.1");
        connection.SetHostPort(3100);
        wm.SetTeamName("ORVA3D_PRO");
        wm.SetCmdUnum(0);
        wm.SetBeamPos(20, 20, 0.042);
        wm.SetCmdType(CMD_NONE);

        Read(row.args);
        EXPECT_EQ(row.host, connection.GetHostIP());
        EXPECT_EQ(row.port, connection.GetHostPort());
        EXPECT_EQ(row.team, wm.GetTeamName());
        // The team name must reach the parser as well as the world model.
        EXPECT_EQ(row.team, SenseParse.m_sTeamName);
        EXPECT_EQ(row.cmdUnum, wm.m_iCmdUnum);
        EXPECT_DOUBLE_EQ(row.beamX, wm.m_vBeamPos.Vx);
        EXPECT_DOUBLE_EQ(row.beamY, wm.m_vBeamPos.Vy);
        EXPECT_DOUBLE_EQ(row.beamZ, wm.m_vBeamPos.Vz);
        EXPECT_EQ(row.mode, wm.GetCmdType());
    }
}

// EXPECT_EXIT runs the block in a child process. The block's own exit would give 3 or 4, so the
// expected code 0 shows that ReadOptions itself ended the process at --help.
TEST_F(Options, HelpEndsAfterEarlierOptionsWithoutLookingFurther)
{
    EXPECT_EXIT(
        {
            Read({"--port=4000", "--help", "--port=5000"});
            std::exit(connection.GetHostPort() == 4000 ? 3 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

using Clock = AgentTest;

// Run must advance a running timer by the server time gained since the world model's last time, in
// steps of 0.02 s: 10.00 to 10.02 gives one step, 10.06 gives three, and a stopped timer gains
// none.
TEST_F(Clock, StepsFollowTheServerTime)
{
    struct Row {
        double before, after;
        bool running;
        long expected;
    };
    const Row rows[] = {
        {10.00, 10.02, true, 1},
        {10.00, 10.06, true, 3},
        {10.00, 10.00, true, 0},
        {10.00, 10.02, false, 0},
        {10.00, 9.96, true, -1},  // truncated toward zero
        {0.1, 0.3, true, 10},  // inexact differences still give whole steps
    };
    // With this command the timer can change only through the clock.
    wm.SetCmdType(CMD_KICK);  // no decision step
    for (const Row& row : rows) {
        // Run compares the world model's last server time with the one the parser has just read;
        // both are set directly here.
        wm.m_dServerTime = row.before;
        SenseParse.m_dServerTime = row.after;
        // Clearing and then starting at 0 makes GetTime after Run equal to exactly the steps Run
        // added.
        timer.ClearTimer();
        if (row.running)
            timer.SetTimer(0);
        robot.Run();
        EXPECT_EQ(row.expected, timer.GetTime()) << row.before << " -> " << row.after;
        EXPECT_EQ(row.running, timer.IsTimerRun());
    }
}

// Infinite and NaN times, and gaps of 5e7 s or more in either direction, must give no step. A gap
// of 50000 s still counts: 50000 / 0.02 = 2500000.
TEST_F(Clock, AbsurdServerTimesGiveNoStep)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double rows[][2] = {{0, inf}, {0, -inf}, {0, nan}, {nan, 1}, {0, 1e300}, {0, 5e7}, {1e300, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(0, Robot::ClockSteps(row[0], row[1])) << row[0] << " -> " << row[1];
    EXPECT_EQ(2500000, Robot::ClockSteps(0, 50000));
}

// A stopped timer ignores Update and CheckTimer. Once set to 7, Update(2) and CheckTimer together
// bring it to 10. A paused timer holds its value until Start.
TEST_F(Clock, TimerOperations)
{
    Timer t;
    EXPECT_FALSE(t.IsTimerRun());
    EXPECT_EQ(0, t.GetTime());
    t.Update(5);
    t.CheckTimer();
    EXPECT_EQ(0, t.GetTime());
    t.SetTimer(7);
    t.Update(2);
    t.CheckTimer();
    EXPECT_EQ(10, t.GetTime());
    t.Pause();
    t.Update(2);
    EXPECT_EQ(10, t.GetTime());
    t.Start();
    t.Update(2);
    EXPECT_EQ(12, t.GetTime());
    t.ClearTimer();
    EXPECT_FALSE(t.IsTimerRun());
    EXPECT_EQ(0, t.GetTime());
}

using FileHelpers = AgentTest;

// Names with a slash or "..", an empty name and a 100-character name must all be refused with
// false. Each name and message is passed as a writable char buffer.
TEST_F(FileHelpers, LogFileStaysUnderHome)
{
    const char* refused[] = {"../etc/passwd", "a/b", "..", "x..y", ""};
    for (const char* name : refused) {
        std::string n(name), msg("text");
        EXPECT_FALSE(robot.LogFile(&n[0], &msg[0])) << name;
    }
    std::string longName(100, 'a'), msg("text");
    EXPECT_FALSE(robot.LogFile(&longName[0], &msg[0]));
}

// umask(0) removes the process mask, so a mode of 0644 afterwards comes from the writers
// themselves. The old mask is restored before the checks.
TEST_F(FileHelpers, TrainingFilesAreNotWritableByOthers)
{
    const mode_t old = umask(0);
    const std::string train = TempPath("train");
    const std::string serv = TempPath("serv");
    const std::string report = TempPath("report");
    // Two numbers, one per line; the report line expected below is built from them.
    std::ofstream(serv) << "6.5\n1.5\n";

    EXPECT_TRUE(robot.LogTrainFile(train, KICK_BALL));
    EXPECT_TRUE(robot.LogTrainFile(train, Ball_SPEED));
    EXPECT_TRUE(robot.AnalyseServFile(serv, report));
    umask(old);

    // Both files written must have exactly 0644 permission bits.
    for (const std::string& path : {train, report}) {
        struct stat st;
        ASSERT_EQ(0, stat(path.c_str(), &st));
        EXPECT_EQ(0644u, st.st_mode & 0777) << path;
    }
    std::ifstream in(report);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ("Kiick Dist 6.5 ; Dist To Target 1.5; Beautiful!  ....successful! ", line);

    testing::internal::CaptureStdout();
    // A missing input gives false and this one printed line.
    EXPECT_FALSE(robot.AnalyseServFile(TempPath("missing"), report));
    EXPECT_EQ("Unable to open File!\n", testing::internal::GetCapturedStdout());
    // The missing path was never created, so only these three are removed.
    for (const std::string& path : {train, serv, report})
        unlink(path.c_str());
}
