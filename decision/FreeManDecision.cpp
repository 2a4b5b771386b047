// Free player role (uniform numbers 7 to 11): start and restart positions, kick-off, set pieces.
#include "decision.h"

bool Decision::FreeMan_DO() { return false; }
