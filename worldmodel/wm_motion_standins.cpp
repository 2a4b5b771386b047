// Stand-ins for world-model operations that motion control calls; the
// fall-detection and query work replaces this whole file.
#include <cmath>

#include "worldmodel.h"

bool WorldModel::IsFallOver() const
{
    return m_cIsCouch || m_cIsGrovel || m_FRPIsLeftfall || m_FRPIsRightfall || m_GYRIsLeftfall ||
           m_GYRIsRightfall;
}

void WorldModel::UpdateFallState(int iClearType)
{
    if (iClearType == 1)
        m_FallState = FALL_NONE;
}

double WorldModel::GetDistInXY(Vector v1, Vector v2) const
{
    return std::sqrt((v1.Vx - v2.Vx) * (v1.Vx - v2.Vx) + (v1.Vy - v2.Vy) * (v1.Vy - v2.Vy));
}
