#include "output_lines.h"

bool HasLine(const std::string& out, const std::string& line)
{
    return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

bool LinesInOrder(const std::string& out, const std::vector<std::string>& lines)
{
    const std::string text = "\n" + out;
    size_t at = 0;
    for (const std::string& line : lines) {
        at = text.find("\n" + line + "\n", at);
        if (at == std::string::npos)
            return false;
        at += line.size() + 1;
    }
    return true;
}
