/*
 * Runs motion code cycle by cycle against the globals wm, SenseParse, ACT and timer and checks
 * what it sends. Step logs the sensed angles, the motion's result and ACT's joint array, checks
 * the effector message against that array in CheckMessage, then Move integrates the message's
 * speeds into the joint angles. Recover derives a joint's target and gain from two logged cycles,
 * and ExpectRun, ExpectFrames and ExpectMotion turn those logs into test assertions.
 * CheckingFallCheck wraps a motion to assert the fall-check flag on every call.
 */
#include "robot_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "acthandle.h"
#include "landmark_sight.h"
#include "msgparse.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;
extern ActHandle ACT;
extern Timer timer;

namespace {

// The effector names of the robot model, by joint index.
const char* const kNames[HJ_NUM] = {"he1",  "he2",  "lae1", "rae1", "lae2", "rae2", "lae3", "rae3",
                                    "lae4", "rae4", "lle1", "rle1", "lle2", "rle2", "lle3", "rle3",
                                    "lle4", "rle4", "lle5", "rle5", "lle6", "rle6"};

// Length of one cycle: Step adds it to the server time, and Move multiplies speeds by it to get
// each cycle's angle change.
const double kCycleSeconds = 0.02;
const double kPi = 3.14159265358979323846;

}  // namespace

// Angles in degrees, in kNames joint order.
const double kStandPosture[HJ_NUM] = {0,   -15, -90,   -90,   0,      0,      -90,   90,
                                      -90, 90,  0,     0,     0,      0,      37.77, 37.77,
                                      -82.81, -82.81, 52.53, 52.53, 0, 0};
const double kLyingPosture[HJ_NUM] = {0, -15, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0,   0, 0, 0, 0, 0, 0, 0, 0, 0};

// Puts self at the origin and the ball 5 m straight ahead, visible at bearing 0, so head control
// has no reason to turn the neck during a motion test.
void QuietHead()
{
    KnowSelf(1, true);
    wm.m_vSelfPos = Vector(0, 0, 0);
    wm.m_vBallPos = Vector(5, 0, 0);
    SenseParse.m_PolBallPos.bCanSee = true;
    SenseParse.m_PolBallPos.PolPos.Py = 0;
    // Localised, for field players: two far corners seen from the centre
    // spot facing +x; the ball straight ahead needs no neck turn.
    SeeFrom(Pose{0, 0, 0}, {F_F1R, F_F2R});
}

// The robot takes over what ACT owes: a joint sent in the cycle before this
// double was made gets its stop item now.
RobotDouble::RobotDouble()
{
    // Copies which joints ACT last marked changed, so CheckMessage expects a stop item for them in
    // this double's first cycle unless that cycle commands them again.
    for (int i = 0; i < HJ_NUM; ++i)
        abSentLast_[i] = ACT.HJControl[i].bChanged;
}

int RobotDouble::IdOf(const std::string& sName)
{
    // Linear search; any name not in kNames, such as "say", gives -1, which Move uses to end its
    // parse.
    for (int i = 0; i < HJ_NUM; ++i)
        if (sName == kNames[i])
            return i;
    return -1;
}

const char* RobotDouble::NameOf(int iID)
{
    // No range check: iID must lie in 0..HJ_NUM-1.
    return kNames[iID];
}

void RobotDouble::SetPosture(const double (&adAngle)[HJ_NUM])
{
    for (int i = 0; i < HJ_NUM; ++i)
        SetAngle(i, adAngle[i]);
}

void RobotDouble::SetAngle(int iID, double dDeg)
{
    // Writes both the parser's and the world model's record, so the next cycle sees the new angle
    // whichever one the motion reads.
    SenseParse.m_HJ[iID].fAngle = dDeg;
    wm.m_HJ[iID].fAngle = dDeg;
}

double RobotDouble::Angle(int iID) const
{
    return wm.m_HJ[iID].fAngle;
}

