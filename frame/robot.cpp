/*
 * Drives one agent against the server. Create connects and sends the scene message with the robot
 * type, and Init sends the player number and team name. Run does one cycle: it updates the world
 * model, clears the controls, and advances the motion timer by the server steps that passed. It
 * then decides only when no command is pending and sends the effector message every time. Beside
 * this loop it appends lines to files: free log lines under /home/, kick or ball-speed training
 * samples, and a verdict on a two-number result file.
 */
#include "robot.h"

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "acthandle.h"
#include "buildprofile.h"
#include "connection.h"
#include "decision.h"
#include "msgparse.h"
#include "timer.h"
#include "worldmodel.h"

extern WorldModel wm;
extern Connection connection;
extern ActHandle ACT;
extern Decision decision;
extern Timer timer;

namespace {

// Owner reads and writes, everybody else only reads.
const mode_t kLogFileMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;

// Returns dEmpty when there is no line or it is empty; otherwise strtod gives 0 for text that
// starts with no number.
double ReadNumberLine(std::istream& in, double dEmpty)
{
    std::string line;
    if (!std::getline(in, line) || line.empty())
        return dEmpty;
    return std::strtod(line.c_str(), nullptr);
}

}  // namespace

bool Robot::Create()
{
    std::cout << "connecting to TCP " << connection.GetHostIP() << ":" << connection.GetHostPort()
              << "\n";
    if (!connection.Connect()) {
        std::cout << "connecting refused " << std::endl;
        return false;
    }
    std::ostringstream scene;
    scene << "(scene rsg/agent/nao/nao_hetero.rsg " << kAgentRobotType << ")";
    return connection.SendMsg(scene.str());
}

bool Robot::Init()
{
    // A nonzero build-time player number wins over the world model's.
    const int unum = kAgentFixedUnum != 0 ? kAgentFixedUnum : wm.GetUnum();
    std::ostringstream init;
    init << "(init (unum " << unum << ")(teamname " << wm.GetTeamName() << "))";
    return connection.SendMsg(init.str());
}

bool Robot::Run()
{
    gettimeofday(&decisionStart, nullptr);
    // Saved before UpdateAll so the timer advances by the steps between the previous and the new
    // server time.
    const double dOldTime = wm.m_dServerTime;
    wm.UpdateAll();
    ACT.ClearControl();
    // For example, old 10.00 and new 10.06 give 0.06*50+0.0001 = 3.0001, so 3 steps.
    timer.Update(ClockSteps(dOldTime, wm.m_dServerTime));
    if (wm.GetCmdType() == CMD_NONE)
        decision.Do();
    connection.SendMsg(ACT.MakeCommand());
    gettimeofday(&decisionEnd, nullptr);
    return true;
}

int Robot::ClockSteps(double dOldTime, double dNewTime)
{
    // The 0.0001 keeps a gap just under a whole number of steps at that number.
    const double dSteps = (dNewTime - dOldTime) * 50 + 0.0001;
    // A NaN fails both comparisons and so gives 0 steps.
    if (!(dSteps > INT_MIN && dSteps < INT_MAX))
        return 0;
    return static_cast<int>(dSteps);
}

bool Robot::Say(std::string msg)
{
    return connection.SendMsg("(say " + msg + ")");
}

bool Robot::LogFile(char* cFileName, char* cMsg)
{
    if (cFileName == nullptr || cMsg == nullptr)
        return false;
    const std::string name(cFileName);
    // The name stays a file directly under /home/.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return false;
    const std::string path = "/home/" + name;
    // Paths of 100 characters or more are refused.
    if (path.size() > 99)
        return false;
    std::ofstream out(path.c_str(), std::ios::app);
    if (!out)
        return false;
    out << cMsg << "\n";
    return static_cast<bool>(out);
}

bool Robot::LogTrainFile(std::string sTargetFileName, int TrainType)
{
    std::ofstream out(sTargetFileName.c_str(), std::ios::app);
    if (!out)
        return false;

    const Vector& self = wm.m_vSelfPos;
    const Vector& ball = wm.m_vBallPos;
    if (TrainType == KICK_BALL) {
        const double dx = ball.Vx - self.Vx;
        const double dy = ball.Vy - self.Vy;
        const Vector& beam = wm.m_vBeamPos;
        // One line: beam position, own position, distance to the ball in the XY plane, and bearing
        // to it in degrees.
        out << beam.Vx << " " << beam.Vy << " " << beam.Vz << " " << self.Vx << " " << self.Vy
            << " " << self.Vz << " " << std::sqrt(dx * dx + dy * dy) << " "
            << std::atan2(dy, dx) * 180.0 / M_PI << "\n";
    } else if (TrainType == Ball_SPEED) {
        // Velocity from the ball position of the previous line of this kind.
        static Vector lastBall;
        // Kept for the whole process, so the first sample (lastTime -1) and any sample with no
        // time gone by write zero velocity.
        static double lastTime = -1;
        double vx = 0, vy = 0, vz = 0;
        const double dt = wm.m_dGameTime - lastTime;
        if (lastTime >= 0 && dt > 0) {
            vx = (ball.Vx - lastBall.Vx) / dt;
            vy = (ball.Vy - lastBall.Vy) / dt;
            vz = (ball.Vz - lastBall.Vz) / dt;
        }
        lastBall = ball;
        lastTime = wm.m_dGameTime;
        out << wm.m_dGameTime << " " << ball.Vx << " " << ball.Vy << " " << ball.Vz << " " << vx
            << " " << vy << " " << vz << " " << std::sqrt(vx * vx + vy * vy + vz * vz) << "\n";
    } else {
        return false;
    }
    out.close();
    chmod(sTargetFileName.c_str(), kLogFileMode);
    return true;
}

bool Robot::AnalyseServFile(std::string sFileName, std::string sTargetFileName)
{
    std::ifstream in(sFileName.c_str());
    if (!in) {
        std::cout << "Unable to open File!" << std::endl;
        return false;
    }
    const double dKickDist = ReadNumberLine(in, 0.0);
    // A missing or empty line reads as 0 for the kick distance and 6 for the target distance.
    const double dTargetDist = ReadNumberLine(in, 6.0);

    std::ofstream out(sTargetFileName.c_str(), std::ios::app);
    if (!out)
        return false;
    out << "Kiick Dist " << dKickDist << " ; Dist To Target " << dTargetDist;
    // Success needs a kick distance of at least 5 and a target distance of at most 2: 6 and 1.5
    // succeed, while 6 and 2.5 fail.
    if (dKickDist < 5 || dTargetDist > 2)
        out << "; Too Bad ...failure \n";
    else
        out << "; Beautiful!  ....successful! \n";
    out.close();
    chmod(sTargetFileName.c_str(), kLogFileMode);
    return true;
}
