#ifndef TESTS_AGENT_STATE_H
#define TESTS_AGENT_STATE_H

#include <gtest/gtest.h>

// Brings the agent's process-wide state (the global objects and what the
// motions, skills and role steps keep between calls) back to where a fresh
// process starts, so that a test does not see what the tests before it left.
void ResetAgentState();

// The fixture of the tests that drive the agent: each starts on a fresh
// agent. The reset runs in the constructor, so that the members of a derived
// fixture (a robot double, a decision) are built on the fresh agent too.
class AgentTest : public ::testing::Test {
protected:
    AgentTest() { ResetAgentState(); }
};

#endif
