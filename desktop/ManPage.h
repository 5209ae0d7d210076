#pragma once
#include <string>

class CommandLine;

// The program's manual page, written from a roff template in which the line "%OPTIONS%" stands
// for the options of the command line: the manual and --help take the same texts.
class ManPage {
public:
    static constexpr const char* kOptionsMarker = "%OPTIONS%";
    // The longest text line written (before escaping).
    static constexpr size_t kLineWidth = 72;

    // page with its marker line replaced by the options; empty when page has no marker line.
    static std::string fill(const std::string& page, const CommandLine& commandLine);
    // One ".TP" paragraph per option, in the order of --help.
    static std::string options(const CommandLine& commandLine);
    // text as roff prints it literally: backslashes and hyphen-minus signs escaped.
    static std::string escape(const std::string& text);
};
