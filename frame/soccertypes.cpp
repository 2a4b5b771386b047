/*
 * Gives every sensor record a zeroed start, with numbers at 0, markers unseen, hear slots invalid
 * and a joint ID of JID_UNKNOW. The copy assignments of HJInfo and GyroInfo copy every field.
 */
#include "soccertypes.h"

HJInfo::HJInfo()
    : ID(JID_UNKNOW), fAngle(0), fAngleRate(0), dTime(0) {}

HJInfo& HJInfo::operator=(const HJInfo& other)
{
    ID = other.ID;
    sPerceptorName = other.sPerceptorName;
    sEffectorName = other.sEffectorName;
    fAngle = other.fAngle;
    fAngleRate = other.fAngleRate;
    dTime = other.dTime;
    return *this;
}

UJInfo::UJInfo()
    : ID(0), fAngle1(0), fAngle2(0), fAngleRate1(0), fAngleRate2(0), dTime(0) {}

GyroInfo::GyroInfo() : dx(0), dy(0), dz(0), dTime(0) {}

GyroInfo& GyroInfo::operator=(const GyroInfo& other)
{
    sName = other.sName;
    dx = other.dx;
    dy = other.dy;
    dz = other.dz;
    dTime = other.dTime;
    return *this;
}

FRPInfo::FRPInfo() : cx(0), cy(0), cz(0), dx(0), dy(0), dz(0), dTime(0) {}

PolPosInfo::PolPosInfo() : dTime(0), bCanSee(false) {}

PlayerPolPosInfo::PlayerPolPosInfo() : dTime(0), bCanSee(false) {}

// The constructor sets dHeardTime to 0, while ParseHearMsg clears it to -1.
HearInfo::HearInfo()
    : dDirection(0), unum(0), bIsHeardfromSelf(false), bValid(false), dHeardTime(0) {}
