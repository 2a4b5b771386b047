// Searches of heard messages in the raw text of the last parsed perception.
#include <iostream>

#include "msgparse.h"
#include "worldmodel.h"

extern WorldModel wm;

namespace {

const char kHear[] = "hear";
// 22 characters: GetHearMsg copies into a string of this length, so no result is longer than 22,
// and any position it does not overwrite keeps the prefill character.
const char kCopyPrefill[] = "1234567890123456789012";
// A heard text longer than 20 characters ends GetOneOppSay's search at once with "/0" rather than
// moving on to the next "hear".
const size_t kLongestOtherSay = 20;

char OwnSideLetter()
{
    return wm.m_bIsLeft ? 'l' : 'r';
}

}  // namespace

// The packed form of "aiai1" and the own side letter: the first three bytes
// of every goalkeeper message of the own side.
std::string MsgParse::OwnGoalieMarker() const
{
    return wm.Coding(std::string("aiai1") + OwnSideLetter());
}

// Copies from the goalkeeper marker up to the next ')' but not past 22 characters. At ')' it
// writes '\0' in place and keeps the length: with the ')' five characters after the marker,
// copy[5] becomes '\0' and the result is still 22 characters long, with prefill after the NUL.
std::string MsgParse::GetHearMsg()
{
    const std::string marker = OwnGoalieMarker();
    const size_t at = m_sMsg.find(marker);
    if (marker.empty() || at == std::string::npos)
        return "";
    std::string copy(kCopyPrefill);
    for (size_t k = 0, i = at;; ++k, ++i) {
        if (k == copy.size())
            return copy;
        if (i >= m_sMsg.size()) {
            std::cout << copy << "\n";
            return copy;
        }
        if (m_sMsg[i] == ')') {
            copy[k] = '\0';
            return copy;
        }
        copy[k] = m_sMsg[i];
    }
}

std::string MsgParse::GetOneOppSay()
{
    const std::string marker = OwnGoalieMarker();
    std::string prefixes[3] = {"aiai1?", "aiai2?", "aiai3?"};
    for (std::string& prefix : prefixes)
        prefix[5] = OwnSideLetter();

    // The agent's own message and everything before it are never examined.
    const int self = FindIn(m_sMsg, "self", 0);
    // Starts just past the four letters of "self", or at the start when "self" is absent.
    int hear = FindIn(m_sMsg, kHear, self < 0 ? 0 : self + 4);
    const int len = static_cast<int>(m_sMsg.size());
    while (hear > 0 && hear < len) {
        int p = hear + 4;
        // A read that fails (start < 0) leaves p where it was, so a missing time or direction does
        // not shift the text read.
        for (int k = 0; k < 2; ++k) {  // hear time, then direction
            int start = p;
            int end = p;
            GetFloat(m_sMsg, start, end);
            if (start >= 0)
                p = end + 1;
        }
        int start = p;
        int end = p;
        const std::string text = GetString(m_sMsg, start, end);
        if (text.size() > kLongestOtherSay)
            return "/0";
        // A text counts as own side when its first three bytes equal the goalkeeper marker or its
        // first six equal one of the prefixes with the side letter filled in; the first text that
        // is neither is returned.
        bool ownSide = !text.empty() && GetHeadStr(text, 3) == marker;
        for (const std::string& prefix : prefixes)
            ownSide = ownSide || GetHeadStr(text, 6) == prefix;
        if (!ownSide)
            return text;
        // Continues from where GetString left start, so the next "hear" is searched after the text
        // just read.
        hear = FindIn(m_sMsg, kHear, start);
    }
    return "";
}

// substr stops at the end of the text, so an n beyond the size returns the whole string.
std::string MsgParse::GetHeadStr(std::string ss, int n)
{
    if (ss.empty() || n <= 0)
        return "";
    return ss.substr(0, static_cast<size_t>(n));
}

// Clears all 22 slots, then fills one slot for each "hear" in order: time, then "self" or a
// direction, then the text.
bool MsgParse::ParseHearMsg()
{
    for (HearInfo& slot : m_HearMsg) {
        slot.bValid = false;
        slot.sMsg.clear();
        slot.dDirection = 0;
        slot.bIsHeardfromSelf = false;
        slot.dHeardTime = -1;
    }
    int hear = FindIn(m_sMsg, kHear, 0);
    if (hear < 0)
        return false;
    std::cout << "---------------i have 听到!!!!---------------" << "\n";

    const int len = static_cast<int>(m_sMsg.size());
    const int slots = static_cast<int>(sizeof(m_HearMsg) / sizeof(m_HearMsg[0]));
    for (int k = 0; hear > 0 && hear < len; ++k) {
        HearInfo& slot = m_HearMsg[k];
        slot.bValid = true;
        int p = hear + 4;
        int start = p;
        int end = p;
        slot.dHeardTime = GetFloat(m_sMsg, start, end);
        if (start >= 0)
            p = end + 1;
        start = p;
        const std::string who = GetString(m_sMsg, start, end);
        if (who == "self")
            slot.bIsHeardfromSelf = true;
        else
            slot.dDirection = StringToFloat(who);
        if (start >= 0)
            p = end;
        start = p;
        slot.sMsg = GetString(m_sMsg, start, end);
        if (start >= 0)
            p = end;
        // Stops after the last slot, so a 23rd "hear" is never written past the array.
        if (k + 1 == slots)
            return true;
        hear = FindIn(m_sMsg, kHear, p);
    }
    return true;
}
