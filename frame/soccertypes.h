/*
 * Holds the identifiers shared by parser, world model and motion: joint, field marker, command,
 * fall and training kinds. It also holds the records MsgParse fills for each sensor: joint angles,
 * torso sensors, foot forces, polar sightings of markers, ball and players, and heard messages.
 * Joint and marker enumerators double as array indexes, so their order must match the arrays sized
 * by HJ_NUM and FLAG_NUM.
 */
#ifndef FRAME_SOCCERTYPES_H
#define FRAME_SOCCERTYPES_H

#include <string>

#include "geometry.h"

// Hinge joints in the index order of every joint array.
enum JointID {
    JID_HEAD_1 = 0, JID_HEAD_2,
    JID_LARM_1, JID_RARM_1, JID_LARM_2, JID_RARM_2,
    JID_LARM_3, JID_RARM_3, JID_LARM_4, JID_RARM_4,
    JID_LLEG_1, JID_RLEG_1, JID_LLEG_2, JID_RLEG_2,
    JID_LLEG_3, JID_RLEG_3, JID_LLEG_4, JID_RLEG_4,
    JID_LLEG_5, JID_RLEG_5, JID_LLEG_6, JID_RLEG_6,
    // These follow the 22 hinge joints and so lie outside arrays of HJ_NUM entries; JID_UNKNOW is
    // HJInfo's default ID.
    JID_ROOT, JID_NULL, JID_UNKNOW
};

// Equals the number of enumerators from JID_HEAD_1 to JID_RLEG_6, which is JID_ROOT's value.
const int HJ_NUM = 22;  // joints with an entry in the joint arrays

// Field markers, in the order of the parser's sightings and the landmark table.
enum Flag_ID {
    F_F1L = 0, F_G1L, F_G2L, F_F2L, F_F1R, F_G1R, F_G2R, F_F2R
};

// Matches the eight enumerators of Flag_ID.
const int FLAG_NUM = 8;

enum CMD_TYPE {
    CMD_NONE = 0, CMD_KICK, CMD_WALK, CMD_STANDUP, CMD_TURNLEFT,
    CMD_TURNRIGHT, CMD_DEMO, CMD_GOALIER, CMD_SMALLWALK
};

enum FALLTYPE { FALL_NONE = 0, FALL_UP, FALL_DOWN, FALL_CLIMBING, FALL };

// Robot::LogTrainFile picks its line format by these, and any other value writes nothing.
enum TRIANER_TYPE { KICK_BALL = 0, Ball_SPEED };

class HJInfo {
public:
    HJInfo();
    HJInfo& operator=(const HJInfo& other);
    HJInfo(const HJInfo& other) = default;

    int ID;
    std::string sPerceptorName;
    std::string sEffectorName;
    double fAngle;
    double fAngleRate;
    double dTime;
};

class UJInfo {
public:
    UJInfo();

    int ID;
    std::string sPerceptorName;
    std::string sEffectorName;
    double fAngle1;
    double fAngle2;
    double fAngleRate1;
    double fAngleRate2;
    double dTime;
};

class GyroInfo {
public:
    GyroInfo();
    GyroInfo& operator=(const GyroInfo& other);
    GyroInfo(const GyroInfo& other) = default;

    std::string sName;
    double dx;
    double dy;
    double dz;
    double dTime;
};

class FRPInfo {
public:
    FRPInfo();

    double cx, cy, cz;  // point of contact
    double dx, dy, dz;  // force
    double dTime;
};

class PolPosInfo {
public:
    PolPosInfo();

    Polar PolPos;
    double dTime;
    bool bCanSee;
};

class PlayerPolPosInfo {
public:
    PlayerPolPosInfo();

    Polar headPos;
    Polar rlowerarmPos;
    Polar llowerarmPos;
    Polar rfootPos;
    Polar lfootPos;
    double dTime;
    bool bCanSee;
};

class HearInfo {
public:
    HearInfo();

    std::string sMsg;
    double dDirection;
    int unum;
    bool bIsHeardfromSelf;
    // Marks a slot filled by the last ParseHearMsg.
    bool bValid;
    double dHeardTime;
};

#endif
