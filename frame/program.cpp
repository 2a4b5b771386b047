/*
 * Sets the world model's robot type from the build profile, then passes control to AgentMain.
 */
#include "agentmain.h"
#include "buildprofile.h"
#include "worldmodel.h"

extern const int kAgentRobotType = AGENT_ROBOT_TYPE;
extern const int kAgentFixedUnum = AGENT_FIXED_UNUM;

extern WorldModel wm;

int main(int argc, char** argv)
{
    wm.SetRobotType(kAgentRobotType);
    return AgentMain(argc, argv);
}
