// Arbitrary bytes as perceptions: each line of the input is parsed and taken
// over by the world model in turn, the heard-message searches and the
// team-talk texts run on it, then a whole cycle's decision and command. Any
// crash, read outside the text or undefined behaviour is a finding, and so is
// an effector message or a say text that the server would not accept.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "acthandle.h"
#include "decision.h"
#include "effector_check.h"
#include "msgparse.h"
#include "robot.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;
extern ActHandle ACT;
extern Decision decision;
extern Timer timer;

extern const int kAgentRobotType = 0;
extern const int kAgentFixedUnum = 0;

namespace {

// The oracle: stop at the first message the server would not take.
void ExpectAccepted(const std::string& msg)
{
    const std::string fault = EffectorFault(msg);
    if (fault.empty())
        return;
    std::fprintf(stderr, "malformed effector message (%s): %s\n", fault.c_str(), msg.c_str());
    std::abort();
}

// A say text as it would go out; nothing goes out for an empty one.
void ExpectSayAccepted(const std::string& text)
{
    if (!text.empty())
        ExpectAccepted("(say " + text + ")");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::cout.rdbuf(nullptr);  // the diagnostics are not wanted here
    wm.strategy_container = new Strategy_Context();  // as the entry hands it over
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        SenseParse.Parse(input.substr(start, end - start));
        const double dOldTime = wm.m_dServerTime;
        wm.UpdateAll();
        ACT.ClearControl();
        timer.Update(Robot::ClockSteps(dOldTime, wm.m_dServerTime));
        if (!wm.IsGameOver())  // game over ends the process, as it should
            decision.Do();
        ExpectAccepted(ACT.MakeCommand());
        SenseParse.ParseHearMsg();
        wm.ParseTeammateSay();
        wm.CheckIsUsFall();
        // Directly as well: the command carries the echo one cycle in seven,
        // and only for player 3.
        ExpectSayAccepted(wm.MakeErrorSayInfo());
        ExpectSayAccepted(wm.GenerateSayInfomation());
        start = end + 1;
    }
    return 0;
}
