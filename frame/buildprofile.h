#ifndef FRAME_BUILDPROFILE_H
#define FRAME_BUILDPROFILE_H

// The two values in which the five programs differ, fixed when each is built.
extern const int kAgentRobotType;   // robot type announced in the scene message
extern const int kAgentFixedUnum;   // uniform number of the init message; 0: the world model's

#endif
