// Decision core: role dispatch, play-mode memory and the skeleton shared by the role steps.
#include "decision.h"

#include <cstdlib>

#include "worldmodel.h"

extern WorldModel wm;

Decision::Decision()
    : bHaveIntro(false),
      bFirstCheck(false),
      GoalClear(false),
      CatchFinish(false),
      CatchType(CATCH_NONE),
      bHaveChoseGoalKickTar(false),
      bHaveChoseRescueTar(false),
      GoalKickTar(0, 0, 0),
      Catch_Point(0, 0, 0),
      Rescue_Point(0, 0, 0),
      GoalKick_Point(0, 0, 0),
      bShouldSayStandUp(false),
      bShouldSayFallDown(false),
      bActionFinish(false),
      Freeman_Situation(ATTACK_DRIBBLE),
      Goalie_Situation(DEFEND_GOALIE),
      Motion_State(ACTION_READY),
      Kick_Type(KICK_NONE),
      Attack_Point(0, 0, -1),
      Assist_Attack_Point(0, 0, -1),
      Defend_Point(0, 0, -1),
      Avoid_Team_Point(0, 0, 0),
      Assist_Defend_Point(0, 0, -1),
      KickOffPos(0, 0, 0),
      Urgency_Defend_Point1(0, 0, -1),
      Urgency_Defend_Point2(0, 0, -1),
      Urgency_Defend_Point3(0, 0, -1),
      Bad_Defend_Point(0, 0, -1),
      Normal_Defend_Point(0, 0, -1),
      Kick_Defend_Point(0, 0, 0),
      Kick_Defend_Point1(0, 0, 0),
      Kick_Defend_Point2(0, 0, 0),
      Kick_Defend_Point3(0, 0, 0),
      Kick_Defend_Point4(0, 0, 0),
      Kick_Defend_Point5(0, 0, 0),
      Kick_Defend_Point6(0, 0, 0),
      Kick_Defend_Point7(0, 0, 0),
      Kick_Defend_Point8(0, 0, 0),
      LastPlayMode("Unknown"),
      KickTarget(0, 0, 0),
      vShootTarget(wm.vGoalPos)
{
}

Decision::~Decision() {}

bool Decision::Do() { return false; }

void Decision::UpdatePlayMode() {}

void Decision::UpdatePlayMode_Goalie() {}

bool Decision::ShallISaySomething() { return false; }

bool Decision::IsErrorMe() { return false; }

void Decision::ClearBoth() {}

void Decision::ClearOncePerStay(bool& /*bCleared*/) {}

bool Decision::SettleBeforeBeam() { return false; }

bool Decision::ClimbIfFallen(bool& /*bClearedForFall*/, bool /*bFinishAfterGetUp*/) { return false; }

bool Decision::ContinueAction(ROLE_TYPE /*role*/) { return false; }

void Decision::ChangeFreemanSituation(SITUATION_FREEMAN /*newSituation*/, ROLE_TYPE /*role*/) {}

void Decision::GameOver()
{
    std::exit(0);
}
