// Fine positioning at the ball and the kick: turn toward the kick direction,
// step out, align a foot across and fore-aft by what the camera sees of the
// feet against the ball, settle, check and kick.
#include <cmath>
#include <iostream>

#include "acthandle.h"
#include "football.h"
#include "kickapproach.h"
#include "msgparse.h"
#include "skill.h"
#include "testreset.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;
extern ActHandle ACT;

namespace {

// Cleared by every restart.
struct ShootPhases {
    bool bTurnToKick = false;
    bool bMoveOutBall = false;
    bool bMoveToKick = false;
    bool bStepToKick = false;
    bool bStepBack = false;
    bool checkArea = false;
    bool bStaticWalk = false;
    bool bDoingStaticWalk = false;
    int areaType = 0;
    int iBallSee = 0;  // calls since the ball was last seen close by
};

struct ShootState {
    ShootPhases phases;
    int againNum = 0;
    bool bMicroAdjust = false;  // the kick phase: once on, the kick runs to its end
    bool bHaveUsed = false;
    double RfToBall = 0;
    double LfToBall = 0;
    double FootToBall = 0;
};

const double kMaxBallDist = 1.0;     // world model, ground distance
const double kMaxSensedDist = 0.8;   // the ball's sensed distance
const int kMaxBallSee = 30;
const int kMaxUnseen = 9;
const int kKickAfterRestarts = 7;
const int kStrictRestarts = 3;
const double kFootNearBall = 5;      // degrees across: no side step needed
const double kFootBehindBall = -13;  // degrees fore-aft: the foot is behind the ball

// MicroAdjustForShoot's progress, kept between calls for the whole process.
ShootState gShoot;

}  // namespace

void ClearKickApproach()
{
    const Vector vNone;
    skill.TurnToKick(vNone, true);
    skill.MoveOutBall(vNone, true);
    skill.StepBack(vNone, true);
    skill.MoveToKick(vNone, true);
    skill.StepToKick(vNone, true);
    skill.KickBall(true);
}

bool Skill::MicroAdjustForShoot(Vector vTarget, bool bStop, bool bClear)
{
    ShootState& s = gShoot;
    ShootPhases& p = s.phases;

    const auto finish = [&] {
        std::cout << "CLEAR" << std::endl;
        s = ShootState();
        ClearKickApproach();
        return true;
    };
    const auto restart = [&] {
        std::cout << "---------------------AGAIN" << std::endl;
        ++s.againNum;
        p = ShootPhases();
        s.bMicroAdjust = false;
        ClearKickApproach();
        return false;
    };
    const auto kick = [&] {
        std::cout << "---------------------KICK" << std::endl;
        s.bMicroAdjust = true;
        return KickBall(false) ? finish() : false;
    };

    // A kick under way goes on whatever is asked, also once the ball has left:
    // cut short, it would stay pending and fire at the next approach unaligned.
    if (s.bMicroAdjust)
        return kick();
    if (wm.GetDistInXY(wm.m_vSelfPos, wm.m_vBallPos) > kMaxBallDist) {
        std::cout << "MicroAdjustForShoot" << std::endl;
        return true;
    }
    if (bClear)
        return finish();
    if (bStop) {
        std::cout << "-----------------------STOP" << std::endl;
        if (!s.bHaveUsed)
            return true;
        if (!p.bStaticWalk) {
            p.bDoingStaticWalk = true;
            p.bStaticWalk = ACT.StaticWalk();
            return false;
        }
        s = ShootState();
        ClearKickApproach();
        return true;
    }
    if (s.againNum > kKickAfterRestarts)
        return kick();
    if (p.iBallSee > kMaxBallSee)
        return finish();
    const PolPosInfo& ball = SenseParse.m_PolBallPos;
    if (!ball.bCanSee && p.iBallSee > kMaxUnseen)
        return false;

    std::cout << "---------------1" << std::endl;
    if (ball.bCanSee && ball.PolPos.Px < kMaxSensedDist) {
        std::cout << "-------------2" << std::endl;
        p.iBallSee = 0;
        FootToBall f;
        if (MeasureFootToBall(f)) {
            s.RfToBall = f.xR;
            s.LfToBall = f.xL;
            s.FootToBall = std::fabs(f.xL) > std::fabs(f.xR) ? f.yR : f.yL;
        }
    }
    ++p.iBallSee;
    if (!wm.IsNearBall() || ball.PolPos.Px > kMaxSensedDist) {
        std::cout << "---------------3" << std::endl;
        return finish();
    }

    s.bHaveUsed = true;
    if (!p.checkArea) {
        std::cout << "-----------4" << std::endl;
        p.areaType = wm.InWhichArea(vTarget);
        p.checkArea = true;
    }
    if (p.areaType == 1 || p.areaType == 3)
        p.bMoveOutBall = true;
    else if (p.areaType == 2)
        p.bStepBack = true;

    std::cout << "bMicroAdjust1" << std::endl;
    if (!p.bTurnToKick) {
        std::cout << "-------------------bMicroAdjust7" << std::endl;
        p.bTurnToKick = TurnToKick(vTarget, false);
        if (!p.bTurnToKick)
            return false;
    }
    if (!p.bMoveOutBall) {
        std::cout << "------------------bMicroAdjust2" << std::endl;
        if (!wm.IsTurnToKick(vTarget))
            return restart();
        p.bMoveOutBall = MoveOutBall(vTarget, false);
        if (!p.bMoveOutBall)
            return false;
    }
    if (!p.bMoveToKick) {
        std::cout << "------------bMicroAdjust3" << std::endl;
        if (!wm.IsBehindBall(vTarget) || s.FootToBall >= kFootBehindBall ||
            std::fabs(s.RfToBall) < kFootNearBall || std::fabs(s.LfToBall) < kFootNearBall) {
            p.bMoveToKick = true;
        } else {
            std::cout << "-------------------MoveToKick" << std::endl;
            p.bMoveToKick = MoveToKick(vTarget, false);
            if (!p.bMoveToKick)
                return false;
        }
    }
    if (!p.bStepToKick) {
        std::cout << "----------------------bMicroAdjust4" << std::endl;
        if (wm.IsTurnToKick(vTarget))
            return restart();
        std::cout << "----------------------------StepToKick-";
        p.bStepToKick = StepToKick(vTarget, false);
        if (!p.bStepToKick)
            return false;
    }
    if (!p.bStaticWalk) {
        std::cout << "---------------------StaticWalk" << std::endl;
        p.bStaticWalk = ACT.StaticWalk();
        if (!p.bStaticWalk)
            return false;
    }

    std::cout << "bMicroAdjust6" << std::endl;
    if (wm.IsKickable(vTarget))
        return kick();
    if (s.againNum <= kStrictRestarts)
        return restart();
    if (wm.IsKickable_Again(vTarget))
        return kick();
    return false;
}

void ResetShootApproachForTests()
{
    gShoot = ShootState();
}
