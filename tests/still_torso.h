#ifndef TESTS_STILL_TORSO_H
#define TESTS_STILL_TORSO_H

// A torso's accelerometer reading, m/s^2, in the torso's frame.
struct Acc {
    double x, y, z;
};

// The sensors of a torso at rest as the world model holds them for the
// current server time: the accelerometer reading, a quiet gyro, and both
// soles pressing the ground in their middle with soleLoad each (none at all
// when 0: the server sends no reading for a sole off the ground).
void SenseStillTorso(const Acc& acc, double soleLoad);

#endif
