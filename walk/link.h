#ifndef WALK_LINK_H
#define WALK_LINK_H

#include <string>

#include "salt/matrix.h"
#include "salt/vector3f.h"

// One body of the leg model's link tree, indexed by JointID.
class Link {
public:
    std::string name = "<unnamed>";      // joint perceptor name
    std::string eff_name = "<unnamed>";  // effector name
    int id = 0;
    int twin = 0;
    int sister = 0;  // next link with the same mother
    int child = 0;   // first child
    int mother = 0;
    salt::Vector3f a;  // joint axis, own frame
    salt::Vector3f b;  // joint position relative to the mother's joint, mother's frame
    salt::Vector3f c;  // body centre relative to the joint, own frame
    float q = 0.0f;    // joint angle, radians
    float dq = 0.0f;
    float ddq = 0.0f;
    float m = 0.0f;
    salt::Vector3f p;  // joint position, model frame
    salt::Matrix R;    // orientation, model frame (pure rotation)
    salt::Vector3f v;
    salt::Vector3f w;
};

#endif
