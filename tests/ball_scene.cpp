/*
 * Sets up a scene on the agent's global objects and reads back what a robot double recorded. The
 * constructor and the setters place the robot and the ball and fill the parser's record of what
 * was seen. The robot double keeps each cycle's commands, which Body renders as text. Moved,
 * Bodies and Lines compare runs on that text against the text that Reference builds from a list of
 * motion runs.
 */
#include "ball_scene.h"

#include <cmath>
#include <sstream>

#include "acthandle.h"
#include "msgparse.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;
extern ActHandle ACT;
extern Timer timer;

namespace {

const double kBallPz = -40;

std::string Body(const RobotDouble::Cycle& c)
{
    std::ostringstream os;
    // The loop starts past JID_HEAD_2, so head joints never count. Each controlled joint adds its
    // name and command followed by ";", and an empty string means no body joint was driven.
    for (int i = JID_HEAD_2 + 1; i < HJ_NUM; ++i)
        if (c.abCtrled[i])
            os << RobotDouble::NameOf(i) << " " << c.adCmd[i] << ";";
    return os.str();
}

}  // namespace

BallScene::BallScene()
{
    wm.m_iUnum = 1;
    wm.m_vBallPos = Vector(0, 0, 0);
    wm.m_vSelfPos = Vector(-0.3, 0, 0);
    wm.m_dBodyAng = 0;
    SeeBall(0.3);
    SeeFeet(0, -18, 8, -18);
    walk.robot.SetPosture(kStandPosture);
    timer.ClearTimer();
}

void BallScene::Place(double x, double y, double dHeading)
{
    wm.m_vSelfPos = Vector(x, y, 0);
    wm.m_dBodyAng = dHeading;
}

void BallScene::PlaceBall(double x, double y)
{
    wm.m_vBallPos = Vector(x, y, 0);
}

void BallScene::SeeBall(double dDist)
{
    SenseParse.m_PolBallPos.bCanSee = true;
    SenseParse.m_PolBallPos.PolPos = Polar(dDist, 0, kBallPz);
}

void BallScene::LoseBall()
{
    SenseParse.m_PolBallPos.bCanSee = false;
}

void BallScene::SeeFeet(double xR, double yR, double xL, double yL)
{
    PlayerPolPosInfo& me = SenseParse.m_TeamMate[0];
    me.rfootPos = Polar(0.3, xR, kBallPz + yR);
    me.lfootPos = Polar(0.3, xL, kBallPz + yL);
}

bool BallScene::Drove(size_t k, int iID, double dTarget, double dGain) const
{
    double target = 0;
    double gain = 0;
    // The check is false when Recover finds nothing. Otherwise the target must match within 1e-6
    // and the gain within 1e-9.
    return walk.robot.Recover(k, iID, target, gain) && std::fabs(target - dTarget) < 1e-6 &&
           std::fabs(gain - dGain) < 1e-9;
}

bool BallScene::Moved(size_t k) const
{
    return !Body(Cycle(k)).empty();
}

std::vector<std::string> BallScene::Bodies(size_t from, size_t n) const
{
    std::vector<std::string> out;
    // The loop stops at Calls(), so from 8 with n 5 and 10 calls it yields only cycles 8 and 9.
    for (size_t k = from; k < from + n && k < Calls(); ++k)
        out.push_back(Body(Cycle(k)));
    return out;
}

std::vector<std::string> Reference(const std::vector<MotionRun>& runs)
{
    // Runs on its own double, stepping each motion run.second times, so the scene's recorded
    // cycles stay untouched.
    RobotDouble robot;
    robot.SetPosture(kStandPosture);
    timer.ClearTimer();
    std::vector<std::string> out;
    for (const MotionRun& run : runs)
        for (int n = 0; n < run.second; ++n) {
            robot.Step(run.first);
            out.push_back(Body(robot.Last()));
        }
    robot.SetPosture(kStandPosture);
    timer.ClearTimer();
    ACT.WalkSmall(true);
    ACT.WalkBackSmall(true);
    return out;
}

int Lines(const std::string& out, const std::string& line)
{
    int n = 0;
    std::istringstream is(out);
    std::string s;
    // Counts only whole lines equal to line, so a line with extra text around it does not count.
    while (std::getline(is, s))
        if (s == line)
            ++n;
    return n;
}
