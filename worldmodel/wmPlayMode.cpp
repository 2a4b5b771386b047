// Predicates on the play mode, with the own side taken into account.
#include "worldmodel.h"

namespace {

// The server's names of one play mode for the left and for the right team.
struct ModeNames {
    // Names are compared exactly and case-sensitively, and the casing differs from mode to mode,
    // so each name must be kept letter for letter.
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

// Either matches both teams' names; Own matches the name for the side m_bIsLeft says we play on;
// Other matches the opposite side's name.
enum class Side { Either, Own, Other };

// For example, "KickIn_Right" with bIsLeft false gives right = true, so Own is true, Other is
// false and Either is true.
bool IsMode(const std::string& mode, bool bIsLeft, const ModeNames& names, Side side)
{
    const bool left = mode == names.left;
    const bool right = mode == names.right;
    switch (side) {
    case Side::Own:
        return bIsLeft ? left : right;
    case Side::Other:
        return bIsLeft ? right : left;
    // Side::Either lands here and ignores bIsLeft.
    default:
        return left || right;
    }
}

}  // namespace

// Modes that carry no side are compared with the whole play-mode string.
bool WorldModel::IsBeforeKickOff() const { return m_sPlayMode == "BeforeKickOff"; }
bool WorldModel::IsPlayOn() const { return m_sPlayMode == "PlayOn"; }
bool WorldModel::IsGameOver() const { return m_sPlayMode == "GameOver"; }

// Each group of three asks Either, Own and Other of one name pair. Since the two names differ, Own
// and Other are never both true, and together they cover exactly Either.
bool WorldModel::IsKickOff() const { return IsMode(m_sPlayMode, m_bIsLeft, kKickOff, Side::Either); }
bool WorldModel::IsKickOffUs() const { return IsMode(m_sPlayMode, m_bIsLeft, kKickOff, Side::Own); }
bool WorldModel::IsKickOffOpp() const { return IsMode(m_sPlayMode, m_bIsLeft, kKickOff, Side::Other); }

bool WorldModel::IsKickIn() const { return IsMode(m_sPlayMode, m_bIsLeft, kKickIn, Side::Either); }
bool WorldModel::IsKickInUs() const { return IsMode(m_sPlayMode, m_bIsLeft, kKickIn, Side::Own); }
bool WorldModel::IsKickInOpp() const { return IsMode(m_sPlayMode, m_bIsLeft, kKickIn, Side::Other); }

bool WorldModel::IsCornerKick() const { return IsMode(m_sPlayMode, m_bIsLeft, kCornerKick, Side::Either); }
bool WorldModel::IsCornerKickUs() const { return IsMode(m_sPlayMode, m_bIsLeft, kCornerKick, Side::Own); }
bool WorldModel::IsCornerKickOpp() const { return IsMode(m_sPlayMode, m_bIsLeft, kCornerKick, Side::Other); }

bool WorldModel::IsGoalKick() const { return IsMode(m_sPlayMode, m_bIsLeft, kGoalKick, Side::Either); }
bool WorldModel::IsGoalKickUs() const { return IsMode(m_sPlayMode, m_bIsLeft, kGoalKick, Side::Own); }
bool WorldModel::IsGoalKickOpp() const { return IsMode(m_sPlayMode, m_bIsLeft, kGoalKick, Side::Other); }

bool WorldModel::IsFreeKick() const { return IsMode(m_sPlayMode, m_bIsLeft, kFreeKick, Side::Either); }
bool WorldModel::IsFreeKickUs() const { return IsMode(m_sPlayMode, m_bIsLeft, kFreeKick, Side::Own); }
bool WorldModel::IsFreeKickOpp() const { return IsMode(m_sPlayMode, m_bIsLeft, kFreeKick, Side::Other); }

bool WorldModel::IsOffside() const { return IsMode(m_sPlayMode, m_bIsLeft, kOffside, Side::Either); }
bool WorldModel::IsOffsideUs() const { return IsMode(m_sPlayMode, m_bIsLeft, kOffside, Side::Own); }
bool WorldModel::IsOffsideOpp() const { return IsMode(m_sPlayMode, m_bIsLeft, kOffside, Side::Other); }

// A goal mode names the side that scored.
bool WorldModel::IsGoal() const { return IsMode(m_sPlayMode, m_bIsLeft, kGoal, Side::Either); }
// True when the mode carries our side's name, that is, when we scored.
bool WorldModel::IsGoalUs() const { return IsMode(m_sPlayMode, m_bIsLeft, kGoal, Side::Own); }
bool WorldModel::IsGoalOpp() const { return IsMode(m_sPlayMode, m_bIsLeft, kGoal, Side::Other); }
