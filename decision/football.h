#ifndef DECISION_FOOTBALL_H
#define DECISION_FOOTBALL_H

// Where the agent sees its own feet against the ball, in the camera's degrees,
// turned by the neck yaw into the body's frame: x across (lateral), y along
// the line of sight (fore-aft). R right foot, L left foot.
struct FootToBall {
    double xR = 0;
    double xL = 0;
    double yR = 0;
    double yL = 0;
};

// From the parser's last sightings of the ball and of the agent's own feet
// (not refreshed while out of view). False, and nothing measured, when the
// world model's uniform number names no player of the parser's table.
bool MeasureFootToBall(FootToBall& out);

#endif
