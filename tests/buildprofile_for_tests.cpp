#include "buildprofile.h"

// The test program plays the general build.
extern const int kAgentRobotType = 0;
extern const int kAgentFixedUnum = 0;
