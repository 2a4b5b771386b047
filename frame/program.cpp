#include "agentmain.h"
#include "buildprofile.h"

extern const int kAgentRobotType = AGENT_ROBOT_TYPE;
extern const int kAgentFixedUnum = AGENT_FIXED_UNUM;

int main(int argc, char** argv)
{
    return AgentMain(argc, argv);
}
