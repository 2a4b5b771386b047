#ifndef MOTION_GAITTABLE_H
#define MOTION_GAITTABLE_H

#include "keycmd.h"

// One walking step of twelve counts in four key frames. Leg gains are
// factors of the gait's level; the arm gains are used as they stand.
struct GaitTable {
    static const int kEvery = 14;
    static const int kPitch = 6;
    static const int kFrames = 4;
    static const long kFrameLength = 3;
    static const long kStepEnd = 12;

    KeyCmd aEvery[kEvery];                // every call: eight arm joints, then six leg joints
    double dPitchFactor;                  // pitch gain = factor x level
    double adPitch[kPitch][kFrames];      // lle3, rle3, lle4, rle4, lle5, rle5 by frame
};

#endif
