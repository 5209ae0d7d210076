#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "DesktopOptions.h"
#include "engine/base/Result.h"

// The options of the desktop program. To add one, append an Option in the constructor (or call
// addOption): its apply function stores the value, or fails saying why the value is bad.
class CommandLine {
public:
    static constexpr int kUsageError = 2;

    // A failure saying why when the value is bad.
    using Apply = std::function<engine::Result<>(DesktopOptions& options, const std::string& value)>;
    struct Option {
        std::string name;       // with the leading "--"
        std::string valueName;  // empty for a switch without value
        std::string help;
        Apply apply;
    };

    enum class Next { Run, Exit };
    struct Result {
        Next next = Next::Run;
        int exitCode = 0;
    };

    explicit CommandLine(std::string program = "quorvel");
    void addOption(Option option);

    // Fills options from argv; "--" ends the options. --help and --version print to out and end the
    // run with 0; an unknown option or a bad value prints one line naming it and a pointer to
    // --help to err and ends it with 2.
    Result parse(int argc, const char* const* argv, DesktopOptions& options, std::ostream& out,
                 std::ostream& err) const;
    // The options, one a line, the help texts wrapped so that no line reaches kUsageWidth columns.
    std::string usage() const;
    static constexpr size_t kUsageWidth = 80;
    // The options in the order the help lists them (the manual page lists them so too).
    const std::vector<Option>& options() const { return m_options; }
    // "-h" for "--help"; empty for an option without a short name.
    static std::string shortNameOf(const std::string& name);
    // One error line and the pointer to --help, as for a bad option.
    Result fail(const std::string& message, std::ostream& err) const;

private:
    // The built-in options, in the order the help lists them.
    void addRunOptions();
    void addFolderOptions();
    void addTerminalOptions();
    void addPlayOptions();
    void addServiceOptions();
    const Option* find(const std::string& name) const;
    std::string leftColumn(const Option& option) const;

    std::string m_program;
    std::vector<Option> m_options;
};
