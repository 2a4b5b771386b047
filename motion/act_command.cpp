// The effector message of a cycle: head control, joint items, say item.
#include <cmath>
#include <string>

#include "acthandle.h"
#include "msgparse.h"
#include "testreset.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;

namespace {

const double kNearBall = 0.8;  // metres: closer than this the head looks down at the ball
const int kLostCalls = 10;     // calls without the ball before the sweep starts

// The server refuses a say without text: nothing to say, no item.
void AppendSay(std::string& msg, const std::string& text)
{
    if (!text.empty())
        msg += "(say " + text + ")";
}

// MakeCommand's counters, kept between cycles for the whole process.
struct CommandCounters {
    int iSee = 0;
    int iType = -1;
    int iSay = 0;
};
CommandCounters gCounters;

}  // namespace

void ActHandle::SearchSweep(int& iType)
{
    if (iType == -1) {
        AdjustHJ(JID_HEAD_1, -70, 0.1, 1);
        if (wm.m_HJ[JID_HEAD_1].fAngle < -60)
            iType = 1;
    }
    if (iType == 1) {
        AdjustHJ(JID_HEAD_1, 70, 0.1, 1);
        if (wm.m_HJ[JID_HEAD_1].fAngle > 60)
            iType = -1;
    }
}

std::string ActHandle::MakeCommand()
{
    // Calls since the ball was last tracked (field player) or seen (goalkeeper),
    // the sweep direction, and player 3's say counter.
    int& iSee = gCounters.iSee;
    int& iType = gCounters.iType;
    int& iSay = gCounters.iSay;
    const PolPosInfo& ball = SenseParse.m_PolBallPos;
    const double dNeckYaw = wm.m_HJ[JID_HEAD_1].fAngle;

    ++iSee;
    if (!wm.IsFallOver() && wm.GetUnum() != 1) {
        if (wm.Location() && ball.bCanSee) {
            if (wm.GetDistInXY(wm.m_vSelfPos, wm.m_vBallPos) > kNearBall)
                AdjustHJ(JID_HEAD_1, ball.PolPos.Py + dNeckYaw, 0.1, 1);
            iSee = 0;
        }
        if (iSee > kLostCalls)
            SearchSweep(iType);
    }
    if (wm.GetUnum() == 1) {
        if (ball.bCanSee)
            iSee = 0;
        if (iSee > kLostCalls && !ball.bCanSee)
            SearchSweep(iType);
    }

    if (wm.GetDistInXY(wm.m_vSelfPos, wm.m_vBallPos) > kNearBall)
        AdjustHJ(JID_HEAD_2, -15, 0.1, 1);
    if (wm.GetDistInXY(wm.m_vSelfPos, wm.m_vBallPos) <= kNearBall) {
        AdjustHJ(JID_HEAD_2, -30, 0.1, 1);
        const double a = ball.PolPos.Py + dNeckYaw;
        if (std::fabs(a) > 45)
            AdjustHJ(JID_HEAD_1, a / 5, 0.3, 1);
        else
            AdjustHJ(JID_HEAD_1, 0, 0.3, 1);
    }

    std::string msg;
    for (HJCtrl& ctrl : HJControl) {
        // A value that is no finite number never goes out: the joint counts
        // as not commanded this cycle.
        if (ctrl.bCtrled && std::isfinite(ctrl.fAngle)) {
            ctrl.bChanged = true;
            msg += "(" + ctrl.sName + " " + DealWithDouble(ctrl.fAngle) + ")";
        } else if (ctrl.bChanged) {
            msg += "(" + ctrl.sName + " 0)";
            ctrl.bChanged = false;
        }
    }

    if (wm.ShouldSay) {
        AppendSay(msg, wm.GenerateSayInfomation());
    } else if (wm.GetUnum() == 3) {
        ++iSay;
        if (iSay > 6)
            iSay = 0;
        if (iSay == 3)
            AppendSay(msg, wm.MakeErrorSayInfo());
    }
    return msg;
}

void ResetCommandCountersForTests()
{
    gCounters = CommandCounters();
}
