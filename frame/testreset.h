#ifndef FRAME_TESTRESET_H
#define FRAME_TESTRESET_H

// For the tests only; the agent never calls these. Each puts what one file
// keeps between calls for the whole process back to where a fresh process
// starts, so that one test program can run its tests one after another.

// worldmodel/
void ResetBalanceMonitorForTests();     // wmBalance.cpp: the fall monitor's counts and smoothing
void ResetHeardTextsForTests();         // wmHearParse.cpp: the remembered say, teammates' fall counts
void ResetKickSightingForTests();       // wmHighLevel.cpp: the last feet-to-ball angles
void ResetApproachPointForTests();      // wmShootPoints.cpp: the remembered approach point
void ResetTrackingCountsForTests();     // wmTracking.cpp: sighting and error counts, play-on count

// motion/
void ResetCommandCountersForTests();    // act_command.cpp: head sweep and say counters
void ResetKickCorrectionForTests();     // act_kick.cpp: the kicks' foot corrections

// decision/
void ResetShootApproachForTests();      // skill_shoot.cpp: MicroAdjustForShoot, a kick under way too
void ResetGoalieProgressForTests();     // GoalieDecision.cpp
void ResetGoalieDefendPointForTests();  // GoalieSituation.cpp
void ResetDefenderFlagsForTests();      // DefendMan.cpp
void ResetFreeManFlagsForTests();       // FreeManDecision.cpp
void ResetFreeManSituationForTests();   // FreeManSituation.cpp: the held closest teammate
void ResetAssistPointForTests();        // FreeManTargets.cpp

#endif
