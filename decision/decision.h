#ifndef DECISION_DECISION_H
#define DECISION_DECISION_H

#include <string>

#include "geometry.h"

// The action phase of a role's state machine.
enum MOTION_STATE {
    ACTION_READY = 0,
    StaticWalk_PERIOD = 1,
    SQUAT_PERIOD = 2,
    WALK_PERIOD = 3,
    STEP_PERIOD = 4,
    TURN_PERIOD = 5,
    MICRO_PERIOD = 6,
    WalkToForward_PREIOD = 7,
    MICRO_FREEKICK_PERIOD = 8,
    MICRO_WALK_PERIOD = 9,
    CLIMB_PERIOD = 10,
    CATCH_PERIOD = 11,
    KICK_PERIOD = 12,
    AVOID_PERIOD = 13,
    STOP_MICRO_WALK_PERIOD = 14,
    STOP_WALK_PERIOD = 15,
    STOP_MICRO_FREEKICK_PERIOD = 16,
    STOP_MICRO_PERIOD = 17,
    KICKBOAL_PERIOD = 18,
    DEAD_PERIOD = 19,
    UNKNOWN_PERIOD = 20,
};

enum SITUATION_GOALIE {
    DEFEND_GOALIE = 0,
    CATCH_GOALIE = 1,
    RESCUE_GOALIE = 2,
    GOAL_KICK = 3,
    UNKNOWN_SITUATION_GOALIE = 4,
};

// Situations of the defenders and the free players.
enum SITUATION_FREEMAN {
    ATTACK_SHOOT = 0,
    ATTACK_BALL = 1,
    ATTACK_DRIBBLE = 2,
    ASSIST_ATTACK = 3,
    DEFEND = 4,
    ASSIST_DEFEND = 5,
    URGENCY_DEFEND = 6,
    AVOID_TEAM = 7,
    KICKINUS_ATTACK = 8,
    KICKINUS_ASSIST_ATTACK = 9,
    KICKINOPP_DEFEND = 10,
    KICKINOPP_ASSIST_DEFEND = 11,
    CORNERKICKUS_ATTACK = 12,
    CORNERKICKUS_ASSIST_ATTACK = 13,
    CORNERKICKOPP_DEFEND = 14,
    CORNERKICKOPP_ASSIST_DEFEND = 15,
    GOALKICKUS_LEFT = 16,
    GOALKICKUS_RIGHT = 17,
    GOALKICKOPP_LEFT = 18,
    GOALKICKOPP_RIGHT = 19,
    NORMAL_DEFEND = 20,
    KICK_DEFEND = 21,
    BAD_DEFEND = 22,
    ATTACK_DAIQIU = 23,
    UNKNOWN_SITUATION = 24,
};

// KICK while a kick is pending in KICK_PERIOD.
enum KICK_TYPE {
    KICK = 0,
    KICK_NONE = 1,
};

// Side of the goalkeeper's dive, as handed to ActHandle::CatchBall.
enum CATCH_TYPE {
    CATCH_NONE = 0,
    CATCH_LEFT = 1,
    CATCH_RIGHT = 2,
};

// The three roles (and none, for a uniform number outside 1 to 11); selects
// a role's column of the shared continuation and of the stop-on-situation-
// change mapping.
enum ROLE_TYPE {
    ROLE_GOALIE = 0,
    ROLE_DEFENDER = 1,
    ROLE_FREEMAN = 2,
    ROLE_NONE = 3,
};

// Picks the role by uniform number (1 goalkeeper, 2-6 defenders, 7-11 free
// players) and runs one step of that role's situation machine per cycle.
// Role steps keep further progress in function-local statics of their own.
class Decision {
public:
    Decision();
    ~Decision();
    Decision(const Decision&) = delete;
    Decision& operator=(const Decision&) = delete;

    // ---- Core (decision.cpp) ----
    // 1 goalkeeper, 2 to 6 defenders, 7 to 11 free players, else none.
    static ROLE_TYPE RoleOf(int iUnum);
    bool Do();
    void UpdatePlayMode();
    void UpdatePlayMode_Goalie();
    bool ShallISaySomething();
    bool IsErrorMe();

