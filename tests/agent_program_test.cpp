// The real programs run as child processes against the fake server.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "agent_process.h"
#include "connection.h"
#include "fake_server.h"

namespace {

std::string Perception(double time, const std::string& extra = "")
{
    char buf[64];
    snprintf(buf, sizeof(buf), "(time (now %.2f))", time);
    return std::string(buf) + "(GS (t 0.00) (pm BeforeKickOff))" + extra;
}

const std::string kFirstPerception =
    "(time (now 10.00))(GS (unum 7) (team left) (t 0.00) (pm BeforeKickOff))";

// Time enough for the agent to answer, or to end, on a busy machine.
const int kPatienceMs = 10000;

// An interrupted agent ends within one wait slice of its link (0.2 s); the
// bound leaves a busy machine plenty of room and still tells that from
// waiting out a time-out or a whole text (8 s and more).
const long kPromptlyMs = 5000;

// How long the link waits for a message before it gives up.
const int kLinkTimeOutMs = 10000;

long ElapsedMs(const timespec& since)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - since.tv_sec) * 1000 + (now.tv_nsec - since.tv_nsec) / 1000000;
}

bool IsBeam(const std::string& text)
{
    return text.compare(0, 5, "(beam") == 0;
}

// Waits for the answer of a cycle; beams are messages of their own.
bool Answered(FakeServer& server)
{
    std::string text;
    while (server.ReadFrame(text, kPatienceMs))
        if (!IsBeam(text))
            return true;
    return false;
}

// The answers to what was sent: the first waited for, then any more until
// none comes for a while.
int CountAnswers(FakeServer& server, int quietMs = 400)
{
    if (!Answered(server))
        return 0;
    int answers = 1;
    std::string text;
    while (server.ReadFrame(text, quietMs))
        if (!IsBeam(text))
            ++answers;
    return answers;
}

struct Started {
    FakeServer server;
    std::unique_ptr<AgentProcess> agent;
    std::string scene;
    std::string init;
};

// Starts a program, takes its scene message, sends the first perception and
// takes the init message.
void Start(Started& s, const std::string& program, const std::vector<std::string>& extra = {})
{
    std::vector<std::string> args = {"--port=" + std::to_string(s.server.Port())};
    args.insert(args.end(), extra.begin(), extra.end());
    s.agent.reset(new AgentProcess(program, args));
    ASSERT_TRUE(s.server.Accept());
    ASSERT_TRUE(s.server.ReadFrame(s.scene));
    ASSERT_TRUE(s.server.SendFrame(kFirstPerception));
    ASSERT_TRUE(s.server.ReadFrame(s.init));
}

// Waits until the agent has taken all that was sent and sleeps in its link,
// waiting for more.
bool WaitsInTheLink(Started& s)
{
    timespec since;
    clock_gettime(CLOCK_MONOTONIC, &since);
    if (!s.server.Taken(kPatienceMs))
        return false;
    while (!s.agent->Sleeping()) {
        if (!s.agent->Running() || ElapsedMs(since) > kPatienceMs)
            return false;
        usleep(1000);
    }
    return true;
}

}  // namespace

TEST(AgentProgram, EachProgramAnnouncesItsTypeAndNumber)
{
    struct Row {
        const char* program;
        const char* scene;
        const char* init;
    };
    const Row rows[] = {
        {"ORVA3D", "(scene rsg/agent/nao/nao_hetero.rsg 0)", "(init (unum 7)(teamname ORVA3D_PRO))"},
        {"QZ10", "(scene rsg/agent/nao/nao_hetero.rsg 4)", "(init (unum 10)(teamname ORVA3D_PRO))"},
        {"QZ8", "(scene rsg/agent/nao/nao_hetero.rsg 2)", "(init (unum 8)(teamname ORVA3D_PRO))"},
        {"QZ11", "(scene rsg/agent/nao/nao_hetero.rsg 4)", "(init (unum 11)(teamname ORVA3D_PRO))"},
        {"QZ9", "(scene rsg/agent/nao/nao_hetero.rsg 2)", "(init (unum 9)(teamname ORVA3D_PRO))"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.program);
        Started s;
        Start(s, row.program);
        EXPECT_EQ(row.scene, s.scene);
        EXPECT_EQ(row.init, s.init);

        // One answer for the first perception, then one per perception.
        EXPECT_EQ(1, CountAnswers(s.server));
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(s.server.SendFrame(Perception(10.0 + 0.02 * i)));
            EXPECT_EQ(1, CountAnswers(s.server, 300));
        }
        s.server.CloseClient();
        EXPECT_EQ(0, s.agent->Wait(kPatienceMs));
    }
}

