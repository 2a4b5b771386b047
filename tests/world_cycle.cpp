/*
 * Runs the world-model update, after parsing a perception for RunCycle, while a QuietOutput lives.
 */
#include "world_cycle.h"

#include "msgparse.h"
#include "quiet_output.h"
#include "worldmodel.h"

extern WorldModel wm;
extern MsgParse SenseParse;

void RunCycle(const std::string& perception)
{
    QuietOutput quiet;
    SenseParse.Parse(perception);
    wm.UpdateAll();
}

void RunUpdate()
{
    QuietOutput quiet;
    wm.UpdateAll();
}
