/*
 * Finds whole printed lines in captured output. Each search puts a newline before the output and
 * wraps the line in newlines, so a match must cover a full line. The first line can match, but a
 * last line without a closing newline never does.
 */
#include "output_lines.h"

bool HasLine(const std::string& out, const std::string& line)
{
    return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

size_t CountLines(const std::string& out, const std::string& line)
{
    const std::string text = "\n" + out;
    const std::string whole = "\n" + line + "\n";
    size_t n = 0;
    // Restarting at the match's closing newline lets back-to-back copies of the same line both
    // count.
    for (size_t at = text.find(whole); at != std::string::npos; at = text.find(whole, at + whole.size() - 1))
        ++n;
    return n;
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