TEST(AgentProgram, TeamNameOptionReachesInitMessage)
{
    Started s;
    Start(s, "ORVA3D", {"--teamname=FixA"});
    EXPECT_EQ("(init (unum 7)(teamname FixA))", s.init);
}

TEST(AgentProgram, FrameSizesAtTheLimitAndFramesInPieces)
{
    Started s;
    Start(s, "ORVA3D");
    EXPECT_EQ(1, CountAnswers(s.server));

    // Empty and largest frames are taken.
    ASSERT_TRUE(s.server.SendFrame(""));
    EXPECT_EQ(1, CountAnswers(s.server, 300));
    std::string largest = Perception(10.04);
    largest.resize(16379, ' ');
    ASSERT_TRUE(s.server.SendFrame(largest));
    EXPECT_EQ(1, CountAnswers(s.server, 300));

    // One byte more is refused, and the frame after it is read whole.
    std::string tooLong(16380, ' ');
    ASSERT_TRUE(s.server.SendFrame(tooLong));
    ASSERT_TRUE(s.server.SendFrame(Perception(10.06)));
    EXPECT_EQ(1, CountAnswers(s.server, 500));

    // A frame in pieces: prefix 1 + 3 bytes, text in three parts, each read
    // before the next is sent.
    const std::string frame = MakeFrame(Perception(10.08));
    const size_t cuts[] = {0, 1, 4, 12, 20, frame.size()};
    for (size_t i = 0; i + 1 < sizeof(cuts) / sizeof(cuts[0]); ++i) {
        ASSERT_TRUE(s.server.SendRaw(frame.substr(cuts[i], cuts[i + 1] - cuts[i])));
        ASSERT_TRUE(WaitsInTheLink(s));
    }
    EXPECT_EQ(1, CountAnswers(s.server, 300));

    s.server.CloseClient();
    EXPECT_EQ(0, s.agent->Wait(kPatienceMs));
    const std::string out = s.agent->Output();
    EXPECT_NE(std::string::npos, out.find("too long message; aborting\n没有获取信息\n"));
}

TEST(AgentProgram, ServerClosingEndsTheAgentWithStatusZero)
{
    Started s;
    Start(s, "ORVA3D");
    CountAnswers(s.server, 200);
    s.server.CloseClient();
    EXPECT_EQ(0, s.agent->Wait(kPatienceMs));

    // The link's line once, no endless loop of failed receives.
    const std::string out = s.agent->Output();
    const size_t first = out.find(" ReadCError! \n");
    ASSERT_NE(std::string::npos, first);
    EXPECT_EQ(std::string::npos, out.find(" ReadCError! ", first + 1));
    EXPECT_EQ(std::string::npos, out.find("没有获取信息"));
}

TEST(AgentProgram, InterruptEndsTheLoopAfterTheCycleUnderWay)
{
    Started s;
    Start(s, "ORVA3D");
    CountAnswers(s.server, 200);
    for (int i = 1; i < 10; ++i) {
        ASSERT_TRUE(s.server.SendFrame(Perception(10.0 + 0.02 * i)));
        ASSERT_TRUE(Answered(s.server)) << "cycle " << i;
    }
    // Interrupted while perceptions keep coming.
    s.agent->Signal(SIGINT);
    timespec signalled;
    clock_gettime(CLOCK_MONOTONIC, &signalled);
    for (int i = 10; s.agent->Running() && ElapsedMs(signalled) < kPatienceMs; ++i) {
        if (!s.server.SendFrame(Perception(10.0 + 0.02 * i)))
            break;
        usleep(20000);
    }
    EXPECT_EQ(0, s.agent->Wait(kPatienceMs));
}

