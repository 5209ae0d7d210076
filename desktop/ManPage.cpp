#include "ManPage.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "CommandLine.h"

namespace {
// The help text as a sentence: capital first letter, full stop at the end.
std::string sentence(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

// text as lines of at most width characters (shorter lines read better in roff sources too).
std::string wrappedLines(const std::string& text, size_t width) {
    std::istringstream words(text);
    std::string word, line, lines;
    while (words >> word) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines += ManPage::escape(line) + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines += ManPage::escape(line) + "\n";
    return lines;
}

// The paragraph's tag line: names in bold, the value's name in italics.
std::string tagLine(const CommandLine::Option& option) {
    const std::string name = ManPage::escape(option.name);
    const std::string shortName = ManPage::escape(CommandLine::shortNameOf(option.name));
    if (!shortName.empty()) return ".BR " + shortName + " \", \" " + name;
    if (!option.valueName.empty()) return ".BI " + name + " \" " + ManPage::escape(option.valueName) + "\"";
    return ".B " + name;
}
}  // namespace

std::string ManPage::escape(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\')
            escaped += "\\e";
        else if (c == '-')
            escaped += "\\-";
        else
            escaped += c;
    }
    // A line starting with a period or an apostrophe would be read as a request.
    if (!escaped.empty() && (escaped[0] == '.' || escaped[0] == '\'')) escaped.insert(0, "\\&");
    return escaped;
}

std::string ManPage::options(const CommandLine& commandLine) {
    std::string text;
    for (const CommandLine::Option& option : commandLine.options())
        text += ".TP\n" + tagLine(option) + "\n" + wrappedLines(sentence(option.help), kLineWidth);
    return text;
}

std::string ManPage::fill(const std::string& page, const CommandLine& commandLine) {
    const std::string marker = std::string(kOptionsMarker) + "\n";
    size_t at = page.find("\n" + marker);
    if (at != std::string::npos)
        ++at;
    else if (page.rfind(marker, 0) == 0)
        at = 0;
    else
        return {};
    return page.substr(0, at) + options(commandLine) + page.substr(at + marker.size());
}
