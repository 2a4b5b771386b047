// The real program plays through recorded perceptions of the real simulator:
// one well-formed answer for every perception, whatever the play mode, and a
// clean end at game over or when the server goes away.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "agent_process.h"
#include "capture_lines.h"
#include "fake_server.h"

namespace {

// Joint items "(name value)" and an optional say item; nothing else.
bool WellFormedEffector(const std::string& msg)
{
    static const std::regex item(R"(\((?:[a-z]+[0-9] -?[0-9][0-9.e+-]*|say [^()\s]+)\))");
    return std::regex_replace(msg, item, "").empty();
}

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
                EXPECT_TRUE(WellFormedEffector(msg)) << "line " << i + 1 << ": " << msg;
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
