#include "worldmodel.h"

namespace {

// The server's names of one play mode for the left and for the right team.
struct ModeNames {
    const char* left;
    const char* right;
};

const ModeNames kKickOff{"KickOff_Left", "KickOff_Right"};
const ModeNames kKickIn{"KickIn_Left", "KickIn_Right"};
const ModeNames kCornerKick{"corner_kick_left", "corner_kick_right"};
const ModeNames kGoalKick{"goal_kick_left", "goal_kick_right"};
const ModeNames kFreeKick{"free_kick_left", "free_kick_right"};
const ModeNames kOffside{"offside_left", "offside_right"};
const ModeNames kGoal{"Goal_Left", "Goal_Right"};

enum class Side { Either, Own, Other };

bool IsMode(const std::string& mode, bool bIsLeft, const ModeNames& names, Side side)
{
    const bool left = mode == names.left;
    const bool right = mode == names.right;
    switch (side) {
    case Side::Own:
        return bIsLeft ? left : right;
    case Side::Other:
        return bIsLeft ? right : left;
    default:
        return left || right;
    }
}

}  // namespace

bool WorldModel::IsBeforeKickOff() { return m_sPlayMode == "BeforeKickOff"; }
bool WorldModel::IsPlayOn() { return m_sPlayMode == "PlayOn"; }
bool WorldModel::IsGameOver() { return m_sPlayMode == "GameOver"; }

bool WorldModel::IsKickOff() { return IsMode(m_sPlayMode, m_bIsLeft, kKickOff, Side::Either); }
bool WorldModel::IsKickOffUs() { return IsMode(m_sPlayMode, m_bIsLeft, kKickOff, Side::Own); }
bool WorldModel::IsKickOffOpp() { return IsMode(m_sPlayMode, m_bIsLeft, kKickOff, Side::Other); }

bool WorldModel::IsKickIn() { return IsMode(m_sPlayMode, m_bIsLeft, kKickIn, Side::Either); }
bool WorldModel::IsKickInUs() { return IsMode(m_sPlayMode, m_bIsLeft, kKickIn, Side::Own); }
bool WorldModel::IsKickInOpp() { return IsMode(m_sPlayMode, m_bIsLeft, kKickIn, Side::Other); }

bool WorldModel::IsCornerKick() { return IsMode(m_sPlayMode, m_bIsLeft, kCornerKick, Side::Either); }
bool WorldModel::IsCornerKickUs() { return IsMode(m_sPlayMode, m_bIsLeft, kCornerKick, Side::Own); }
bool WorldModel::IsCornerKickOpp() { return IsMode(m_sPlayMode, m_bIsLeft, kCornerKick, Side::Other); }

bool WorldModel::IsGoalKick() { return IsMode(m_sPlayMode, m_bIsLeft, kGoalKick, Side::Either); }
bool WorldModel::IsGoalKickUs() { return IsMode(m_sPlayMode, m_bIsLeft, kGoalKick, Side::Own); }
bool WorldModel::IsGoalKickOpp() { return IsMode(m_sPlayMode, m_bIsLeft, kGoalKick, Side::Other); }

bool WorldModel::IsFreeKick() { return IsMode(m_sPlayMode, m_bIsLeft, kFreeKick, Side::Either); }
bool WorldModel::IsFreeKickUs() { return IsMode(m_sPlayMode, m_bIsLeft, kFreeKick, Side::Own); }
bool WorldModel::IsFreeKickOpp() { return IsMode(m_sPlayMode, m_bIsLeft, kFreeKick, Side::Other); }

bool WorldModel::IsOffside() { return IsMode(m_sPlayMode, m_bIsLeft, kOffside, Side::Either); }
bool WorldModel::IsOffsideUs() { return IsMode(m_sPlayMode, m_bIsLeft, kOffside, Side::Own); }
bool WorldModel::IsOffsideOpp() { return IsMode(m_sPlayMode, m_bIsLeft, kOffside, Side::Other); }

// A goal mode names the side that scored.
bool WorldModel::IsGoal() { return IsMode(m_sPlayMode, m_bIsLeft, kGoal, Side::Either); }
bool WorldModel::IsGoalUs() { return IsMode(m_sPlayMode, m_bIsLeft, kGoal, Side::Own); }
bool WorldModel::IsGoalOpp() { return IsMode(m_sPlayMode, m_bIsLeft, kGoal, Side::Other); }
