// The fine-positioning skills steer by the feet as seen against the ball.
#include "football.h"

#include <cmath>

#include "msgparse.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;

bool MeasureFootToBall(FootToBall& out)
{
    // The parser's team table is indexed from zero by uniform number, so a number outside 1 to 11
    // leaves out untouched and gives false.
    const int iUnum = wm.GetUnum();
    if (iUnum < 1 || iUnum > 11)
        return false;
    const PlayerPolPosInfo& self = SenseParse.m_TeamMate[iUnum - 1];
    const Polar& ball = SenseParse.m_PolBallPos.PolPos;
    const double theta = wm.m_HJ[JID_HEAD_1].fAngle * PAI / 180;
    const double c = std::cos(theta);
    const double s = std::sin(theta);

    const double dHR = self.rfootPos.Py - ball.Py;
    const double dVR = self.rfootPos.Pz - ball.Pz;
    const double dHL = self.lfootPos.Py - ball.Py;
    const double dVL = self.lfootPos.Pz - ball.Pz;
    // Each foot-minus-ball offset is rotated by the neck yaw; at a yaw of zero xR is just dHR and
    // yR just dVR.
    out.xR = dHR * c + dVR * s;
    out.yR = dVR * c - dHR * s;
    out.xL = dHL * c + dVL * s;
    out.yL = dVL * c - dHL * s;
    return true;
}
