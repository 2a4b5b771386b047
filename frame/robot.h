#ifndef FRAME_ROBOT_H
#define FRAME_ROBOT_H

#include <sys/time.h>

#include <string>

// The agent driver: connection and scene message, init message, one cycle's work.
class Robot {
public:
    Robot() {}
    ~Robot() {}

    bool Create();
    bool Init();
    bool Run();
    bool Say(std::string msg);
    bool LogFile(char* cFileName, char* cMsg);
    bool LogTrainFile(std::string sTargetFileName, int TrainType);
    bool AnalyseServFile(std::string sFileName, std::string sTargetFileName);

    // Whole 0.02 s steps between two server times, truncated toward zero; an
    // absurd time (not a number, beyond any int) gives no step.
    static int ClockSteps(double dOldTime, double dNewTime);

    timeval decisionStart;
    timeval decisionEnd;
};

#endif
