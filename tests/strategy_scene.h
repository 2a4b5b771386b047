#ifndef TESTS_STRATEGY_SCENE_H
#define TESTS_STRATEGY_SCENE_H

#include <vector>

#include "geometry.h"

// A scripted scene for the strategy queries: the agent, the ball and the
// players the world model knows, everything else not known.
struct PlacedPlayer {
    int unum;
    Vector pos;
};

struct StrategyScene {
    int unum;
    Vector self;
    Vector ball;
    std::vector<PlacedPlayer> mates;
    std::vector<PlacedPlayer> opps;
};

// Puts the scene into the world model, with the parser's ball sighting
// matching the ball (opponents are measured against that sighting), and the
// own slot holding the agent as the tracker leaves it.
void ApplyScene(const StrategyScene& scene);

#endif
