#ifndef MOTION_HJCTRL_H
#define MOTION_HJCTRL_H

#include <string>

// One joint's entry in the joint control array.
class HJCtrl {
public:
    HJCtrl();

    double fAngle;      // speed command sent this cycle, in the scale of its writer
    std::string sName;  // effector name
    bool bCtrled;       // commanded this cycle
    bool bChanged;      // a value went out and its stop item is still owed
};

#endif
