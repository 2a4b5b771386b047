// Defender role (uniform numbers 2 to 6), and the emergency defence the free players share.
#include "decision.h"

bool Decision::DefendMan_DO() { return false; }

void Decision::EstimateSituationUpdate_DefendMan() {}

void Decision::DefendManNormal() {}

void Decision::DefendManKick() {}

void Decision::DefendManBad() {}

void Decision::FreeMan_UgencyDefend() {}
