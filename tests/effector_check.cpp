/*
 * Checks an effector message, a run of back-to-back "(name value)" items, and returns text naming
 * the first fault with its byte offset, or an empty string once every item passes. A say item
 * needs short printable text or a goalkeeper team message; any other item needs a joint-style name
 * and a finite number.
 */
#include "effector_check.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "worldmodel.h"

extern WorldModel wm;

namespace {

const size_t kLongestSay = 20;
const size_t kTeamMessageBytes = 20;

bool SayableText(const std::string& text)
{
    if (text.empty() || text.size() > kLongestSay)
        return false;
    // Blanks and parentheses are refused because they would split or close the item.
    for (char c : text)
        if (!(c > ' ' && c <= '~' && c != '(' && c != ')'))
            return false;
    return true;
}

bool GoalieTeamMessage(const std::string& text)
{
    if (text.size() != kTeamMessageBytes || text.find('\0') != std::string::npos)
        return false;
    // The text's first three bytes must equal wm.Coding's result for one of the two heads.
    for (const char* head : {"aiai1l", "aiai1r"})
        if (text.compare(0, 3, wm.Coding(head)) == 0)
            return true;
    return false;
}

// "he1", "lae4", "rle6": lower-case letters, then digits.
bool JointName(const std::string& name)
{
    size_t i = 0;
    while (i < name.size() && std::islower(static_cast<unsigned char>(name[i])))
        ++i;
    // At least one letter and one digit are required, so "he" and "12" both fail.
    if (i == 0 || i == name.size())
        return false;
    for (; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

bool FiniteNumber(const std::string& text)
{
    // "-" and "1e999" pass this character filter; strtod must then consume every byte and give a
    // finite value, which rejects both.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos)
        return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(v);
}

}  // namespace

std::string EffectorFault(const std::string& msg)
{
    size_t at = 0;
    while (at < msg.size()) {
        const std::string where = " at byte " + std::to_string(at);
        if (msg[at] != '(')
            return "item does not start with \"(\"" + where;
        const size_t blank = msg.find(' ', at);
        const size_t close = msg.find(')', at);
        // An item with no blank before its first ')', such as "(he1)", fails here.
        if (blank == std::string::npos || close == std::string::npos || blank > close)
            return "item is not \"(name value)\"" + where;
        const std::string name = msg.substr(at + 1, blank - at - 1);
        const std::string value = msg.substr(blank + 1, close - blank - 1);
        if (name == "say") {
            if (!SayableText(value) && !GoalieTeamMessage(value))
                return "say text the server refuses" + where;
        } else if (!JointName(name)) {
            return "no joint name" + where;
        } else if (!FiniteNumber(value)) {
            return "joint value is no finite number" + where;
        }
        // The next item must begin right after ')', so a blank between items fails the '(' check.
        at = close + 1;
    }
    return "";
}
