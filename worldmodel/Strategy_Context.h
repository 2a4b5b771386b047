#ifndef WORLDMODEL_STRATEGY_CONTEXT_H
#define WORLDMODEL_STRATEGY_CONTEXT_H

#include "geometry.h"

// Per-cycle strategy summary, written by the world model, read by the decision
// layer. Ground distances in metres, -1 for a missing one; player numbers are
// uniform numbers, 0 for none. A plain record: allocate it value-initialised
// (new Strategy_Context()) so that every number and flag starts at zero.
struct Strategy_Context {
    double dClosestDistBallTeammate;
    double dClosestDistBallOpp;
    double dClosestDistBallPlayer;
    double dClosestDistBallFreeMan;
    int iClosestDistBallTeammateNum;
    int iClosestDistBallPlayerNum;
    int iClosestDistBallOppNum;
    int iClosestDistBallFreeManNum;
    bool bIsTeammateClosestToBall;
    double dDistToBallOpp[3];
    int iOppNumList[3];
    Line TeamShootLine;
    Line OppShootLine;
    double dBallDistToOppGoal;
    double dBallDistToMe;
    double dBallDistToOwnGoal;
    int iFreeManNum;
    bool bTeammateAbnormal[3];
    double TeamAbnormalStTime[3];
    bool bGoalieCatch;
    double dCatchTime;
};

#endif
