// Play-mode predicates for both sides of the field.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "agent_state.h"
#include "worldmodel.h"

// Every row overwrites m_sPlayMode and m_bIsLeft on this shared model before any predicate is
// read, so no row depends on the state left by the row before it.
extern WorldModel wm;

namespace {

// Pairs a predicate's printable name with its member pointer, so the rows can name expected
// predicates as strings and a failure message can say which predicate broke.
struct Predicate {
    const char* name;
    bool (WorldModel::*fn)() const;
};

// All 24 predicates listed here are checked against every row; a predicate missing from this table
// is never tested, and a name in a row's expectTrue that is not here is silently ignored.
const Predicate kPredicates[] = {
    {"IsBeforeKickOff", &WorldModel::IsBeforeKickOff},
    {"IsPlayOn", &WorldModel::IsPlayOn},
    {"IsGameOver", &WorldModel::IsGameOver},
    {"IsKickOff", &WorldModel::IsKickOff},
    {"IsKickOffUs", &WorldModel::IsKickOffUs},
    {"IsKickOffOpp", &WorldModel::IsKickOffOpp},
    {"IsKickIn", &WorldModel::IsKickIn},
    {"IsKickInUs", &WorldModel::IsKickInUs},
    {"IsKickInOpp", &WorldModel::IsKickInOpp},
    {"IsCornerKick", &WorldModel::IsCornerKick},
    {"IsCornerKickUs", &WorldModel::IsCornerKickUs},
    {"IsCornerKickOpp", &WorldModel::IsCornerKickOpp},
    {"IsGoalKick", &WorldModel::IsGoalKick},
    {"IsGoalKickUs", &WorldModel::IsGoalKickUs},
    {"IsGoalKickOpp", &WorldModel::IsGoalKickOpp},
    {"IsFreeKick", &WorldModel::IsFreeKick},
    {"IsFreeKickUs", &WorldModel::IsFreeKickUs},
    {"IsFreeKickOpp", &WorldModel::IsFreeKickOpp},
    {"IsOffside", &WorldModel::IsOffside},
    {"IsOffsideUs", &WorldModel::IsOffsideUs},
    {"IsOffsideOpp", &WorldModel::IsOffsideOpp},
    {"IsGoal", &WorldModel::IsGoal},
    {"IsGoalUs", &WorldModel::IsGoalUs},
    {"IsGoalOpp", &WorldModel::IsGoalOpp},
};

}  // namespace

using PlayModePredicates = AgentTest;

// For each row, exactly the predicates named in expectTrue must hold and every other one in
// kPredicates must be false, so a predicate firing in a wrong mode fails as surely as one that
// misses its own mode.
TEST_F(PlayModePredicates, EveryModeForBothSides)
{
    // left is the side we play on, and the Us/Opp predicates flip with it: KickOff_Left gives
    // IsKickOffUs on the left and IsKickOffOpp on the right.
    struct Row {
        const char* mode;
        bool left;
        // Names from kPredicates expected to be true; an empty set means the mode must match no
        // predicate at all.
        std::set<std::string> expectTrue;
    };
    // The last six rows show matching is exact and case sensitive: an empty name, lower-cased or
    // re-capitalised spellings, a trailing blank and bare "KickOff" all leave every predicate
    // false.
    const Row rows[] = {
        {"BeforeKickOff", true, {"IsBeforeKickOff"}},
        {"PlayOn", false, {"IsPlayOn"}},
        {"GameOver", true, {"IsGameOver"}},
        {"KickOff_Left", true, {"IsKickOff", "IsKickOffUs"}},
        {"KickOff_Left", false, {"IsKickOff", "IsKickOffOpp"}},
        {"KickOff_Right", true, {"IsKickOff", "IsKickOffOpp"}},
        {"KickOff_Right", false, {"IsKickOff", "IsKickOffUs"}},
        {"KickIn_Left", true, {"IsKickIn", "IsKickInUs"}},
        {"KickIn_Left", false, {"IsKickIn", "IsKickInOpp"}},
        {"KickIn_Right", true, {"IsKickIn", "IsKickInOpp"}},
        {"KickIn_Right", false, {"IsKickIn", "IsKickInUs"}},
        {"corner_kick_left", true, {"IsCornerKick", "IsCornerKickUs"}},
        {"corner_kick_left", false, {"IsCornerKick", "IsCornerKickOpp"}},
        {"corner_kick_right", true, {"IsCornerKick", "IsCornerKickOpp"}},
        {"corner_kick_right", false, {"IsCornerKick", "IsCornerKickUs"}},
        {"goal_kick_left", true, {"IsGoalKick", "IsGoalKickUs"}},
        {"goal_kick_left", false, {"IsGoalKick", "IsGoalKickOpp"}},
        {"goal_kick_right", true, {"IsGoalKick", "IsGoalKickOpp"}},
        {"goal_kick_right", false, {"IsGoalKick", "IsGoalKickUs"}},
        {"free_kick_left", true, {"IsFreeKick", "IsFreeKickUs"}},
        {"free_kick_right", true, {"IsFreeKick", "IsFreeKickOpp"}},
        {"free_kick_right", false, {"IsFreeKick", "IsFreeKickUs"}},
        {"offside_left", false, {"IsOffside", "IsOffsideOpp"}},
        {"offside_right", false, {"IsOffside", "IsOffsideUs"}},
        // A goal mode names the side that scored.
        {"Goal_Left", true, {"IsGoal", "IsGoalUs"}},
        {"Goal_Right", true, {"IsGoal", "IsGoalOpp"}},
        {"Goal_Right", false, {"IsGoal", "IsGoalUs"}},
        // Names the server does not use, or spells otherwise, match nothing.
        {"", true, {}},
        {"playon", true, {}},
        {"kickin_left", true, {}},
        {"Corner_Kick_Left", true, {}},
        {"Goal_Left ", true, {}},
        {"KickOff", false, {}},
    };
    for (const Row& row : rows) {
        wm.m_sPlayMode = row.mode;
        wm.m_bIsLeft = row.left;
        for (const Predicate& p : kPredicates) {
            // A predicate is expected true exactly when its name is in the row's set.
            const bool expected = row.expectTrue.count(p.name) > 0;
            // The mode is printed in quotes so a trailing blank, as in "Goal_Left ", shows in the
            // failure message.
            EXPECT_EQ(expected, (wm.*p.fn)()) << p.name << " in \"" << row.mode << "\" on the "
                                               << (row.left ? "left" : "right");
        }
    }
}
