// Free player's "PlayOn" situation machine, its handlers and target points.
#include "decision.h"

void Decision::EstimateSituationUpdate_FreeMan() {}

void Decision::FreeMan_Attack_Shoot() {}

void Decision::FreeMan_Attack_Shoot1() {}

void Decision::FreeMan_DaiQiu() {}

void Decision::FreeMan_AssistAttack() {}

void Decision::FreeMan_AvoidTeam() {}

Vector Decision::EstimateAttackPoint_F() { return Vector(); }

Vector Decision::EstimateWalkToPos_F() { return Vector(); }

Vector Decision::EstimateAssistAttackPoint_F() { return Vector(); }

Vector Decision::EstimateAvoidTeamPoint_F() { return Vector(); }

Vector Decision::EstimateWalkToPos_kickoff() { return Vector(); }
