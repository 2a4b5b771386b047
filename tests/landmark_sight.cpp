/*
 * Helpers that set the agent's side and landmark table, then fake a camera frame by writing chosen
 * landmarks' polar sightings, taken from a pose, into the parser.
 */
#include "landmark_sight.h"

#include <cmath>

#include "msgparse.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;

void KnowSelf(int unum, bool left)
{
    wm.m_iUnum = unum;
    wm.m_bIsLeft = left;
    wm.InitFlagPos();
}

void SeeFrom(const Pose& pose, const std::vector<int>& flags)
{
    const double kDeg = 180 / 3.141592653589793;
    for (int i = 0; i < FLAG_NUM; ++i)
        SenseParse.m_PolFlagPos[i].bCanSee = false;
    for (int i : flags) {
        const Vector d = wm.m_vFlagPos[i] - Vector(pose.x, pose.y, 0);
        const double bearing = std::atan2(d.Vy, d.Vx) * kDeg;
        // The bearing is relative to the pose's heading and normalised, and the elevation is 0.
        SenseParse.m_PolFlagPos[i].PolPos = Polar(std::hypot(d.Vx, d.Vy), wm.NormalizeAng(bearing - pose.heading), 0);
        SenseParse.m_PolFlagPos[i].bCanSee = true;
    }
}
