#ifndef MOTION_KEYCMD_H
#define MOTION_KEYCMD_H

// One proportional joint command of a key frame: target in degrees, gain, tolerance in degrees.
struct KeyCmd {
    int iID;
    double dAngle;
    double dSpeed;
    double dAccurate;
};

#endif
