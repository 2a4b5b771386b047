/*
 * Plain record of one team-talk message: the addressee and the sender, a state, a target, two
 * suggested teammates, a state and an action for each of three opponents, and two doubles for time
 * and direction.
 */
#ifndef WORLDMODEL_STRSAYINFO_H
#define WORLDMODEL_STRSAYINFO_H

#include <string>

// One team-talk record: small numbers of a coded vocabulary, -1 when absent.
class strSayInfo {
public:
    // Starts invalid, with State at -1 and every other number at 0.
    strSayInfo()
        : bValid(false), SayToWho(0), WhoAmI(0), State(-1), CurrentTar(0), SuggestMate1(0),
          SuggestMate2(0), PredictOpp1State(0), PredictOpp1Act(0), PredictOpp2State(0),
          PredictOpp2Act(0), PredictOpp3State(0), PredictOpp3Act(0), dHeardTime(0), dDirection(0)
    {
    }

    bool bValid;
    std::string identification;
    int SayToWho;
    int WhoAmI;
    int State;
    int CurrentTar;
    int SuggestMate1;
    int SuggestMate2;
    int PredictOpp1State;
    int PredictOpp1Act;
    int PredictOpp2State;
    int PredictOpp2Act;
    int PredictOpp3State;
    int PredictOpp3Act;
    double dHeardTime;
    double dDirection;
};

#endif
