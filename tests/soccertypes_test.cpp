/*
 * Checks the plain sensor and message records of soccertypes.h: each default-constructed record
 * starts with empty names, false flags and zero numbers, assignment carries every field of a joint
 * and a gyro record, and the joint, flag, command and state enumerators keep fixed numeric values.
 */
#include <gtest/gtest.h>

#include "soccertypes.h"

TEST(Records, StartValues)
{
    HJInfo hj;
    EXPECT_EQ(JID_UNKNOW, hj.ID);
    EXPECT_TRUE(hj.sPerceptorName.empty());
    EXPECT_EQ(0, hj.fAngle);

    PolPosInfo seen;
    EXPECT_FALSE(seen.bCanSee);
    EXPECT_EQ(0, seen.PolPos.Px);
    PlayerPolPosInfo player;
    EXPECT_FALSE(player.bCanSee);
    EXPECT_EQ(0, player.lfootPos.Pz);
    HearInfo hear;
    EXPECT_FALSE(hear.bValid);
    EXPECT_FALSE(hear.bIsHeardfromSelf);
    FRPInfo frp;
    EXPECT_EQ(0, frp.dz);
    UJInfo uj;
    EXPECT_EQ(0, uj.ID);
}

TEST(Records, CopiesCarryEveryField)
{
    HJInfo a;
    a.ID = JID_RLEG_3;
    a.sPerceptorName = "rlj3";
    a.sEffectorName = "rle3";
    a.fAngle = -12.5;
    a.fAngleRate = 3;
    a.dTime = 7.02;
    HJInfo b;
    b = a;
    EXPECT_EQ(JID_RLEG_3, b.ID);
    EXPECT_EQ("rlj3", b.sPerceptorName);
    EXPECT_EQ("rle3", b.sEffectorName);
    EXPECT_EQ(-12.5, b.fAngle);
    EXPECT_EQ(3, b.fAngleRate);
    EXPECT_EQ(7.02, b.dTime);

    GyroInfo g;
    g.sName = "torso";
    g.dx = 1;
    g.dy = 2;
    g.dz = 3;
    g.dTime = 4;
    GyroInfo h;
    h = g;
    EXPECT_EQ("torso", h.sName);
    EXPECT_EQ(3, h.dz);
    EXPECT_EQ(4, h.dTime);
}

// These numbers are pinned, so inserting or reordering an enumerator fails here rather than
// shifting every later value unnoticed.
TEST(Records, JointAndFlagOrder)
{
    EXPECT_EQ(0, JID_HEAD_1);
    EXPECT_EQ(9, JID_RARM_4);
    EXPECT_EQ(21, JID_RLEG_6);
    EXPECT_EQ(24, JID_UNKNOW);
    EXPECT_EQ(7, F_F2R);
    EXPECT_EQ(8, CMD_SMALLWALK);
    EXPECT_EQ(4, FALL);
}
