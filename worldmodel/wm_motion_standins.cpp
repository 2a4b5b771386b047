// Minimal stand-ins for world-model operations that motion control calls;
// the world model's own definitions replace this whole file.
#include <cmath>

#include "msgparse.h"
#include "worldmodel.h"

extern MsgParse SenseParse;

bool WorldModel::Location()
{
    int seen = 0;
    for (const PolPosInfo& flag : SenseParse.m_PolFlagPos)
        if (flag.bCanSee)
            ++seen;
    return seen >= 2;
}

bool WorldModel::IsFallOver()
{
    return m_cIsCouch || m_cIsGrovel || m_FRPIsLeftfall || m_FRPIsRightfall || m_GYRIsLeftfall ||
           m_GYRIsRightfall;
}

void WorldModel::UpdateFallState(int iClearType)
{
    if (iClearType == 1)
        m_FallState = FALL_NONE;
}

double WorldModel::Round(double dNum, int i)
{
    double d = 1;
    for (int k = 0; k < i; ++k)
        d *= 10;
    return static_cast<int>(dNum * d + 0.50000001) / d;
}

double WorldModel::GetDistInXY(Vector v1, Vector v2)
{
    return std::sqrt((v1.Vx - v2.Vx) * (v1.Vx - v2.Vx) + (v1.Vy - v2.Vy) * (v1.Vy - v2.Vy));
}

std::string WorldModel::GenerateSayInfomation()
{
    return "aiai";
}

std::string WorldModel::MakeErrorSayInfo()
{
    return "12345678901234567890";
}
