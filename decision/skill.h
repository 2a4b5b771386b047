#ifndef DECISION_SKILL_H
#define DECISION_SKILL_H

#include "geometry.h"

// The resumable skills that turn the world model's pose into motions of ACT
// and steps of the walk engine. Every skill does one cycle's work per call
// and returns false while running; on the call it finishes it resets its
// progress and returns true. With the clear flag it only resets and returns
// true. Progress lives in function-local statics of each skill.
// Angles in degrees, positions in metres in the field frame.
class Skill {
public:
    Skill();

    // ---- Locomotion (skill.cpp) ----
    double NormalizeAng(double& dAng);
    bool Delay(int iCycles);
    // Get up, then settle; no clear flag, not reset by ClearAll.
    bool Climb();
    bool StaticWalk(int iNum, bool bClear);
    bool TurnTo(double dBodyAngle, bool bClear);
    bool TurnToLite(double dHeading, bool bClear);
    bool TurnToForDynamicWalk(double dHeading, bool bClear);
    bool WalkForwardStop(bool bClear);
    bool StopWalkBack(bool bClear);
    bool WalkToBack(Vector vTarget, bool bClear);
    bool WalkToForward(Vector vTarget, bool bClear);
    bool WalkTo(Vector vTarget, bool bClear);
    // 0 running, 1 done, -1 done because the target is more than 1 m away.
    int WalkToSlow(Vector vTarget, bool bClear);
    // Stops the walk that ran last (m_iWalkType).
    bool WalkStop(bool bClear);

    // Resets every skill but Climb, MicroAdjust and MicroAdjustForFreeKick
    // and puts the walk engine back into its prepare phase.
    void ClearAll();

    // ---- Ball handling (skill_ball.cpp) ----
    bool KickBall(bool bClear);
    bool TurnToKick(Vector vTarget, bool bClear);
    bool MoveOutBall(Vector vTarget, bool bClear);
    bool MoveToKick(Vector vTarget, bool bClear);
    bool StepToKick(Vector vTarget, bool bClear);
    bool StepBack(Vector vTarget, bool bClear);
    bool MoveToPos(Vector vPoint, bool bClear);
    bool StepToPos(Vector vPoint, bool bClear);
    bool MicroAdjustForShoot(Vector vTarget, bool bStop, bool bClear);
    // Not reset by ClearAll.
    bool MicroAdjust(Vector vPoint, bool bStop, bool bClear);
    // Not reset by ClearAll.
    bool MicroAdjustForFreeKick(Vector vTarget, bool bStop, bool bClear);
    bool TurnToDQ(bool bClear);
    bool DaiQiu(bool bClear);
    bool DaiQiu2(bool bClear);
    bool DaiQiu3(bool bClear);
    // ClearAll's share for the ball skills, in ClearAll's order: KickBall,
    // StepToKick, TurnToKick, MoveToKick, MoveOutBall, StepBack, MoveToPos,
    // StepToPos, MicroAdjustForShoot (stop false), DaiQiu, TurnToDQ,
    // DaiQiu2, DaiQiu3, each with its clear flag.
    void ClearBallSkills();

    // Kind of walk that ran last: 2 forward, -2 backward, 1 small forward,
    // -1 small backward, 0 after small steps finished.
    int m_iWalkType;
};

extern Skill skill;

#endif
