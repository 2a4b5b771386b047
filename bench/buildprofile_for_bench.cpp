#include "buildprofile.h"

// The benchmark program links the library as the general build.
extern const int kAgentRobotType = 0;
extern const int kAgentFixedUnum = 0;
