#include "skill.h"

Skill skill;

Skill::Skill() {}

void Skill::ClearAll()
{
    // No skill exists yet, so there is nothing to reset.
}
