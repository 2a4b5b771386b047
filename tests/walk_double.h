#ifndef TESTS_WALK_DOUBLE_H
#define TESTS_WALK_DOUBLE_H

#include <functional>
#include <string>
#include <vector>

#include "robot_double.h"

// The robot double driven by the walk engine. Each call counts one
// perception in the world model (as its update does before the decision
// step), runs the entry point and keeps what the leg model solved.
class WalkDouble {
public:
    struct Call {
        bool bResult;
        int iPhase;                 // phase after the call
        int iPhaseCycle;
        float fSlowGain;            // leg gain after the call
        bool bIKFail;
        double adSolved[HJ_NUM];    // the leg model's results after the call, degrees
    };

    RobotDouble robot;

    bool Walk(int iType);
    bool Stop();
    bool Prepare();
    // Runs the entry point until it returns true; the number of calls, or -1 after iMax.
    int Until(const std::function<bool()>& entry, int iMax);

    const std::vector<Call>& Calls() const { return calls_; }
    // The robot's cycle of call i; a call not made is a failure, and a cycle
    // that commanded nothing stands in for it.
    const RobotDouble::Cycle& CycleOf(size_t i) const;

    // One letter per call: 'T' returned true and commanded no joint, '-' commanded
    // nothing, 'A' the arms only, 'W' the arms and both legs, 'L'/'R' the arms and
    // that leg only, '?' anything else.
    std::string Kinds(size_t from = 0) const;
    // One letter per call for the phase after it (P, F, N, M, L, S; '?' for
    // no phase).
    std::string Phases(size_t from = 0) const;

    bool Run(const std::function<bool()>& entry);

private:
    std::vector<Call> calls_;
};

// The hinge ranges of the simulated robot, degrees, by joint index.
struct JointRange {
    double dMin;
    double dMax;
};
extern const JointRange kJointRange[HJ_NUM];

// Runs of equal letters folded into one.
std::string Collapse(const std::string& s);

#endif
