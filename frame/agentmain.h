#ifndef FRAME_AGENTMAIN_H
#define FRAME_AGENTMAIN_H

#include <csignal>

// Entry of every program: start-up, then the receive-update-act loop.
int AgentMain(int argc, char** argv);

void ReadOptions(int argc, char** argv);
void PrintHelp();
void handler(int sig);

// The receive loop runs while set; only the interrupt handler clears it.
extern volatile std::sig_atomic_t gLoop;

#endif
