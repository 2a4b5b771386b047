#ifndef MOTION_EFFECTORID_H
#define MOTION_EFFECTORID_H

#include "soccertypes.h"

// Joint indices under their effector names, so that key-frame tables read like the robot's own.
namespace eff {
constexpr int he1 = JID_HEAD_1, he2 = JID_HEAD_2;
constexpr int lae1 = JID_LARM_1, rae1 = JID_RARM_1, lae2 = JID_LARM_2, rae2 = JID_RARM_2;
constexpr int lae3 = JID_LARM_3, rae3 = JID_RARM_3, lae4 = JID_LARM_4, rae4 = JID_RARM_4;
constexpr int lle1 = JID_LLEG_1, rle1 = JID_RLEG_1, lle2 = JID_LLEG_2, rle2 = JID_RLEG_2;
constexpr int lle3 = JID_LLEG_3, rle3 = JID_RLEG_3, lle4 = JID_LLEG_4, rle4 = JID_RLEG_4;
constexpr int lle5 = JID_LLEG_5, rle5 = JID_RLEG_5, lle6 = JID_LLEG_6, rle6 = JID_RLEG_6;
}  // namespace eff

#endif