TEST(AgentProgram, OutOfStepStreamEndsTheAgentAsAClosedLink)
{
    Started s;
    Start(s, "ORVA3D");
    CountAnswers(s.server, 200);
    // The server keeps the connection open and keeps sending.
    ASSERT_TRUE(s.server.SendRaw(std::string(4, '\xFF')));
    timespec since;
    clock_gettime(CLOCK_MONOTONIC, &since);
    for (int i = 1; s.agent->Running() && ElapsedMs(since) < kPatienceMs; ++i) {
        s.server.SendFrame(Perception(10.0 + 0.02 * i));
        usleep(10000);
    }
    EXPECT_EQ(0, s.agent->Wait(kPatienceMs));
    const std::string out = s.agent->Output();
    EXPECT_NE(std::string::npos, out.find("too long message; aborting\n"));
    EXPECT_EQ(std::string::npos, out.find("没有获取信息"));
}

// Waiting for data, inside a frame whose text trickles in, or dropping a
// refused frame that keeps coming: an interrupt ends the agent promptly.
TEST(AgentProgram, InterruptEndsTheAgentWhateverTheLinkIsDoing)
{
    struct Row {
        const char* what;
        uint32_t declared;  // 0: the server sends nothing more
    };
    const Row rows[] = {
        {"silent server", 0},
        {"text trickling in", Connection::MAX_TEXT},
        {"refused text trickling in", 1000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Started s;
        Start(s, "ORVA3D");
        CountAnswers(s.server, 200);
        if (row.declared > 0) {
            const uint32_t prefix = htonl(row.declared);
            ASSERT_TRUE(s.server.SendRaw(std::string(reinterpret_cast<const char*>(&prefix), 4)));
        }
        // 2 kB/s: the frame would take seconds to arrive whole.
        const auto trickle = [&] {
            if (row.declared > 0)
                s.server.SendRaw(std::string(20, ' '));
            usleep(10000);
        };
        for (int i = 0; i < 10; ++i)
            trickle();
        // Signalled once it waits in the link: the time taken is the interrupt's alone.
        ASSERT_TRUE(WaitsInTheLink(s));
        timespec signalled;
        clock_gettime(CLOCK_MONOTONIC, &signalled);
        s.agent->Signal(SIGINT);
        while (s.agent->Running() && ElapsedMs(signalled) < kPromptlyMs)
            trickle();
        EXPECT_LT(ElapsedMs(signalled), kPromptlyMs);
        EXPECT_EQ(0, s.agent->Wait(0));
    }
}

TEST(AgentProgram, SilentServerGivesNoFirstMessage)
{
    FakeServer server;
    AgentProcess agent("ORVA3D", {"--port=" + std::to_string(server.Port())});
    ASSERT_TRUE(server.Accept());
    std::string scene;
    ASSERT_TRUE(server.ReadFrame(scene));
    EXPECT_EQ(1, agent.Wait(kLinkTimeOutMs + kPatienceMs));
    const std::string out = agent.Output();
    EXPECT_NE(std::string::npos, out.find("(SelectInput) select failed "));
    EXPECT_NE(std::string::npos, out.find("\nNo MsgFromServer\n"));
}

TEST(AgentProgram, NoServerListening)
{
    int port;
    {
        FakeServer closed;  // a port nobody listens on once it is gone
        port = closed.Port();
    }
    AgentProcess agent("ORVA3D", {"--port=" + std::to_string(port)});
    EXPECT_EQ(1, agent.Wait(5000));
    EXPECT_EQ("connecting to TCP 127.0.0.1:" + std::to_string(port) +
                  "\nconnection failed\nconnecting refused \nFree strategy_container\n",
              agent.Output());
}

TEST(AgentProgram, HelpPrintsTheTextWithoutConnecting)
{
    const std::string help =
        "\noptions:\n"
        " --help      prints this message.\n"
        " --host=IP   set IP of the server, default: 127.0.0.1\n"
        " --port=XXX  set the port to connect, default: 3100\n"
        " --goalier\n"
        " --teamname=XXX  set the teamname, default: TEQ\n"
        " --unum=0~11     set the num of player, default: 0\n"
        " --beam=a,b,c    set the init position of player\n"
        " --kick\n --walk\n --smallwalk\n --turnleft\n --turnright\n --demo\n --standup\n\n";
    AgentProcess agent("QZ8", {"--port=1", "--help", "--bogus"});
    EXPECT_EQ(0, agent.Wait(5000));
    EXPECT_EQ(help, agent.Output());
}
