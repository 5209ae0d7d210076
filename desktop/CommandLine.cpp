/*
 * Turns the program's arguments into DesktopOptions and prints the help from the same table. The
 * constructor fills that table, each entry holding a name, a value name, a help text and a
 * function that checks and stores the value. parse() splits an argument into name and value, looks
 * the entry up and runs its function, while usage() walks the table in its stored order. Options
 * take effect from left to right, so those before a faulty argument have already been stored when
 * parsing stops.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <ostream>
#include <sstream>

#include "BuildSettings.h"
#include "Engine/Network/ServerAddress.h"

namespace {
const char* const kHelp = "--help";
const char* const kVersion = "--version";
const char* const kEndOfOptions = "--";

struct ShortName {
    const char* shortName;
    const char* name;
};
// Short names exist only for these two entries; both lookups below scan this table, so a new pair
// needs no other change to be accepted and shown in the help.
constexpr ShortName kShortNames[] = {{"-h", kHelp}, {"-V", kVersion}};

// Returns a name without a short form unchanged, so an unknown one fails later in find().
std::string longNameOf(const std::string& name) {
    for (const ShortName& entry : kShortNames)
        if (name == entry.shortName) return entry.name;
    return name;
}

// Digits only, no sign, no blanks, within max.
template <typename T>
bool parseWholeNumber(const std::string& text, T max, T& value) {
    // The digit check comes first because from_chars would accept a minus sign for signed types.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    T parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Catches both overflow of T and a number that fits T but exceeds max, such as 20000 against
    // 16384. value is written only on success, so a failed call leaves the caller's variable
    // alone.
    if (error != std::errc() || end != text.data() + text.size() || parsed > max) return false;
    value = parsed;
    return true;
}

// text broken into lines of at most width characters at blanks (a longer word keeps its own line).
std::vector<std::string> wrapped(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        // The extra 1 is the blank before the word. At width 20, "show this help and" has 18
        // characters, and adding "exit" would make 23, so "exit" starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // Even an empty text gives one line, which usage() relies on when it takes lines.front().
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

engine::Failure badValue(const std::string& value, const std::string& option, const std::string& expected) {
    return {"bad value '" + value + "' for " + option + ": " + expected};
}
}  // namespace

// The order of these calls is the order of the help text. The last three entries have an empty
// function, so parse() must deal with them before it reaches apply.
CommandLine::CommandLine(std::string program) : m_program(std::move(program)) {
    addRunOptions();
    addFolderOptions();
    addTerminalOptions();
    addPlayOptions();
    addServiceOptions();
    addOption({kHelp, "", "show this help and exit", {}});
    addOption({kVersion, "", "show the version and exit", {}});
    addOption({kEndOfOptions, "", "end of the options (the program takes no other arguments)", {}});
}

// The reverse of longNameOf(); an empty result means the option has no short form.
std::string CommandLine::shortNameOf(const std::string& name) {
    for (const ShortName& entry : kShortNames)
        if (name == entry.name) return entry.shortName;
    return {};
}

void CommandLine::addRunOptions() {
    addOption({"--headless", "", "no window and no audio device; fixed 1/60 s frames as fast as possible",
               [](DesktopOptions& o, const std::string&) -> engine::Result<> {
                   o.headless = true;
                   return {};
               }});
    addOption({"--frames", "N", "stop after N frames", [](DesktopOptions& o, const std::string& v) -> engine::Result<> {
                   std::uint64_t frames = 0;
                   // Zero is accepted, and a number too large for 64 bits is refused rather than
                   // wrapped.
                   if (!parseWholeNumber<std::uint64_t>(v, std::numeric_limits<std::uint64_t>::max(), frames))
                       return badValue(v, "--frames", "a whole number from 0 up is expected");
                   o.frames = frames;
                   return {};
               }});
}

void CommandLine::addFolderOptions() {
    addOption({"--resources", "DIR",
               "the resource folder (default: the assets folder beside the program, else the installed data folder)",
               [](DesktopOptions& o, const std::string& v) -> engine::Result<> {
                   std::error_code ec;
                   // The error_code overload makes an unreadable or missing path count as no
                   // folder instead of throwing.
                   if (v.empty() || !std::filesystem::is_directory(v, ec))
                       return badValue(v, "--resources", "an existing folder is expected");
                   // Made absolute here, so a later change of the working directory cannot alter
                   // its meaning; "a/../b" also shrinks to "b" below the current folder.
                   o.resources = std::filesystem::absolute(v, ec).lexically_normal().string();
                   return {};
               }});
    addOption({"--writable-path", "DIR",
               "one folder for everything the program writes (default: the XDG folders, see the manual)",
               [](DesktopOptions& o, const std::string& v) -> engine::Result<> {
                   std::error_code ec;
                   // Unlike --resources, the folder may be missing here; only an existing path
                   // that is not a folder is refused.
                   if (v.empty() || (std::filesystem::exists(v, ec) && !std::filesystem::is_directory(v, ec)))
                       return badValue(v, "--writable-path", "a folder is expected");
                   o.writablePath = std::filesystem::absolute(v, ec).lexically_normal().string();
                   return {};
               }});
    addOption({"--log", "FILE", "append the log to FILE (default: quorvel.log in the state folder)",
               [](DesktopOptions& o, const std::string& v) -> engine::Result<> {
                   std::error_code ec;
                   // Made absolute first because a bare "run.log" has an empty parent path; this
                   // way its parent is the current folder.
                   const std::filesystem::path parent = std::filesystem::absolute(v, ec).parent_path();
                   // The empty test must precede back(), which needs at least one character. A
                   // trailing slash is refused separately, because the parent of "logs/" is "logs"
                   // itself and would pass the folder check.
                   if (v.empty() || v.back() == '/' || !std::filesystem::is_directory(parent, ec))
                       return badValue(v, "--log", "a file in an existing folder is expected");
                   o.logFile = v;
                   return {};
               }});
}

void CommandLine::addTerminalOptions() {
    // --verbose and --quiet set separate flags, so giving one does not clear the other.
    addOption({"--verbose", "", "also print the whole log on the terminal, and log every board query (the trace)",
               [](DesktopOptions& o, const std::string&) -> engine::Result<> {
                   o.verbose = true;
                   return {};
               }});
    addOption({"--quiet", "", "print nothing on the terminal but errors (the log file still gets the log)",
               [](DesktopOptions& o, const std::string&) -> engine::Result<> {
                   o.quiet = true;
                   return {};
               }});
}

void CommandLine::addPlayOptions() {
    addOption({"--seed", "N", "seed of the random numbers, for repeatable deals",
               [](DesktopOptions& o, const std::string& v) -> engine::Result<> {
                   std::int64_t seed = 0;
                   // The seed is a signed 64-bit number, but the digit check limits it to 0 and
                   // above.
                   if (!parseWholeNumber<std::int64_t>(v, std::numeric_limits<std::int64_t>::max(), seed))
                       return badValue(v, "--seed", "a whole number from 0 up is expected");
                   o.seed = seed;
                   return {};
               }});
    addOption({"--screenshot", "FILE",
               "write the last frame to FILE as a PNG (also with --headless, no display needed)",
               [](DesktopOptions& o, const std::string& v) -> engine::Result<> {
                   std::error_code ec;
                   const std::filesystem::path parent = std::filesystem::absolute(v, ec).parent_path();
                   if (v.empty() || v.back() == '/' || !std::filesystem::is_directory(parent, ec))
                       return badValue(v, "--screenshot", "a file in an existing folder is expected");
                   // The picture is renamed over the target: only a regular file may be replaced.
                   const auto target = std::filesystem::symlink_status(v, ec);
                   // symlink_status does not follow links, so a symbolic link is refused even when
                   // it points to a regular file. A name that does not exist yet passes.
                   if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target))
                       return badValue(v, "--screenshot", "a regular file or a new name is expected");
                   o.screenshot = v;
                   return {};
               }});
    addOption({"--realtime", "", "with --headless: pace the frames at the real frame interval",
               [](DesktopOptions& o, const std::string&) -> engine::Result<> {
                   o.realtime = true;
                   return {};
               }});
    addOption({"--window", "WxH", "the size of the picture in pixels (default 1280x720)",
               [](DesktopOptions& o, const std::string& v) -> engine::Result<> {
                   const size_t x = v.find('x');
                   int width = 0, height = 0;
                   constexpr int kLargest = 16384;
                   // The npos test must come first, since npos + 1 wraps to 0 and would parse the
                   // whole text as the height. "1280x720" splits at index 4 into 1280 and 720;
                   // "1280x720x2" fails because "720x2" is not all digits, and "x720" because its
                   // width is empty.
                   if (x == std::string::npos || !parseWholeNumber<int>(v.substr(0, x), kLargest, width) ||
                       !parseWholeNumber<int>(v.substr(x + 1), kLargest, height) || width < 1 || height < 1)
                       return badValue(v, "--window", "a size such as 1280x720 is expected");
                   // Stored only after both numbers pass, so a bad size never leaves half a
                   // change.
                   o.picture = {width, height};
                   return {};
               }});
}

void CommandLine::addServiceOptions() {
    // The default is joined into the help by literal concatenation, so both macros, the port
    // included, must be string literals.
    addOption({"--server", "HOST:PORT", "the game server (default " QUORVEL_SERVER_HOST ":" QUORVEL_SERVER_PORT ")",
               [](DesktopOptions& o, const std::string& v) -> engine::Result<> {
                   // The parser receives the two option fields directly and fills host and port
                   // itself.
                   if (!ServerAddress::parse(v, o.serverHost, o.serverPort))
                       return badValue(v, "--server", "HOST:PORT with a port from 1 to 65535 is expected");
                   return {};
               }});
    addOption({"--autoplay", "", "a built-in player plays by tapping pairs, as a person would",
               [](DesktopOptions& o, const std::string&) -> engine::Result<> {
                   o.autoplay = true;
                   return {};
               }});
    // --ads and --no-ads also have a flag each; neither resets the other.
    addOption({"--ads", "", "show labelled stand-ins where advertisements would appear",
               [](DesktopOptions& o, const std::string&) -> engine::Result<> {
                   o.ads = true;
                   return {};
               }});
    addOption({"--no-ads", "", "no advertisement is ever available (the default)",
               [](DesktopOptions& o, const std::string&) -> engine::Result<> {
                   o.noAds = true;
                   return {};
               }});
}

// Inserting an ordinary option before the first trailer keeps registration order within both
// groups, wherever the call is made. With no trailer yet, find_if returns end() and the option is
// appended.
void CommandLine::addOption(Option option) {
    // --help, --version and -- stay at the end of the list.
    const auto isTrailer = [](const Option& o) {
        return o.name == kHelp || o.name == kVersion || o.name == kEndOfOptions;
    };
    auto position = isTrailer(option) ? m_options.end() : std::find_if(m_options.begin(), m_options.end(), isTrailer);
    m_options.insert(position, std::move(option));
}

// Accepts short and long names. The pointer refers into m_options, so it is valid only until
// another option is added.
const CommandLine::Option* CommandLine::find(const std::string& name) const {
    const std::string longName = longNameOf(name);
    if (longName == kEndOfOptions) return nullptr;  // only ever a whole argument, never "--=value"
    for (const Option& option : m_options)
        if (option.name == longName) return &option;
    return nullptr;
}

// Every parse error ends here, so each one prints the same hint and gives the same exit status.
CommandLine::Result CommandLine::fail(const std::string& message, std::ostream& err) const {
    err << m_program << ": " << message << "\nTry '" << m_program << " --help' for the list of options.\n";
    return {Next::Exit, kUsageError};
}

CommandLine::Result CommandLine::parse(int argc, const char* const* argv, DesktopOptions& options, std::ostream& out,
                                       std::ostream& err) const {
    // Starts at 1 because argv[0] is the program's own name. A null entry is read as an empty
    // string, which is then rejected as a stray argument.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i] ? argv[i] : "";
        if (argument == kEndOfOptions) {
            // The program takes no operands: whatever follows the end of the options is a mistake.
            if (i + 1 < argc)
                return fail(std::string("unexpected argument '") + (argv[i + 1] ? argv[i + 1] : "") + "'", err);
            break;
        }
        std::string name = argument;
        std::string value;
        bool inlineValue = false;
        // Only long names take an inline value: "--frames=10" gives "--frames" and "10", while
        // "-h=1" stays whole and is unknown. The split is at the first '=', so the value may
        // contain more of them.
        if (const auto equals = argument.find('='); argument.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
            inlineValue = true;
        }
        // The program takes no operands: a word that is no option is a stray argument.
        if (name.rfind("-", 0) != 0) return fail("unexpected argument '" + argument + "'", err);
        const Option* option = find(name);
        if (!option) return fail("unknown option '" + argument + "'", err);
        // Switches to the long name, so "-h" matches kHelp below and messages name the option
        // uniformly.
        name = option->name;
        if (option->valueName.empty()) {
            // Tests the flag rather than the value, so "--quiet=" is refused although its value is
            // empty.
            if (inlineValue) return fail(name + " takes no value", err);
        } else if (!inlineValue) {
            if (i + 1 >= argc) return fail(name + " needs a value (" + option->valueName + ")", err);
            // Consumes the next argument whatever it looks like: "--frames --quiet" takes
            // "--quiet" as the number and fails in the option's own check.
            value = argv[++i] ? argv[i] : "";
        }
        // Help and version return at once, so later arguments are not checked, though an earlier
        // mistake has already won.
        if (name == kHelp) {
            out << usage();
            return {Next::Exit, 0};
        }
        if (name == kVersion) {
            out << m_program << " " << QUORVEL_VERSION_NAME << "\n";
            return {Next::Exit, 0};
        }
        // The option's function validates before storing, and its message becomes the usage error.
        if (const engine::Result<> taken = option->apply(options, value); !taken) return fail(taken.error(), err);
    }
    return {};
}

std::string CommandLine::usage() const {
    std::ostringstream text;
    text << "usage: " << m_program << " [options]\n";
    size_t width = 0;
    // A first pass finds the widest left column, so all help texts start at the same place.
    // "--writable-path DIR" is the longest with 19 characters, which makes the indent 23.
    for (const Option& option : m_options) width = std::max(width, leftColumn(option).size());
    const size_t indent = 2 + width + 2;
    // The comparison comes before the subtraction because these are unsigned and would wrap in a
    // narrow layout; in that case the help column falls back to 20 characters.
    const size_t helpWidth = kUsageWidth > indent + 21 ? kUsageWidth - 1 - indent : 20;
    for (const Option& option : m_options) {
        const std::string left = leftColumn(option);
        const std::vector<std::string> lines = wrapped(option.help, helpWidth);
        // Pads up to the indent, less the two leading blanks: "--quiet" has 7 characters, so 23 -
        // 2 - 7 = 14 blanks follow it.
        text << "  " << left << std::string(indent - 2 - left.size(), ' ') << lines.front() << "\n";
        for (size_t i = 1; i < lines.size(); ++i) text << std::string(indent, ' ') << lines[i] << "\n";
    }
    return text.str();
}

// usage() calls this for both measuring and printing, so the padding cannot go below zero. It
// yields forms such as "-h, --help" and "--frames N".
std::string CommandLine::leftColumn(const Option& option) const {
    const std::string shortName = shortNameOf(option.name);
    const std::string names = shortName.empty() ? option.name : shortName + ", " + option.name;
    return names + (option.valueName.empty() ? "" : " " + option.valueName);
}
