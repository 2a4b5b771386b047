#ifndef DECISION_KICKAPPROACH_H
#define DECISION_KICKAPPROACH_H

// Clears the skills that line the agent up at the ball and the kick, for
// the fine-positioning sequences that restart or finish.
void ClearKickApproach();

#endif
