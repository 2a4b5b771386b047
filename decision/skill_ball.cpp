// Ball-handling skills: lining up at the ball and kicking, the goalkeeper's fine positioning, dribbling.
#include "skill.h"

bool Skill::KickBall(bool /*bClear*/) { return false; }

bool Skill::TurnToKick(Vector /*vTarget*/, bool /*bClear*/) { return false; }

bool Skill::MoveOutBall(Vector /*vTarget*/, bool /*bClear*/) { return false; }

bool Skill::MoveToKick(Vector /*vTarget*/, bool /*bClear*/) { return false; }

bool Skill::StepToKick(Vector /*vTarget*/, bool /*bClear*/) { return false; }

bool Skill::StepBack(Vector /*vTarget*/, bool /*bClear*/) { return false; }

bool Skill::MoveToPos(Vector /*vPoint*/, bool /*bClear*/) { return false; }

bool Skill::StepToPos(Vector /*vPoint*/, bool /*bClear*/) { return false; }

bool Skill::MicroAdjustForShoot(Vector /*vTarget*/, bool /*bStop*/, bool /*bClear*/) { return false; }

bool Skill::MicroAdjust(Vector /*vPoint*/, bool /*bStop*/, bool /*bClear*/) { return false; }

bool Skill::MicroAdjustForFreeKick(Vector /*vTarget*/, bool /*bStop*/, bool /*bClear*/) { return false; }

bool Skill::TurnToDQ(bool /*bClear*/) { return false; }

bool Skill::DaiQiu(bool /*bClear*/) { return false; }

bool Skill::DaiQiu2(bool /*bClear*/) { return false; }

bool Skill::DaiQiu3(bool /*bClear*/) { return false; }

void Skill::ClearBallSkills() {}
