// Beams: the one message motion control sends itself, at once and on its own.
#include <cmath>
#include <sstream>

#include "acthandle.h"
#include "connection.h"
#include "skill.h"
#include "worldmodel.h"

extern WorldModel wm;
extern Connection connection;
extern Skill skill;

void ActHandle::Beam(Vector vPos)
{
    std::ostringstream beam;
    beam << "(beam " << vPos.Vx << " " << vPos.Vy << " " << vPos.Vz << ")";
    connection.SendMsg(beam.str());
}

bool ActHandle::Beam(Vector vPos, int BeamNum, bool Clear)
{
    static int iBeamedNum = 0;
    if (Clear) {
        iBeamedNum = 0;
        return true;
    }
    // A series places the robot at least once before it reports completion, also when an
    // unfinished longer series left the count at or beyond this one's length.
    const int iSeries = BeamNum > 1 ? BeamNum : 1;
    if (iBeamedNum >= iSeries)
        iBeamedNum = 0;
    Beam(vPos);
    ++iBeamedNum;
    if (iBeamedNum < iSeries)
        return false;
    iBeamedNum = 0;
    wm.UpdateFallState(1);
    ClearAll();
    skill.ClearAll();
    return true;
}

bool ActHandle::BeamAfterDelay(Vector vPos, int DelayTime, int BeamNum, bool Clear)
{
    // Server time from which the series may start; below 0.001 in magnitude it is not set.
    static double dTime = 0;
    if (Clear) {
        dTime = 0;
        return true;
    }
    if (std::fabs(dTime) < 0.001)
        dTime = wm.GetServerTime() + DelayTime * 0.01;
    if (dTime > wm.GetServerTime())
        return false;
    if (!Beam(vPos, BeamNum, false))
        return false;
    dTime = 0;
    return true;
}