bool RobotDouble::Step(const std::function<bool()>& motion)
{
    Cycle cycle;
    // Cleared before the motion runs, so only joints set during this cycle count as controlled.
    ACT.ClearControl();
    wm.m_dServerTime += kCycleSeconds;
    SenseParse.m_dServerTime = wm.m_dServerTime;
    timer.Update(1);
    // The logged count is 0 whenever the timer is stopped, which ExpectRun relies on for a
    // motion's first call.
    cycle.lCount = timer.IsTimerRun() ? timer.GetTime() : 0;
    for (int i = 0; i < HJ_NUM; ++i)
        cycle.adBefore[i] = Angle(i);
    // A null motion runs a cycle that commands nothing; ExpectRun uses this to see which joints
    // get stop items.
    cycle.bResult = motion ? motion() : false;
    cycle.sMsg = ACT.MakeCommand();
    for (int i = 0; i < HJ_NUM; ++i) {
        cycle.adCmd[i] = ACT.HJControl[i].fAngle;
        cycle.abCtrled[i] = ACT.HJControl[i].bCtrled;
    }
    CheckMessage(cycle);
    Move(cycle.sMsg);
    log_.push_back(cycle);
    return cycle.bResult;
}

int RobotDouble::RunToEnd(const std::function<bool()>& motion, int iMax)
{
    for (int n = 1; n <= iMax; ++n)
        if (Step(motion))
            return n;
    return -1;
}

void RobotDouble::CheckMessage(Cycle& cycle)
{
    std::ostringstream expected;
    for (int i = 0; i < HJ_NUM; ++i) {
        if (cycle.abCtrled[i]) {
            std::ostringstream value;
            // The expected value is wm.Round(cmd, 2) written with default stream formatting, and
            // the message must match this text exactly.
            value << wm.Round(cycle.adCmd[i], 2);
            expected << "(" << kNames[i] << " " << value.str() << ")";
        } else if (abSentLast_[i]) {
            expected << "(" << kNames[i] << " 0)";
            cycle.stops.push_back(i);
        }
        // Updated only after the comparison above, so the next cycle compares against this cycle's
        // commands.
        abSentLast_[i] = cycle.abCtrled[i];
    }
    // A say item may follow the joint items.
    const std::string joints = cycle.sMsg.substr(0, cycle.sMsg.find("(say "));
    // Text from "(say " onward is cut off before comparing; with no say item, find returns npos
    // and the whole message is compared.
    if (joints != expected.str())
        faults_.push_back("count " + std::to_string(cycle.lCount) + ": " + joints + " instead of " +
                          expected.str());
}

void RobotDouble::Move(const std::string& sMsg)
{
    size_t pos = 0;
    while ((pos = sMsg.find('(', pos)) != std::string::npos) {
        const size_t blank = sMsg.find(' ', pos);
        const size_t close = sMsg.find(')', pos);
        if (blank == std::string::npos || close == std::string::npos)
            break;
        const int iID = IdOf(sMsg.substr(pos + 1, blank - pos - 1));
        if (iID < 0)
            break;  // the say item ends the joint items
        const double dSpeed = std::strtod(sMsg.c_str() + blank + 1, nullptr);
        // Speed in rad/s × 0.02 s × 180/π gives degrees, so 1 rad/s adds about 1.146 degrees per
        // cycle.
        SetAngle(iID, Angle(iID) + dSpeed * kCycleSeconds * 180 / kPi);
        pos = close + 1;
    }
}

