// Goalkeeper role (uniform number 1): start positions, get-up, dive, defending point, goal kick.
#include "decision.h"

bool Decision::Goalie_Do() { return false; }

void Decision::EstimateSituationUpdate_Goalie() {}

void Decision::Goalie_Catch() {}

CATCH_TYPE Decision::EstimateCatchType() { return CATCH_NONE; }

void Decision::Goalie_Defend() {}

Vector Decision::EstimateDefendPoint_G() { return Vector(); }

Vector Decision::EstimateGoalKickTaget_G() { return Vector(); }

void Decision::Goalie_Rescue() {}

Vector Decision::EstimateRescuePoint_G() { return Vector(); }

bool Decision::Goalie_Say() { return false; }

bool Decision::IsInDangerSituation() { return false; }

Vector Decision::EstimateRescueKickTaget_G() { return Vector(); }
