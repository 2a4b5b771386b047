#ifndef TESTS_ROBOT_DOUBLE_H
#define TESTS_ROBOT_DOUBLE_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "soccertypes.h"

// A robot for motion tests. Each cycle runs as the driver runs it: the joint
// array is cleared, the clock advances one step (0.02 s), the motion is called
// in place of the decision step and ACT builds the effector message. The robot
// then turns every joint named in the message by its value (a speed in radians
// per second) times 0.02 s and feeds the new angles (degrees) back into the
// parser's and the world model's joint records for the next cycle.
class RobotDouble {
public:
    struct Cycle {
        long lCount;                 // clock count the motion saw
        bool bResult;                // what the motion returned
        std::string sMsg;            // effector message of the cycle
        double adBefore[HJ_NUM];     // sensed angles the motion saw
        double adCmd[HJ_NUM];        // joint array values after the motion and head control
        bool abCtrled[HJ_NUM];       // joints commanded this cycle
        std::vector<int> stops;      // joints that received a stop item
    };

    // An expected command: at the first cycle with this count the joint is driven
    // toward dTarget with gain dGain.
    struct Frame {
        long lCount;
        int iID;
        double dTarget;
        double dGain;
    };

    RobotDouble();

    void SetPosture(const double (&adAngle)[HJ_NUM]);
    void SetAngle(int iID, double dDeg);
    double Angle(int iID) const;

    // One cycle with the motion (or none); returns the motion's result.
    bool Step(const std::function<bool()>& motion);
    // Steps until the motion returns true; the number of calls, or -1 after iMax calls.
    int RunToEnd(const std::function<bool()>& motion, int iMax);

    const std::vector<Cycle>& Log() const { return log_; }
    const Cycle& Last() const { return log_.back(); }
    void ClearLog() { log_.clear(); }

    // Target and gain of a joint's proportional command, recovered from two
    // successive cycles that commanded it toward the same target. False when
    // the joint was not commanded in both or did not move.
    bool Recover(size_t iCycle, int iID, double& dTarget, double& dGain) const;

    // Broken rules of the effector message seen so far (empty when all held):
    // every commanded joint once with its value, one stop item per joint whose
    // commands ended, nothing else, in index order.
    const std::vector<std::string>& Faults() const { return faults_; }

    static int IdOf(const std::string& sName);
    static const char* NameOf(int iID);

private:
    void CheckMessage(Cycle& cycle);
    void Move(const std::string& sMsg);

    std::vector<Cycle> log_;
    std::vector<std::string> faults_;
    bool abSentLast_[HJ_NUM];
};

// Ready posture of a standing robot (the end of every get-up), neck pitched to -15.
extern const double kStandPosture[HJ_NUM];
// A robot lying flat: every joint 0, neck pitched to -15.
extern const double kLyingPosture[HJ_NUM];

// Expects each frame to be found in the robot's log.
void ExpectFrames(const RobotDouble& robot, const std::vector<RobotDouble::Frame>& frames);

// Runs the motion from a stopped clock and expects it to return true exactly on
// call iCalls, to leave the clock stopped at 0, to keep every message well formed,
// and to have every joint of its last call stopped once in the next cycle.
void ExpectRun(RobotDouble& robot, const std::function<bool()>& motion, int iCalls);

// A fresh double in the start posture runs the motion (ExpectRun); then the frames are checked.
RobotDouble ExpectMotion(const double (&adStart)[HJ_NUM], const std::function<bool()>& motion, int iCalls,
                         const std::vector<RobotDouble::Frame>& frames);

// Switches the fall check on and wraps the motion with a check on every call:
// with bSwitches the check is off while the motion runs and on once it has
// ended, without it the check stays on.
std::function<bool()> CheckingFallCheck(const std::function<bool()>& motion, bool bSwitches);

// Keeps head control out of the way: a goalkeeper (or a localised field player)
// that sees the ball far off straight ahead, with the neck yaw at 0 and pitch at -15.
void QuietHead();

#endif