bool RobotDouble::Recover(size_t iCycle, int iID, double& dTarget, double& dGain) const
{
    // Needs the cycle after iCycle as well.
    if (iCycle + 1 >= log_.size())
        return false;
    const Cycle& a = log_[iCycle];
    const Cycle& b = log_[iCycle + 1];
    // Both cycles must command the joint and the sensed angle must differ, otherwise k would
    // divide by zero.
    if (!a.abCtrled[iID] || !b.abCtrled[iID] || a.adBefore[iID] == b.adBefore[iID])
        return false;
    // cmd = (target - sensed) x gain x 0.85 on both cycles.
    const double k = (a.adCmd[iID] - b.adCmd[iID]) / (b.adBefore[iID] - a.adBefore[iID]);
    // Example: target 10, gain 1, sensed 0 then 2 gives commands 8.5 then 6.8; k = 1.7 / 2 = 0.85,
    // gain 1, target 0 + 8.5 / 0.85 = 10.
    dGain = k / 0.85;
    dTarget = a.adBefore[iID] + a.adCmd[iID] / k;
    return true;
}

void ExpectFrames(const RobotDouble& robot, const std::vector<RobotDouble::Frame>& frames)
{
    const std::vector<RobotDouble::Cycle>& log = robot.Log();
    for (const RobotDouble::Frame& frame : frames) {
        SCOPED_TRACE(std::string(RobotDouble::NameOf(frame.iID)) + " at count " +
                     std::to_string(frame.lCount));
        // The first log entry with the frame's count; if there is none, k equals the log size and
        // Recover returns false, failing the assertion.
        size_t k = 0;
        while (k < log.size() && log[k].lCount != frame.lCount)
            ++k;
        double dTarget = 0;
        double dGain = 0;
        ASSERT_TRUE(robot.Recover(k, frame.iID, dTarget, dGain));
        EXPECT_NEAR(frame.dTarget, dTarget, 1e-6);
        EXPECT_NEAR(frame.dGain, dGain, 1e-9);
    }
}

void ExpectRun(RobotDouble& robot, const std::function<bool()>& motion, int iCalls)
{
    ASSERT_FALSE(timer.IsTimerRun());
    const size_t first = robot.Log().size();
    // Allowing 5 extra calls turns a motion that ends a little late into a wrong count, not -1.
    EXPECT_EQ(iCalls, robot.RunToEnd(motion, iCalls + 5));
    const std::vector<RobotDouble::Cycle>& log = robot.Log();
    ASSERT_EQ(first + iCalls, log.size());
    EXPECT_EQ(0, log[first].lCount);
    EXPECT_FALSE(timer.IsTimerRun());
    EXPECT_EQ(0, timer.GetTime());

    const RobotDouble::Cycle last = log.back();
    // One empty cycle: every joint commanded on the motion's last call must now receive a stop
    // item, in index order.
    robot.Step(nullptr);
    std::vector<int> commanded;
    for (int i = 0; i < HJ_NUM; ++i)
        if (last.abCtrled[i] && !robot.Last().abCtrled[i])
            commanded.push_back(i);
    EXPECT_EQ(commanded, robot.Last().stops);
    // On failure, prints the first broken message rule.
    EXPECT_TRUE(robot.Faults().empty()) << robot.Faults().front();
}

RobotDouble ExpectMotion(const double (&adStart)[HJ_NUM], const std::function<bool()>& motion, int iCalls,
                         const std::vector<RobotDouble::Frame>& frames)
{
    // The new double takes over ACT's changed flags from whatever ran before it.
    RobotDouble robot;
    robot.SetPosture(adStart);
    ExpectRun(robot, motion, iCalls);
    ExpectFrames(robot, frames);
    return robot;
}

std::function<bool()> CheckingFallCheck(const std::function<bool()>& motion, bool bSwitches)
{
    // Set before the wrapper is first called, so a motion that switches the check off is seen
    // doing so.
    wm.m_bNeedCheckFall = true;
    return [motion, bSwitches] {
        const bool done = motion();
        // With bSwitches the flag must be off on every call that does not end the motion and on
        // for the call that ends it; without it, the flag must be on every call.
        EXPECT_EQ(done || !bSwitches, wm.m_bNeedCheckFall);
        return done;
    };
}
