#ifndef DECISION_FREEMANSETPIECE_H
#define DECISION_FREEMANSETPIECE_H

class Decision;

// One cycle of the free player's part in the kick-in, corner kick or goal
// kick of either side. False, with nothing done, in any other play mode.
bool FreeManSetPiece(Decision& d);

#endif
