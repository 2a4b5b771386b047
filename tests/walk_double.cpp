/*
 * Drives the global walk engine through a RobotDouble and records the state each call leaves
 * behind. Run wraps an entry point in robot.Step and bumps wm.m_iCycle before the entry point
 * runs. It then copies naowalk's phase, phase cycle, slow gain and IK-failure flag, plus gNao's
 * solved joint angles converted to degrees, into a Call appended to calls_. Kinds and Phases turn
 * these records into one letter per call. Kinds pairs each record with robot.Log() by index
 * through CycleOf, and Collapse folds repeated letters into distinct stages.
 */
#include "walk_double.h"

#include <gtest/gtest.h>

#include <boost/shared_array.hpp>

#include "nao.h"
#include "naowalk.h"
#include "worldmodel.h"

extern WorldModel wm;

namespace {

const double kRadToDeg = 180.0 / 3.141592653589793;

// Walks first..last by step. With step 2 the leg ranges take every other index, because left and
// right leg joints alternate in the joint numbering.
bool AllCommanded(const RobotDouble::Cycle& c, int first, int last, int step)
{
    for (int i = first; i <= last; i += step)
        if (!c.abCtrled[i])
            return false;
    return true;
}

// True only if no joint in the range is commanded; if first > last both helpers return true.
bool NoneCommanded(const RobotDouble::Cycle& c, int first, int last, int step)
{
    for (int i = first; i <= last; i += step)
        if (c.abCtrled[i])
            return false;
    return true;
}

}  // namespace

const JointRange kJointRange[HJ_NUM] = {
    {-120, 120}, {-45, 45},               // neck yaw, pitch
    {-120, 120}, {-120, 120},             // shoulder pitch
    {-1, 95},    {-95, 1},                // shoulder yaw
    {-120, 120}, {-120, 120},             // arm roll
    {-90, 1},    {-1, 90},                // arm yaw
    {-90, 1},    {-90, 1},                // hip yaw-pitch
    {-25, 45},   {-45, 25},               // hip roll
    {-25, 100},  {-25, 100},              // hip pitch
    {-130, 1},   {-130, 1},               // knee
    {-45, 75},   {-45, 75},               // foot pitch
    {-45, 25},   {-25, 45},               // foot roll
};

// Example: "WWWAAW" becomes "WAW". Only neighbouring repeats fold, and an empty string stays
// empty.
std::string Collapse(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (out.empty() || out.back() != c)
            out += c;
    return out;
}

bool WalkDouble::Run(const std::function<bool()>& entry)
{
    Call call;
    // The cycle counter rises inside the step, before the entry point runs.
    call.bResult = robot.Step([&] {
        ++wm.m_iCycle;
        return entry();
    });
    call.iPhase = naowalk.mPhase;
    call.iPhaseCycle = naowalk.mPhaseCycle;
    call.fSlowGain = naowalk.mSlowGain;
    call.bIKFail = naowalk.IsIKfailNow;
    // Reads HJ_NUM entries from the returned array and converts each from radians to degrees.
    const boost::shared_array<float> solved = gNao.GetIKJointAngle();
    for (int i = 0; i < HJ_NUM; ++i)
        call.adSolved[i] = solved[i] * kRadToDeg;
    calls_.push_back(call);
    return call.bResult;
}

bool WalkDouble::Walk(int iType)
{
    return Run([iType] { return naowalk.ExecuteWalk(iType); });
}

bool WalkDouble::Stop()
{
    return Run([] { return naowalk.ExecuteStop(); });
}

bool WalkDouble::Prepare()
{
    return Run([] { return naowalk.ExecutePrepare(); });
}

const RobotDouble::Cycle& WalkDouble::CycleOf(size_t i) const
{
    // Value-initialised, so no joint is marked commanded and Kinds reads it as 'T' or '-'.
    static const RobotDouble::Cycle kNone{};
    if (i >= robot.Log().size()) {
        ADD_FAILURE() << "no cycle " << i << ": the robot ran " << robot.Log().size();
        return kNone;
    }
    return robot.Log()[i];
}

int WalkDouble::Until(const std::function<bool()>& entry, int iMax)
{
    // Counts from 1, so an entry that succeeds at once returns 1. If iMax is below 1 it returns -1
    // without running anything.
    for (int n = 1; n <= iMax; ++n)
        if (Run(entry))
            return n;
    return -1;
}

std::string WalkDouble::Kinds(size_t from) const
{
    std::string out;
    for (size_t i = from; i < calls_.size(); ++i) {
        const RobotDouble::Cycle& c = CycleOf(i);
        // Arms use stride 1 across the whole left-to-right arm range; legs use stride 2.
        const bool noArms = NoneCommanded(c, JID_LARM_1, JID_RARM_4, 1);
        const bool arms = AllCommanded(c, JID_LARM_1, JID_RARM_4, 1);
        const bool left = AllCommanded(c, JID_LLEG_1, JID_LLEG_6, 2);
        const bool right = AllCommanded(c, JID_RLEG_1, JID_RLEG_6, 2);
        const bool noLeft = NoneCommanded(c, JID_LLEG_1, JID_LLEG_6, 2);
        const bool noRight = NoneCommanded(c, JID_RLEG_1, JID_RLEG_6, 2);
        char k = '?';
        // Partial commands, such as only some arm joints, fall through every branch to '?'.
        if (noArms && noLeft && noRight)
            k = calls_[i].bResult ? 'T' : '-';
        else if (arms && noLeft && noRight)
            k = 'A';
        else if (arms && left && right)
            k = 'W';
        else if (arms && left && noRight)
            k = 'L';
        else if (arms && right && noLeft)
            k = 'R';
        out += k;
    }
    return out;
}

std::string WalkDouble::Phases(size_t from) const
{
    static const char kLetters[] = "PFNMLS";
    std::string out;
    for (size_t i = from; i < calls_.size(); ++i) {
        const int p = calls_[i].iPhase;
        // sizeof counts the terminating null, hence the - 1: phases 0 to 5 map to P, F, N, M, L,
        // S.
        out += p >= 0 && p < static_cast<int>(sizeof(kLetters)) - 1 ? kLetters[p] : '?';
    }
    return out;
}
