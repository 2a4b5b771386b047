#ifndef MOTION_ACTHANDLE_H
#define MOTION_ACTHANDLE_H

#include <string>

// Joint commands of the cycle and the scripted motions.
class ActHandle {
public:
    ActHandle();

    void ClearControl();
    std::string MakeCommand();
};

#endif
