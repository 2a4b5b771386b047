#ifndef TESTS_LANDMARK_SIGHT_H
#define TESTS_LANDMARK_SIGHT_H

#include <vector>

// Where the agent stands in its own field frame and where its head faces (degrees).
struct Pose {
    double x, y, heading;
};

// The agent learns its uniform number and side: the landmark table is filled.
void KnowSelf(int unum, bool left);

// Sees exactly the given landmarks, each at the ground distance and bearing
// it has from the pose; every other landmark is out of sight.
void SeeFrom(const Pose& pose, const std::vector<int>& flags);

#endif
