#ifndef DECISION_SKILL_H
#define DECISION_SKILL_H

// The resumable skills that turn the world model's pose into motions.
class Skill {
public:
    Skill();

    // Resets every skill; called by whoever abandons or switches a motion.
    void ClearAll();
};

#endif
