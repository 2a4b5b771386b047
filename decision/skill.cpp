// Locomotion skills: turning, stepping in place, walking to a point and stopping; ClearAll.
#include "skill.h"

Skill skill;

Skill::Skill() : m_iWalkType(0) {}

double Skill::NormalizeAng(double& dAng) { return dAng; }

bool Skill::Delay(int /*iCycles*/) { return false; }

bool Skill::Climb() { return false; }

bool Skill::StaticWalk(int /*iNum*/, bool /*bClear*/) { return false; }

bool Skill::TurnTo(double /*dBodyAngle*/, bool /*bClear*/) { return false; }

bool Skill::TurnToLite(double /*dHeading*/, bool /*bClear*/) { return false; }

bool Skill::TurnToForDynamicWalk(double /*dHeading*/, bool /*bClear*/) { return false; }

bool Skill::WalkForwardStop(bool /*bClear*/) { return false; }

bool Skill::StopWalkBack(bool /*bClear*/) { return false; }

bool Skill::WalkToBack(Vector /*vTarget*/, bool /*bClear*/) { return false; }

bool Skill::WalkToForward(Vector /*vTarget*/, bool /*bClear*/) { return false; }

bool Skill::WalkTo(Vector /*vTarget*/, bool /*bClear*/) { return false; }

int Skill::WalkToSlow(Vector /*vTarget*/, bool /*bClear*/) { return 0; }

bool Skill::WalkStop(bool /*bClear*/) { return false; }

void Skill::ClearAll()
{
    ClearBallSkills();
}
