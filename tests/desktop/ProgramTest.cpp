/*
 * Runs the built program as a child process and judges it from outside, by its exit status, its
 * printed lines and the files it leaves. Child joins the program's output and errors in one pipe;
 * a test reads from it, may send a signal, reads to the end and only then waits for the status.
 * That order matters, because a program blocked on a full pipe would never exit. The fixture's
 * data folder belongs to one test, and runs started through withData in that test share it.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "LoopbackPeer.h"
#include "TempDir.h"
#include "TestFrames.h"

namespace {

const std::string kProgram = QUORVEL_BINARY_DIR "/quorvel";

// The program running as a child, its standard error readable through a pipe. Unless told
// otherwise the log is printed on the terminal too (--verbose), where the tests read it; extra
// environment is NAME=value.
class Child {
public:
    // The arguments are taken by value because the program's name goes in front and argv later
    // points into the strings: {"--help"} becomes the program, "--verbose", "--help". When no pipe
    // can be made, m_output stays null and reading gives "".
    explicit Child(std::vector<std::string> args, std::vector<std::string> environment = {}, bool verbose = true) {
        args.insert(args.begin(), kProgram);
        if (verbose) args.insert(args.begin() + 1, "--verbose");
        int errPipe[2];
        if (::pipe(errPipe) != 0) return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(errPipe[1], STDERR_FILENO);
            ::dup2(errPipe[1], STDOUT_FILENO);
            ::close(errPipe[0]);
            ::close(errPipe[1]);
            // putenv keeps the pointer instead of copying the text, so the entries have to stay
            // alive until execv, as they do here.
            for (std::string& entry : environment) ::putenv(entry.data());
            std::vector<char*> argv;
            for (auto& arg : args) argv.push_back(arg.data());
            // execv finds the end of the list by this null pointer. The strings in args must not
            // change once their addresses are taken.
            argv.push_back(nullptr);
            ::execv(kProgram.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(errPipe[1]);
        // The parent's write end was closed just before this. Were it still open, the reads would
        // never reach the end of the output, even after the child has gone.
        m_output = ::fdopen(errPipe[0], "r");
    }
    // Ends a child that nobody waited for, for instance when a failed ASSERT left the test early.
    // The check for a positive m_pid matters, since kill with -1 would signal every process the
    // user may signal.
    ~Child() {
        if (m_output) std::fclose(m_output);
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // The next line of output, or "" at its end.
    std::string readLine() {
        std::string line;
        // An int, not a char, so that EOF stays different from the byte 0xFF.
        int c;
        while (m_output && (c = std::fgetc(m_output)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
        return line;
    }
    // An empty line and the end of the output both read as "", so feof tells them apart and empty
    // lines in the middle are kept. Each line gets its newline back, a last one without a newline
    // too.
    std::string readAll() {
        std::string all;
        for (std::string line = readLine(); !line.empty() || (m_output && !std::feof(m_output)); line = readLine())
            all += line + "\n";
        return all;
    }
    // Returns at once; the child may still write lines before it ends, so tests read on after a
    // signal.
    void signal(int number) { ::kill(m_pid, number); }
    // The exit status, or -1 when the program did not exit normally.
    int wait() {
        // Blocks until the child has ended. A child killed by a signal gives -1, and one whose
        // execv failed gives 127, so neither passes for a clean exit.
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        // From here on the process number may be given to another process, so the destructor must
        // not signal it.
        m_reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    FILE* m_output = nullptr;
    bool m_reaped = false;
};

// A file that cannot be opened reads as "", so a missing file shows up in the checks on its
// content.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ProgramTest : public ::testing::Test {
protected:
    // The folder goes in front of the test's own arguments, so the last of them stays last.
    // CommandLineErrorsExitWithTwo needs this for "--seed", which must have nothing after it.
    std::vector<std::string> withData(std::vector<std::string> args) {
        args.insert(args.begin(), {"--writable-path", data.path().string()});
        return args;
    }
    TempDir data;
};

TEST_F(ProgramTest, HeadlessRunOfSomeFramesEndsWithStatusZeroAndLogsInTheSystemsFormat) {
    Child child(withData({"--headless", "--frames", "120"}));
    const std::string output = child.readAll();
    EXPECT_EQ(child.wait(), 0) << output;
    // After the time stamp and level come at least ten characters of padded file name, the line
    // number, up to 15 spaces, a function name with "~" allowed for destructors, and the text, as
    // in "   Foo.cpp:(12): bar(): text". regex_match wants the whole line to fit, not a part of
    // it.
    const std::regex line(R"(\[\d\d-\d\d-\d{4} \d\d-\d\d-\d\d\] \[INFO\] [ \w.]{10,}:\(\d+\): {0,15}~?\w+\(\): .*)");
    std::istringstream lines(output);
    int count = 0;
    for (std::string text; std::getline(lines, text); ++count) EXPECT_TRUE(std::regex_match(text, line)) << text;
    // Without a least count, a run that printed nothing would pass the loop above.
    EXPECT_GE(count, 2);
    EXPECT_NE(output.find("run ended after 120 frames"), std::string::npos) << output;
}

TEST_F(ProgramTest, FixedStepRunsReachTheGameScreenOnTheSameFrameEveryTime) {
    // Other threads log too, so the lines before the hand-over differ from run to run; the
    // frame it happens in is found by bisecting the number of frames a run may have.
    auto handsOverWithin = [this](unsigned frames) {
        // Every probe is a complete run with its own frame limit; the answer is whether the
        // hand-over line came before that limit.
        Child child(withData({"--headless", "--frames", std::to_string(frames)}));
        const std::string output = child.readAll();
        EXPECT_EQ(child.wait(), 0) << output;
        return output.find("updateByAction 1002 - 4") != std::string::npos;
    };
    // Halves the range while keeping one rule: no hand-over within `before` frames, a hand-over
    // within `atOrAfter`. From 700 the first probe is 350, which becomes one end or the other, and
    // at most ten probes leave two neighbouring numbers. The lower end of 0 is taken for granted
    // and not run.
    auto gameScreenFrame = [&] {
        unsigned before = 0, atOrAfter = 700;
        EXPECT_TRUE(handsOverWithin(atOrAfter)) << "the game screen never took over";
        while (atOrAfter - before > 1) {
            const unsigned middle = before + (atOrAfter - before) / 2;
            (handsOverWithin(middle) ? atOrAfter : before) = middle;
        }
        return atOrAfter;
    };
    const unsigned first = gameScreenFrame();
    // A result of 1 would mean that every probe saw the hand-over, and two equal results would
    // then prove nothing.
    EXPECT_GT(first, 1u);
    EXPECT_EQ(gameScreenFrame(), first);
}

// The lines the run has written once it has written every one of wanted, or all of them when
// it ends first.
std::string readUntilAll(Child& child, const std::vector<std::string>& wanted) {
    std::string output;
    // Searches all the text so far, so the wanted lines may arrive in any order.
    auto seenAll = [&] {
        return std::all_of(wanted.begin(), wanted.end(),
                           [&](const std::string& text) { return output.find(text) != std::string::npos; });
    };
    // The newline is put back before the search, so a wanted text ending in "\n" matches only at
    // the end of a line. An empty line stops the reading just as the end of the output does.
    for (std::string line = child.readLine(); !seenAll() && !line.empty(); line = child.readLine())
        output += line + "\n";
    return output;
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
size_t occurrences(const std::string& output, const std::string& text) {
    size_t found = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++found;
    return found;
}

// The network's lines come from its worker threads at their own pace, so these runs last until
// the lines have arrived and are then ended, instead of lasting a number of frames. Their frame
// limits only keep a failing run from lasting for ever.
TEST_F(ProgramTest, RunNextToAServerLogsEveryPacketItSends) {
    // Made before the child, because its port goes into the child's arguments.
    LoopbackPeer server;
    Child child(withData({"--headless", "--realtime", "--frames", "3600", "--server", "127.0.0.1:" + server.port()}));
    PeerConnection connection = server.accept();
    ASSERT_TRUE(connection.valid());
    // The three frames are joined and handed over in one send. The first two numbers of a frame
    // appear in the log the other way round: 258 and 3 are logged as "3 - 258".
    connection.send(TestFrames::concat({TestFrames::serverFrame(258, 3, 0, {}), TestFrames::serverFrame(7, 1, 0, {}),
                                        TestFrames::serverFrame(9, 2, 0, {1, 2, 3}, true)}));
    std::string output =
        readUntilAll(child, {"onMsgHandler 3 - 258\n", "onMsgHandler 1 - 7\n", "onMsgHandler 2 - 9\n"});
    child.signal(SIGTERM);
    // What was read before the signal and what came after it are joined, since the counts below
    // are about the whole run.
    output += child.readAll();
    EXPECT_EQ(child.wait(), 0) << output;
    EXPECT_EQ(occurrences(output, "<Server::connect> connected!"), 1u) << output;
    // Three handler lines in total, and each expected one exactly once, leave no room for a
    // repeated or foreign packet.
    EXPECT_EQ(occurrences(output, "(): onMsgHandler "), 3u) << output;
    for (const char* line : {"onMsgHandler 3 - 258\n", "onMsgHandler 1 - 7\n", "onMsgHandler 2 - 9\n"})
        EXPECT_EQ(occurrences(output, line), 1u) << line;
}

TEST_F(ProgramTest, RunWithNoServerListeningPlaysOn) {
    // This peer only supplies a port on which nobody listens. Connecting there gives error 111,
    // which is "connection refused" on Linux.
    LoopbackPeer refusing(false);
    Child child(withData({"--headless", "--frames", "10000000", "--server", "127.0.0.1:" + refusing.port()}));
    std::string output = readUntilAll(child, {"<Server::connect> error code: 111", "updateByAction 1002 - 4"});
    child.signal(SIGTERM);
    output += child.readAll();
    EXPECT_EQ(child.wait(), 0) << output;
    // readUntilAll also returns when the run ends early, so both lines have to be checked again
    // here.
    EXPECT_NE(output.find("<Server::connect> error code: 111"), std::string::npos) << output;
    EXPECT_NE(output.find("updateByAction 1002 - 4"), std::string::npos) << "the game screen never took over";
    EXPECT_NE(output.find("run ended"), std::string::npos) << output;
}

TEST_F(ProgramTest, QuietRunPrintsNothing) {
    // Child adds --verbose by default, so this also shows that --quiet wins over it.
    Child child(withData({"--headless", "--frames", "3", "--quiet"}));
    EXPECT_EQ(child.readAll(), "");
    EXPECT_EQ(child.wait(), 0);
}

TEST_F(ProgramTest, LogFileReceivesTheLines) {
    const std::string log = data.file("run.log");
    // --quiet silences the terminal only; the file named by --log still gets the lines.
    Child child(withData({"--headless", "--frames", "2", "--quiet", "--log", log}));
    EXPECT_EQ(child.readAll(), "");
    EXPECT_EQ(child.wait(), 0);
    const std::string content = readFile(log);
    EXPECT_NE(content.find("run ended after 2 frames"), std::string::npos) << content;
}

TEST_F(ProgramTest, CommandLineErrorsExitWithTwo) {
    // An unknown option, a value that is no number, a missing value, and a log file in a folder
    // that does not exist. The last one also counts as a command line error and gives 2, not 1.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--frames", "x"}, {"--seed"}, {"--log", data.file("no/such/folder/x.log")}}) {
        Child child(withData(args));
        const std::string first = child.readLine();
        const std::string rest = child.readAll();
        EXPECT_EQ(child.wait(), 2) << args[0];
        EXPECT_EQ(first.rfind("quorvel: ", 0), 0u) << first;
        // Compared as a whole, so nothing may follow the hint, not even a log line, although Child
        // passed --verbose.
        EXPECT_EQ(rest, "Try 'quorvel --help' for the list of options.\n");
    }
}

// A run that ends with a status other than 0 says why in one line on the terminal (a window
// without a display: WindowedRunWithoutDisplayTest).
TEST_F(ProgramTest, AScreenshotThatCannotBeWrittenIsToldInOneLine) {
    // Run without --verbose because the complete output is compared. Under /proc no ordinary file
    // can be created, whoever runs the test.
    Child child(withData({"--headless", "--frames", "2", "--screenshot", "/proc/x.png"}), {}, false);
    const std::string output = child.readAll();
    EXPECT_EQ(child.wait(), 1);
    EXPECT_EQ(output, "quorvel: cannot write the screenshot /proc/x.png\n");
}

// The lines of every board query stay out of the log unless --verbose asks for them.
TEST_F(ProgramTest, TheTraceOfTheBoardQueriesIsOnlyInAVerboseLog) {
    for (bool verbose : {false, true}) {
        // A new folder for each pass, so the log that is read holds the lines of one run only.
        TempDir folder;
        std::vector<std::string> args = {
            "--writable-path", folder.path().string(), "--headless", "--autoplay", "--frames", "900", "--seed", "1",
            "--quiet"};
        if (verbose) args.push_back("--verbose");
        // The false keeps Child from adding --verbose itself, which would make both passes the
        // same.
        Child child(args, {}, false);
        child.readAll();
        EXPECT_EQ(child.wait(), 0);
        const std::string log = readFile(folder.file("quorvel.log"));
        EXPECT_NE(log.find("run ended after 900 frames"), std::string::npos);
        // One comparison covers both directions: the trace must be missing in the first pass and
        // present in the second.
        EXPECT_EQ(log.find("get piece ") != std::string::npos, verbose) << verbose;
    }
    Child help({"--help"}, {}, false);
    // --help wraps its texts to fit 80 columns.
    const std::string helpText = std::regex_replace(help.readAll(), std::regex("\\s+"), " ");
    EXPECT_NE(helpText.find("log every board query (the trace)"), std::string::npos) << helpText;
    help.wait();
}

TEST_F(ProgramTest, AFolderWithoutTheGameIsAnErrorNamingIt) {
    // One folder has nothing in it, the other holds a foreign file and an empty "res", which shows
    // that a folder of that name alone is not taken for the game.
    TempDir empty, other;
    std::ofstream(other.file("notes.txt")) << "not the game";
    std::filesystem::create_directory(other.file("res"));
    for (const std::string& folder : {empty.path().string(), other.path().string(), std::string("/tmp")}) {
        Child child(withData({"--headless", "--frames", "3", "--quiet", "--resources", folder}));
        const std::string output = child.readAll();
        EXPECT_EQ(child.wait(), 1) << folder;
        // Exactly one newline, so the error is a single line.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        EXPECT_EQ(output.rfind("quorvel: the resource folder " + folder + " ", 0), 0u) << output;
    }
}

TEST_F(ProgramTest, DefaultRunLogsToItsStateFolderAndTellsTheTerminalOnlyWhatNeedsActing) {
    // A plain file where a folder is wanted: nothing can be created below it, so a data home
    // pointing there cannot be used.
    std::ofstream(data.file("not-a-folder")) << "x";
    struct Case {
        std::vector<std::string> args;
        // Becomes XDG_DATA_HOME. An empty value counts as unset, and the data then goes to
        // .local/share below HOME.
        std::string dataHome;
        std::string terminal;  // "log" for the whole log
    };
    const std::string unusable = data.file("not-a-folder/quorvel");
    // The unusable data home adds one line to the terminal even without --verbose, and --quiet
    // takes that line away too. In each case the run goes on and ends with 0.
    const std::vector<Case> cases = {
        {{}, "", ""},
        {{"--quiet"}, "", ""},
        {{"--verbose"}, "", "log"},
        {{"--quiet", "--verbose"}, "", ""},
        {{},
         data.file("not-a-folder"),
         "quorvel: cannot use the folder " + unusable + ": what belongs there will not be kept\n"},
        {{"--quiet"}, data.file("not-a-folder"), ""},
    };
    // The state folder depends on HOME alone here, so the log is found at this path even in the
    // cases where the data home is unusable.
    const std::string log = data.file(".local/state/quorvel/quorvel.log");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args) + " " + c.dataHome);
        // Removed before each run, so that an earlier case's log cannot satisfy the check below.
        std::filesystem::remove(log);
        std::vector<std::string> args = {"--headless", "--frames", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Not through withData: the program chooses its own folders below HOME.
        Child child(
            args, {"HOME=" + data.path().string(), "XDG_DATA_HOME=" + c.dataHome, "XDG_STATE_HOME=", "XDG_CACHE_HOME="},
            false);
        const std::string terminal = child.readAll();
        EXPECT_EQ(child.wait(), 0);
        const std::string content = readFile(log);
        EXPECT_NE(content.find("run ended after 2 frames"), std::string::npos) << content;
        // The full log carries time stamps, so one known line stands for it; other outputs must
        // match exactly.
        if (c.terminal == "log")
            EXPECT_NE(terminal.find("run ended after 2 frames"), std::string::npos) << terminal;
        else
            EXPECT_EQ(terminal, c.terminal);
    }
    // owner_all is mode 0700: the user may do everything, group and others nothing.
    for (const char* folder : {".local/share/quorvel", ".local/state/quorvel", ".cache/quorvel"})
        EXPECT_EQ(std::filesystem::status(data.file(folder)).permissions(), std::filesystem::perms::owner_all)
            << folder;
}

TEST_F(ProgramTest, APlayedRunKeepsItsRecordsWithTheDataAndNothingButPicturesInTheCache) {
    // The empty XDG variables replace those of the person running the tests, so all folders fall
    // below the temporary HOME.
    Child child({"--headless", "--autoplay", "--frames", "3000", "--seed", "1"},
                {"HOME=" + data.path().string(), "XDG_DATA_HOME=", "XDG_STATE_HOME=", "XDG_CACHE_HOME="}, false);
    child.readAll();
    ASSERT_EQ(child.wait(), 0);
    const std::filesystem::path dataFolder = data.file(".local/share/quorvel");
    for (const char* record : {"UserDefault.json", "quorvel_statistics.json", "LastMode.json"})
        EXPECT_TRUE(std::filesystem::exists(dataFolder / record)) << record;
    // A cache may be emptied at any time, so a record found here could be lost between two runs.
    for (const auto& entry : std::filesystem::directory_iterator(data.file(".cache/quorvel")))
        EXPECT_EQ(entry.path().extension(), ".png") << "in the cache: " << entry.path();
}

TEST_F(ProgramTest, HelpAndVersionExitWithZero) {
    for (const char* name : {"--help", "-h"}) {
        // Child puts --verbose in front, so help has to work after another option too.
        Child help({name});
        EXPECT_NE(help.readAll().find("--writable-path DIR"), std::string::npos) << name;
        EXPECT_EQ(help.wait(), 0) << name;
    }
    for (const char* name : {"--version", "-V"}) {
        Child version({name});
        EXPECT_EQ(version.readLine().rfind("quorvel ", 0), 0u) << name;
        EXPECT_EQ(version.wait(), 0) << name;
    }
}

TEST_F(ProgramTest, SignalsThatEndARunSaveAndExitWithZero) {
    for (int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        // Each signal gets its own folder, so the saved file read below comes from this run and
        // not from the one before.
        TempDir folder;
        Child child({"--writable-path", folder.path().string(), "--headless"});
        // Waits until the program has printed its first log line. A signal sent earlier could meet
        // the default action, which kills the process, and wait would give -1.
        EXPECT_NE(child.readLine().find("configure()"), std::string::npos);
        child.signal(number);
        const std::string rest = child.readAll();
        EXPECT_EQ(child.wait(), 0) << "signal " << number << "\n" << rest;
        EXPECT_NE(rest.find("run ended by signal " + std::to_string(number)), std::string::npos) << rest;
        const std::string saved = readFile(folder.file("UserDefault.json"));
        EXPECT_EQ(saved.rfind("{\"user_data_quorvel\":", 0), 0u) << "signal " << number << ": " << saved;
        // The expected start together with the closing brace shows that the file was not cut
        // short.
        EXPECT_EQ(saved.back(), '}') << "signal " << number;
    }
}

TEST_F(ProgramTest, BrokenPipeSignalIsIgnored) {
    Child child(withData({"--headless"}));
    EXPECT_NE(child.readLine().find("configure()"), std::string::npos);
    // The default action of SIGPIPE ends a process, so a run that did not ignore it would make
    // wait return -1.
    child.signal(SIGPIPE);
    // The run goes on until asked to end.
    child.signal(SIGTERM);
    const std::string rest = child.readAll();
    EXPECT_EQ(child.wait(), 0) << rest;
    // The line names the signal that ended the run, which shows it was SIGTERM and not the one
    // sent before.
    EXPECT_NE(rest.find("run ended by signal " + std::to_string(SIGTERM)), std::string::npos) << rest;
}

// The game in the middle when SIGTERM ends the run comes back on the next start: the next run's
// "is back" line names the time left and the score the file of the first run kept.
TEST_F(ProgramTest, AGameEndedBySigtermIsResumedWithItsTimeAndScore) {
    TempDir folder;
    // Both runs get the same arguments, so the second finds the files of the first.
    const std::vector<std::string> args = {
        "--writable-path", folder.path().string(), "--headless", "--autoplay", "--seed", "4"};
    {
        Child first(args);
        // Reads on until three of these lines have come, so the signal arrives in the middle of a
        // game. The space after 1011 keeps longer numbers from matching.
        std::string output;
        for (std::string line = first.readLine(); !line.empty() && occurrences(output, "updateByAction 1011 ") < 3;
             line = first.readLine())
            output += line + "\n";
        first.signal(SIGTERM);
        output += first.readAll();
        ASSERT_EQ(first.wait(), 0) << output;
    }
    const std::string kept = readFile(folder.file("quorvel_resume.json"));
    std::smatch found;
    // Group 1 is the time left and group 2 the score. The board is skipped up to its first closing
    // bracket, so the pattern fits only while the board is a flat list.
    ASSERT_TRUE(std::regex_search(
        kept, found, std::regex(R"re("now":\{"board":\[[^\]]*\],"gameTime":([0-9.]+),"score":([0-9]+))re")))
        << kept;
    char expected[96];
    std::snprintf(expected, sizeof expected, "s left, score %s", found[2].str().c_str());
    const double timeLeft = std::stod(found[1].str());
    // The first run was waited for in the block above, so its files are complete before this one
    // starts.
    Child second(args);
    const std::string output = readUntilAll(second, {"the game left last time is back"});
    second.signal(SIGTERM);
    second.readAll();
    EXPECT_EQ(second.wait(), 0);
    std::smatch back;
    ASSERT_TRUE(std::regex_search(
        output, back, std::regex(R"(the game left last time is back: level \d+, ([0-9.]+) s left, score \d+)")))
        << output;
    // Compared as numbers with some slack, so a time rounded for the log still matches: 61.23 in
    // the file and 61.2 in the log differ by 0.03.
    EXPECT_NEAR(std::stod(back[1].str()), timeLeft, 0.06);
    EXPECT_NE(output.find(expected), std::string::npos) << output;
}

}  // namespace
