// Predicates on the play mode, with the own side taken into account.
#include "worldmodel.h"

bool WorldModel::IsGoalUs() const
{
    return m_sPlayMode == (m_bIsLeft ? "Goal_Left" : "Goal_Right");
}

bool WorldModel::IsGoalOpp() const
{
    return m_sPlayMode == (m_bIsLeft ? "Goal_Right" : "Goal_Left");
}
