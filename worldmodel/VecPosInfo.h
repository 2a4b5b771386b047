#ifndef WORLDMODEL_VECPOSINFO_H
#define WORLDMODEL_VECPOSINFO_H

#include "geometry.h"

// A position in the field frame with the server time it belongs to.
class VecPosInfo {
public:
    VecPosInfo() : dTime(0), bValid(false) {}
    VecPosInfo(const Vector& pos, double time, bool valid) : vPos(pos), dTime(time), bValid(valid) {}

    Vector vPos;
    double dTime;
    bool bValid;
};

#endif
