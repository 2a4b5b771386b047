#ifndef TESTS_WORLD_CYCLE_H
#define TESTS_WORLD_CYCLE_H

#include <string>

// Parses one perception and runs the world-model update on it, as a cycle of
// the agent does, with the update's printed lines dropped.
void RunCycle(const std::string& perception);

// The world-model update alone on what the parser holds, printed lines dropped.
void RunUpdate();

#endif
