/*
 * Sets the world model's accelerometer, gyro and both sole readings as for a torso standing still.
 */
#include "still_torso.h"

#include "worldmodel.h"

extern WorldModel wm;

void SenseStillTorso(const Acc& acc, double soleLoad)
{
    wm.m_Acc.dx = acc.x;
    wm.m_Acc.dy = acc.y;
    wm.m_Acc.dz = acc.z;
    wm.m_Gyro.dx = wm.m_Gyro.dy = 0;
    for (FRPInfo* sole : {&wm.m_frp_lf, &wm.m_frp_rf}) {
        sole->cx = sole->cy = 0;
        sole->dz = soleLoad;
        // An out-of-date stamp marks the sole as not read this cycle.
        sole->dTime = soleLoad > 0 ? wm.m_dServerTime : wm.m_dServerTime - 1;
    }
}
