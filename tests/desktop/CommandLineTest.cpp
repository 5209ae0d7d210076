/*
 * Checks how CommandLine turns an argument list into DesktopOptions, a next step with an exit
 * code, and text on two streams. Most tests go through parse below, which makes a fresh
 * CommandLine and fresh streams for each call, so nothing carries over from one case to the next.
 * The tests of the help layout and of added options build their own CommandLine, because they call
 * addOption before they read usage or parse.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "TempDir.h"

namespace {

// What one call of the parser left behind. The error text is kept beside the options so that a
// failed check can print why the parser refused.
struct Parsed {
    CommandLine::Result result;
    DesktopOptions options;
    std::string out;
    std::string err;
};

// Puts the program name in front, because element 0 of argv is by convention the program and not
// an option; the tests then list just what a person would type after it. With no arguments the
// parser still gets a count of 1.
Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "quorvel");
    // These pointers look into the strings of args, so they are gathered after the insert:
    // inserting moves the strings and would leave earlier pointers dangling. No null pointer ends
    // the list; the count passed to the parser marks its end.
    std::vector<const char*> argv;
    for (const auto& arg : args) argv.push_back(arg.c_str());
    Parsed parsed;
    std::ostringstream out, err;
    parsed.result = CommandLine().parse(static_cast<int>(argv.size()), argv.data(), parsed.options, out, err);
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

// Mixes both spellings of a value, "--frames 120" and "--seed=42". The folder for --resources
// exists, while "data" was not created here and is accepted all the same, as is a log name without
// a folder.
TEST(CommandLine, ValidOptionsAreTaken) {
    TempDir dir;
    const auto parsed = parse({"--headless", "--frames", "120", "--resources", dir.path().string(),
                               "--writable-path=" + dir.file("data"), "--log", "run.log", "--quiet", "--seed=42"});
    ASSERT_EQ(parsed.result.next, CommandLine::Next::Run) << parsed.err;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 120u);
    EXPECT_EQ(parsed.options.resources, dir.path().string());
    EXPECT_EQ(parsed.options.writablePath, dir.file("data"));
    EXPECT_EQ(parsed.options.logFile, "run.log");
    EXPECT_TRUE(parsed.options.quiet);
    EXPECT_EQ(parsed.options.seed, 42);
    EXPECT_TRUE(parsed.err.empty());
}

TEST(CommandLine, NoOptionsMeanDefaults) {
    const auto parsed = parse({});
    EXPECT_EQ(parsed.result.next, CommandLine::Next::Run);
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_FALSE(parsed.options.frames);
    EXPECT_FALSE(parsed.options.seed);
    EXPECT_TRUE(parsed.options.resources.empty());
}

// A usage error must end the run with code 2, leave the normal output empty and write exactly two
// lines: the error and the hint.
TEST(CommandLine, ErrorsNameTheOptionInOneLineAndPointToHelp) {
    TempDir dir;
    // A plain file, so that --writable-path can be given something that exists but is not a
    // folder.
    std::ofstream(dir.file("plain")) << "x";
    struct Case {
        std::vector<std::string> args;
        std::string firstLine;
    };
    // The number cases are ones a lenient conversion would let through in part: a sign, trailing
    // letters, a leading blank, and a value too large for 64 bits. "-5" after --frames is read as
    // its value, so the message speaks of a bad value and not of an unknown option. After "--"
    // even "--frames" is a plain argument. Short options are not taken in groups, so "-hV" is
    // unknown as a whole. The last case shows that good options in front do not hide a later
    // error.
    const std::vector<Case> cases = {
        {{"--bogus"}, "quorvel: unknown option '--bogus'"},
        {{"play"}, "quorvel: unexpected argument 'play'"},
        {{"--headless", "extra-arg"}, "quorvel: unexpected argument 'extra-arg'"},
        {{"-x"}, "quorvel: unknown option '-x'"},
        {{"-"}, "quorvel: unknown option '-'"},
        {{"-hV"}, "quorvel: unknown option '-hV'"},
        {{"-h=1"}, "quorvel: unknown option '-h=1'"},
        {{"--", "play"}, "quorvel: unexpected argument 'play'"},
        {{"--headless", "--", "--frames", "3"}, "quorvel: unexpected argument '--frames'"},
        {{"--frames"}, "quorvel: --frames needs a value (N)"},
        {{"--frames", "abc"}, "quorvel: bad value 'abc' for --frames: a whole number from 0 up is expected"},
        {{"--frames", "-5"}, "quorvel: bad value '-5' for --frames: a whole number from 0 up is expected"},
        {{"--frames=12x"}, "quorvel: bad value '12x' for --frames: a whole number from 0 up is expected"},
        {{"--frames", "99999999999999999999999"},
         "quorvel: bad value '99999999999999999999999' for --frames: a whole number from 0 up is expected"},
        {{"--seed", " 7"}, "quorvel: bad value ' 7' for --seed: a whole number from 0 up is expected"},
        {{"--resources", dir.file("missing")},
         "quorvel: bad value '" + dir.file("missing") + "' for --resources: an existing folder is expected"},
        {{"--writable-path", dir.file("plain")},
         "quorvel: bad value '" + dir.file("plain") + "' for --writable-path: a folder is expected"},
        {{"--log="}, "quorvel: bad value '' for --log: a file in an existing folder is expected"},
        {{"--log", dir.file("missing/run.log")},
         "quorvel: bad value '" + dir.file("missing/run.log") +
             "' for --log: a file in an existing folder is expected"},
        {{"--headless=yes"}, "quorvel: --headless takes no value"},
        {{"--headless", "--frames", "1", "--nope"}, "quorvel: unknown option '--nope'"},
    };
    for (const Case& c : cases) {
        // The checks below are shared by the whole table, so the trace tells which case failed.
        SCOPED_TRACE(c.firstLine);
        const auto parsed = parse(c.args);
        EXPECT_EQ(parsed.result.next, CommandLine::Next::Exit);
        EXPECT_EQ(parsed.result.exitCode, 2);
        // The error and the pointer to --help; the whole usage would bury the error.
        EXPECT_EQ(parsed.err, c.firstLine + "\nTry 'quorvel --help' for the list of options.\n");
        EXPECT_TRUE(parsed.out.empty());
    }
}

// Help and version take effect as soon as they are met: the "--bogus" behind them would otherwise
// give code 2, as in the error cases, but here the code is 0.
TEST(CommandLine, HelpAndVersionEndTheRunSuccessfully) {
    const auto help = parse({"--help", "--bogus"});
    EXPECT_EQ(help.result.next, CommandLine::Next::Exit);
    EXPECT_EQ(help.result.exitCode, 0);
    for (const char* option : {"--headless", "--frames N", "--resources DIR", "--writable-path DIR", "--log FILE",
                               "--quiet", "--seed N", "--help", "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_NE(help.out.find("-h, --help"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("-V, --version"), std::string::npos) << help.out;
    for (const char* name : {"--version", "-V"}) {
        const auto version = parse({name, "--bogus"});
        EXPECT_EQ(version.result.next, CommandLine::Next::Exit) << name;
        EXPECT_EQ(version.result.exitCode, 0) << name;
        // Searching backwards from position 0 can match at the very start alone, so this is a test
        // for the prefix "quorvel ".
        EXPECT_EQ(version.out.rfind("quorvel ", 0), 0u) << name;
        EXPECT_TRUE(version.err.empty()) << name;
    }
    EXPECT_EQ(parse({"-h"}).out, help.out);
}

// The words of text, blanks and line breaks aside.
std::vector<std::string> wordsOf(const std::string& text) {
    // Reading with >> skips any run of blanks and line breaks, so two texts laid out differently
    // give the same list as long as their words and the order of them agree.
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Wrapping is checked from three sides: no line is too wide, no word is lost or moved, and
// continued lines are indented to the help column.
TEST(CommandLine, HelpFitsEightyColumnsAndKeepsEveryWordOfEveryOption) {
    CommandLine commandLine;
    // Made to force the wrapping: the 30 x's fit beside the name, the 70 y's fit on no line with
    // the indent, and "end" has to come after them on a line of its own. The empty handler is
    // never called, as this test parses nothing.
    commandLine.addOption({"--long-winded", "VALUE", std::string(30, 'x') + " " + std::string(70, 'y') + " end", {}});
    const std::string usage = commandLine.usage();
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(std::string(70, 'y')) == std::string::npos) {  // a word too long for any line keeps its own
            // The limit is strict: a line of exactly kUsageWidth characters already fails.
            EXPECT_LT(line.size(), CommandLine::kUsageWidth) << line;
        }
    }
    // Built from options() instead of a fixed text, so a new option is covered without a change
    // here.
    std::ostringstream expected;
    expected << "usage: quorvel [options]";
    for (const CommandLine::Option& option : commandLine.options()) {
        // An option with a short name is listed as "-h, --help", which splits into the words "-h,"
        // and "--help"; the comma therefore belongs to the first word.
        const std::string shortName = CommandLine::shortNameOf(option.name);
        if (!shortName.empty()) expected << " " << shortName << ",";
        expected << " " << option.name << " " << option.valueName << " " << option.help;
    }
    EXPECT_EQ(wordsOf(usage), wordsOf(expected.str()));
    // Continued lines start at the column of the help texts.
    const size_t column = usage.find(std::string(30, 'x')) - usage.find("  --long-winded");
    // The column is the distance from the two blanks before the name to the first x. A line break,
    // exactly that many blanks and then "end" must follow one another; one blank more or less and
    // the search finds nothing.
    std::ostringstream continued;
    continued << "\n" << std::string(column, ' ') << "end\n";
    EXPECT_NE(usage.find(continued.str()), std::string::npos) << usage;
}

// A bare "--" at the end is accepted and the options before it still count, but "--=x" is not
// taken for it and is refused as an unknown option.
TEST(CommandLine, DoubleDashEndsTheOptions) {
    EXPECT_NE(parse({"--help"}).out.find("\n  --  "), std::string::npos) << "-- is listed";
    EXPECT_EQ(parse({"--=x"}).err.rfind("quorvel: unknown option '--=x'", 0), 0u);
    const auto parsed = parse({"--headless", "--frames", "5", "--"});
    ASSERT_EQ(parsed.result.next, CommandLine::Next::Run) << parsed.err;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 5u);
    // A value that looks like the end of the options is still the value.
    TempDir dir;
    const std::string dashes = dir.file("--");
    EXPECT_EQ(parse({"--log", dashes}).options.logFile, dashes);
}

// Quiet and verbose are separate switches: given together, both stay set and the parser does not
// choose between them. Ads are off unless asked for, so "--no-ads" gives the same result as no
// option.
TEST(CommandLine, LogVerbosityAndAdsSwitches) {
    struct Case {
        std::vector<std::string> args;
        bool verbose, quiet, ads;
    };
    const std::vector<Case> cases = {
        {{}, false, false, false},
        {{"--verbose"}, true, false, false},
        {{"--quiet", "--verbose"}, true, true, false},
        {{"--ads"}, false, false, true},
        {{"--no-ads"}, false, false, false},
    };
    for (const Case& c : cases) {
        const auto parsed = parse(c.args);
        ASSERT_EQ(parsed.result.next, CommandLine::Next::Run) << parsed.err;
        EXPECT_EQ(parsed.options.verbose, c.verbose) << testing::PrintToString(c.args);
        EXPECT_EQ(parsed.options.quiet, c.quiet) << testing::PrintToString(c.args);
        EXPECT_EQ(parsed.options.ads, c.ads) << testing::PrintToString(c.args);
    }
}

TEST(CommandLine, OptionsAddedLaterAreParsedAndListedBeforeHelp) {
    CommandLine commandLine;
    bool seen = false;
    // The empty value name marks an option without a value, so the handler runs on the name alone.
    // It sets seen through a reference, which shows that parse really called it; the default
    // Result lets parsing go on to Run.
    commandLine.addOption({"--later-option", "", "an option added later", [&](DesktopOptions&, const std::string&) {
                               seen = true;
                               return engine::Result<>();
                           }});
    const char* argv[] = {"quorvel", "--later-option"};
    DesktopOptions options;
    std::ostringstream out, err;
    EXPECT_EQ(commandLine.parse(2, argv, options, out, err).next, CommandLine::Next::Run);
    EXPECT_TRUE(seen);
    const std::string usage = commandLine.usage();
    // The option was added after the constructor had run, yet it must be listed above --help, so
    // usage cannot simply follow the order of adding.
    EXPECT_LT(usage.find("--later-option"), usage.find("--help"));
}

// The brackets keep the colons of an IPv6 address apart from the one before the port:
// "[::1]:56001" gives the host "::1" without brackets and the port "56001", kept as text. A host
// without a port is refused.
TEST(CommandLine, ServerAddressIsTaken) {
    const auto parsed = parse({"--server", "[::1]:56001"});
    ASSERT_EQ(parsed.result.next, CommandLine::Next::Run) << parsed.err;
    EXPECT_EQ(parsed.options.serverHost, "::1");
    EXPECT_EQ(parsed.options.serverPort, "56001");
    EXPECT_TRUE(parse({}).options.serverHost.empty());
    const auto bad = parse({"--server=localhost"});
    EXPECT_EQ(bad.result.exitCode, 2);
    // Cut at the first line break, so that the hint about --help is left out of the comparison.
    EXPECT_EQ(bad.err.substr(0, bad.err.find('\n')),
              "quorvel: bad value 'localhost' for --server: HOST:PORT with a port from 1 to 65535 is expected");
}

}  // namespace
