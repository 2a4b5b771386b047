#ifndef TESTS_BALL_SCENE_H
#define TESTS_BALL_SCENE_H

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "geometry.h"
#include "walk_double.h"

// A standing robot at the ball for the ball skills. The world model's
// positions and heading and the parser's sightings of the ball and of the
// agent's own feet are set directly and stay as set; each call of a skill is
// one cycle on the walk double. The agent is the goalkeeper, whose neck stays
// straight while it sees the ball, so the camera's angles are the body's.
class BallScene {
public:
    BallScene();

    void Place(double x, double y, double dHeading);
    void PlaceBall(double x, double y);
    // Seen at the given distance, 40 degrees below straight ahead.
    void SeeBall(double dDist);
    void LoseBall();
    // Feet as seen against the ball, degrees: across (x) and fore-aft (y).
    void SeeFeet(double xR, double yR, double xL, double yL);

    bool Call(const std::function<bool()>& skill) { return walk.Run(skill); }
    // Calls until the skill returns true: the number of calls, or -1 after iMax.
    int Until(const std::function<bool()>& skill, int iMax) { return walk.Until(skill, iMax); }
    size_t Calls() const { return walk.Calls().size(); }
    const RobotDouble::Cycle& Cycle(size_t k) const { return walk.CycleOf(k); }

    // Whether call k drove the joint toward the target with the gain (needs call k + 1 to do the same).
    bool Drove(size_t k, int iID, double dTarget, double dGain) const;
    // Whether call k commanded any arm or leg joint.
    bool Moved(size_t k) const;
    // Arm and leg commands of calls [from, from + n), one text per call.
    std::vector<std::string> Bodies(size_t from, size_t n) const;

    WalkDouble walk;
};

// Arm and leg commands of the motions run one after another, each for its
// number of calls, from the standing posture on a robot of its own; the
// posture, the clock and the short steps' gains are put back afterwards.
using MotionRun = std::pair<std::function<bool()>, int>;
std::vector<std::string> Reference(const std::vector<MotionRun>& runs);

// Number of occurrences of a printed line.
int Lines(const std::string& out, const std::string& line);

#endif
