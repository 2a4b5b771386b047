#ifndef MOTION_KEYWINDOW_H
#define MOTION_KEYWINDOW_H

#include <array>
#include <cstddef>

#include "keycmd.h"

// A range of clock counts and the key-frame commands issued on each of them.
struct KeyWindow {
    long lFirst;
    long lLast;
    const KeyCmd* pCmds;
    int iNum;

    bool Holds(long lCount) const { return lCount >= lFirst && lCount <= lLast; }
};

template <std::size_t N>
constexpr KeyWindow MakeWindow(long lFirst, long lLast, const KeyCmd (&cmds)[N])
{
    return KeyWindow{lFirst, lLast, cmds, static_cast<int>(N)};
}

template <std::size_t N>
constexpr KeyWindow MakeWindow(long lFirst, long lLast, const std::array<KeyCmd, N>& cmds)
{
    return KeyWindow{lFirst, lLast, cmds.data(), static_cast<int>(N)};
}

#endif
