/*
 * Writes a scripted scene into the global world model and parser: the agent's number, position and
 * zero facing, the ball both as a position and as a polar sighting, and the listed teammates and
 * opponents, with every other slot cleared first.
 */
#include "strategy_scene.h"

#include <cmath>

#include "msgparse.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;

void ApplyScene(const StrategyScene& scene)
{
    if (wm.strategy_container == nullptr)
        wm.strategy_container = new Strategy_Context();
    wm.m_iUnum = scene.unum;
    wm.m_vSelfPos = scene.self;
    wm.m_dFaceAng = 0;
    wm.m_vBallPos = scene.ball;
    const double ground = wm.GetDistInXY(scene.self, scene.ball);
    // The sighting range is sqrt(ground² + 0.4²), the distance to the ball from a point 0.4 m
    // above its level.
    SenseParse.m_PolBallPos.PolPos =
        Polar(std::sqrt(ground * ground + 0.16), (scene.ball - scene.self).GetXYAngle(), -20);
    for (int i = 0; i < 11; ++i) {
        wm.m_TeamMate[i] = VecPosInfo();
        wm.m_Opponent[i] = VecPosInfo();
    }
    for (const PlacedPlayer& p : scene.mates)
        wm.m_TeamMate[p.unum - 1] = VecPosInfo(p.pos, 0, true);
    for (const PlacedPlayer& p : scene.opps)
        wm.m_Opponent[p.unum - 1] = VecPosInfo(p.pos, 0, true);
    // The agent goes in last as its own teammate, so it overrides any listed mate with the same
    // number.
    if (scene.unum >= 1 && scene.unum <= 11)
        wm.m_TeamMate[scene.unum - 1] = VecPosInfo(scene.self, 0, true);
}
