#ifndef DECISION_STEPRUN_H
#define DECISION_STEPRUN_H

// Progress of a skill that moves in whole steps of one motion: a step once
// begun runs to its end, and once the goal is in reach the step under way is
// the last one. Kept in a function-local static of the skill.
class StepRun {
public:
    // True on the first call of a run, and marks that call as made.
    bool FirstCall();
    // Reports whether the goal is in reach; true when the run is to end now
    // because it came in reach between steps. In reach during a step, that
    // step becomes the last.
    bool Reached(bool bInReach);
    // No step under way: the next motion may be chosen.
    bool BetweenSteps() const { return bStepOver; }
    // The step under way is the last one.
    bool LastStep() const { return bLastAct; }
    // Takes the result of one motion cycle; true when the last step has just ended.
    bool Stepped(bool bStepDone);
    void Reset() { *this = StepRun(); }

    int iMoveType = 0;  // the motion chosen, in the skill's own terms

private:
    bool bFirstCheck = false;
    bool bStepOver = true;
    bool bLastAct = false;
};

#endif
