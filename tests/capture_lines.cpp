/*
 * Reads recorded captures and pulls numbers out of perception text with plain string search and
 * the C library's number parsing, so tests can check the agent's parser against values found
 * independently of it.
 */
#include "capture_lines.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

std::vector<std::string> ReadCapture(const std::string& name)
{
    // A missing or unreadable file gives an empty vector, since the first getline already fails.
    std::ifstream in(std::string(AGENT_TEST_DATA_DIR) + "/" + name);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool NumberAfter(const std::string& text, const std::string& key, double& value, size_t from)
{
    const size_t at = text.find(key, from);
    if (at == std::string::npos)
        return false;
    const char* start = text.c_str() + at + key.size();
    char* end = nullptr;
    value = std::strtod(start, &end);
    // False when no number follows the key.
    return end != start;
}

bool PolarOf(const std::string& text, const std::string& name, double out[3], size_t from)
{
    const size_t at = text.find("(" + name + " (pol ", from);
    if (at == std::string::npos)
        return false;
    // The pattern "(" + name + " (pol " is name.size() + 7 characters long, so the scan starts at
    // the first number.
    return std::sscanf(text.c_str() + at + name.size() + 7, "%lf %lf %lf", &out[0], &out[1], &out[2]) == 3;
}
