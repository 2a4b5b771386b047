#ifndef DECISION_DECISION_H
#define DECISION_DECISION_H

// Picks the role by uniform number and runs one step of it.
class Decision {
public:
    Decision();

    void Do();
};

#endif