    // ---- Shared skeleton of the role steps (decision.cpp) ----
    // Skill::ClearAll, then ActHandle::ClearAll.
    void ClearBoth();
    // Once per stay in a stoppage (guarded by the role's own flag, which it
    // sets): ActHandle::ClearAll, Skill::ClearAll, WorldModel::UpdateRobotblance.
    void ClearOncePerStay(bool& bCleared);
    // While bFirstCheck is false: ACTION_READY and one cycle of the settling
    // step ActHandle::StaticWalk into bFirstCheck. True when it ran (the
    // role step ends).
    bool SettleBeforeBeam();
    // Fall handling of defenders and free players: entered on a fall or in
    // CLIMB_PERIOD; clears both once per fall (bClearedForFall), runs
    // Skill::Climb into bActionFinish and stays in CLIMB_PERIOD; when up:
    // clear both, ready, bActionFinish = bFinishAfterGetUp (true for
    // defenders, false for free players). True when the branch ran (the
    // role step ends). The goalkeeper has its own get-up.
    bool ClimbIfFallen(bool& bClearedForFall, bool bFinishAfterGetUp);
    // One more cycle of the running action named by Motion_State, in the
    // role's column of the continuation table. True when a row ran (the
    // role step ends). CATCH_PERIOD and the goalkeeper's and free players'
    // DEAD_PERIOD are left to the role (false). A KICK_PERIOD without a
    // pending kick (goalkeeper, free players) is dropped and gives false.
    bool ContinueAction(ROLE_TYPE role);
    // Stores a new situation of a defender or free player; on a change it
    // first moves a running walk or fine positioning into its stop state.
    void ChangeFreemanSituation(SITUATION_FREEMAN newSituation, ROLE_TYPE role);
    // Prints " Bye Bye!" and ends the process with status 0.
    [[noreturn]] void GameOver();

    // ---- Goalkeeper (GoalieDecision.cpp) ----
    bool Goalie_Do();
    void EstimateSituationUpdate_Goalie();
    void Goalie_Catch();
    CATCH_TYPE EstimateCatchType();
    void Goalie_Defend();
    Vector EstimateDefendPoint_G();
    Vector EstimateGoalKickTaget_G();
    void Goalie_Rescue();
    Vector EstimateRescuePoint_G();
    bool Goalie_Say();
    bool IsInDangerSituation();
    Vector EstimateRescueKickTaget_G();

    // ---- Defenders (DefendMan.cpp) ----
    bool DefendMan_DO();
    void EstimateSituationUpdate_DefendMan();
    void DefendManNormal();
    void DefendManKick();
    void DefendManBad();
    // Also run by the free players in URGENCY_DEFEND.
    void FreeMan_UgencyDefend();

    // ---- Free players (FreeManDecision.cpp) ----
    bool FreeMan_DO();

    // ---- Free player situation and target points (FreeManSituation.cpp) ----
    void EstimateSituationUpdate_FreeMan();
    void FreeMan_Attack_Shoot();
    void FreeMan_Attack_Shoot1();
    void FreeMan_DaiQiu();
    void FreeMan_AssistAttack();
    void FreeMan_AvoidTeam();
    Vector EstimateAttackPoint_F();
    Vector EstimateWalkToPos_F();
    Vector EstimateAssistAttackPoint_F();
    Vector EstimateAvoidTeamPoint_F();
    Vector EstimateWalkToPos_kickoff();

    // ---- State shared by the role steps ----
    bool bHaveIntro;
    bool bFirstCheck;
    bool GoalClear;
    bool CatchFinish;
    CATCH_TYPE CatchType;
    bool bHaveChoseGoalKickTar;
    bool bHaveChoseRescueTar;
    Vector GoalKickTar;
    Vector Catch_Point;
    Vector Rescue_Point;
    Vector GoalKick_Point;
    bool bShouldSayStandUp;
    bool bShouldSayFallDown;
    bool bActionFinish;
    SITUATION_FREEMAN Freeman_Situation;
    SITUATION_GOALIE Goalie_Situation;
    MOTION_STATE Motion_State;
    KICK_TYPE Kick_Type;
    Vector Attack_Point;
    Vector Assist_Attack_Point;
    Vector Defend_Point;
    Vector Avoid_Team_Point;
    Vector Assist_Defend_Point;
    Vector KickOffPos;
    Vector Urgency_Defend_Point1;
    Vector Urgency_Defend_Point2;
    Vector Urgency_Defend_Point3;
    Vector Bad_Defend_Point;
    Vector Normal_Defend_Point;
    Vector Kick_Defend_Point;
    Vector Kick_Defend_Point1;
    Vector Kick_Defend_Point2;
    Vector Kick_Defend_Point3;
    Vector Kick_Defend_Point4;
    Vector Kick_Defend_Point5;
    Vector Kick_Defend_Point6;
    Vector Kick_Defend_Point7;
    Vector Kick_Defend_Point8;
    std::string LastPlayMode;
    Vector KickTarget;
    Vector vShootTarget;
};

extern Decision decision;

#endif
