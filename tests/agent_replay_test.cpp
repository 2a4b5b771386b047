// The real program plays through recorded perceptions of the real simulator:
// one well-formed answer for every perception, whatever the play mode, and a
// clean end at game over or when the server goes away.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "agent_process.h"
#include "capture_lines.h"
#include "effector_check.h"
#include "fake_server.h"

namespace {

bool IsBeam(const std::string& msg)
{
    static const std::regex beam(R"(\(beam -?[0-9.e+-]+ -?[0-9.e+-]+ -?[0-9.e+-]+\))");
    return std::regex_match(msg, beam);
}

struct Replay {
    const char* capture;
    const char* program;
    bool endsInGameOver;
};

class AgentReplay : public ::testing::TestWithParam<Replay> {};

}  // namespace

TEST_P(AgentReplay, AnswersEveryPerceptionAndEndsCleanly)
{
    const Replay& r = GetParam();
    const std::vector<std::string> lines = ReadCapture(r.capture);
    ASSERT_FALSE(lines.empty());

    FakeServer server;
    AgentProcess agent(r.program, {"--port=" + std::to_string(server.Port()), "--teamname=FixA"});
    ASSERT_TRUE(server.Accept());
    std::string msg;
    ASSERT_TRUE(server.ReadFrame(msg));
    ASSERT_EQ(0u, msg.find("(scene rsg/agent/nao/nao_hetero.rsg "));

    size_t answered = 0;
    bool initSeen = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!server.SendFrame(lines[i]))
            break;
        // Beams and the init message come first; the cycle's answer closes it.
        bool answer = false;
        while (!answer && server.ReadFrame(msg, 3000)) {
            if (msg.compare(0, 6, "(init ") == 0) {
                EXPECT_EQ(0u, i);
                initSeen = true;
            } else if (!IsBeam(msg)) {
                EXPECT_EQ("", EffectorFault(msg)) << "line " << i + 1 << ": " << msg;
                answer = true;
            }
        }
        if (!answer)
            break;
        ++answered;
    }
    EXPECT_TRUE(initSeen);

    if (r.endsInGameOver) {
        EXPECT_EQ(0, agent.Wait(5000));
        EXPECT_LT(answered, lines.size());
        EXPECT_NE(std::string::npos, agent.Output().find(" Bye Bye!"));
    } else {
        EXPECT_EQ(lines.size(), answered);
        server.CloseClient();
        EXPECT_EQ(0, agent.Wait(5000));
    }
}

INSTANTIATE_TEST_SUITE_P(Captures, AgentReplay,
                         ::testing::Values(Replay{"left_u7_pose_a.txt", "ORVA3D", false},
                                           Replay{"two_teams_left.txt", "ORVA3D", false},
                                           Replay{"two_teams_right.txt", "ORVA3D", false},
                                           Replay{"fall_forward.txt", "ORVA3D", false},
                                           Replay{"robot_type4.txt", "QZ10", false},
                                           Replay{"play_modes.txt", "QZ9", true}),
                         [](const ::testing::TestParamInfo<Replay>& info) {
                             std::string name = info.param.capture;
                             return name.substr(0, name.find('.'));
                         });

// Perceptions damaged as no server writes them: a joint angle too long for a
// double, and a heard text that runs into the next item without its ")" and
// holds a control character. Player 3 echoes that text ("x", DEL, "(GYR":
// the echo never scrambles the first three characters); every answer must
// still be one the server takes.
TEST(AgentWire, DamagedPerceptionsGetWellFormedAnswers)
{
    const std::regex ownNumber(R"(\(unum 1\))");
    const std::regex hipPitch(R"(\(HJ \(n llj3\) \(ax [^)]*\))");
    const std::string tooLong = "-" + std::string(400, '7') + ".5";
    std::vector<std::string> lines = ReadCapture("two_teams_left.txt");
    ASSERT_GT(lines.size(), 20u);
    lines.resize(20);
    for (std::string& line : lines) {
        line = std::regex_replace(line, ownNumber, "(unum 3)");
        line = std::regex_replace(line, hipPitch, "(HJ (n llj3) (ax " + tooLong + "))");
        const size_t gyro = line.find("(GYR");
        ASSERT_NE(std::string::npos, gyro);
        line.insert(gyro, "(hear FixB 3.94 14.04 x\x7f");
    }

    FakeServer server;
    AgentProcess agent("ORVA3D", {"--port=" + std::to_string(server.Port()), "--teamname=FixA"});
    ASSERT_TRUE(server.Accept());
    std::string msg;
    ASSERT_TRUE(server.ReadFrame(msg));  // the scene
    int echoes = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(server.SendFrame(lines[i]));
        bool answer = false;
        while (!answer && server.ReadFrame(msg, 3000)) {
            if (msg.compare(0, 6, "(init ") == 0 || IsBeam(msg))
                continue;
            answer = true;
            EXPECT_EQ("", EffectorFault(msg)) << "line " << i + 1 << ": " << msg;
            if (msg.find("(say x") != std::string::npos)
                ++echoes;
        }
        ASSERT_TRUE(answer) << "no answer to line " << i + 1;
    }
    EXPECT_GE(echoes, 2);  // one command in seven carries the echo
    server.CloseClient();
    EXPECT_EQ(0, agent.Wait(5000));
}
