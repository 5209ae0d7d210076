#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CommandOutput.h"
#include "ProgramRun.h"
#include "TempDir.h"
#include "WaitingProcess.h"
#include "engine/render/Image.h"
#include "engine/render/Letterbox.h"
#include "engine/window/SdlWindow.h"

// Sections of this file (each starts at a line "// ---- [SECTION] <name> ----"):
// Settings and helpers, The virtual display, The game in a window, Comparing pictures,
// The fixture and its cases, Tests

// ---- [SECTION] Settings and helpers ----
namespace {

using engine::Image;
using engine::Letterbox;

constexpr int kPictureWidth = 1280, kPictureHeight = 720;
// The CLASSIC button on the start screen, in picture pixels (y down).
constexpr float kClassicX = 330, kClassicY = 387;
constexpr float kHintX = 1104;
// Long enough for a slow machine to start the program or redraw after a resize; reached only
// when what is awaited never comes.
constexpr std::chrono::seconds kPatience{120};
// Ends in a space, so it matches whatever follows the 1002.
constexpr const char* kStartScreenShown = "updateByAction 1002 ";
constexpr const char* kButtonTouched = "BaseLayer::onButtonBegan";
constexpr const char* kGameStarted = "initLogic(): init";

// Asks the shell, which searches PATH, and needs only the exit status.
bool hasProgram(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Tests the condition at least once and then about every 100 ms. The limit is checked only between
// tests, so a slow condition can run past it.
template <typename Condition>
bool within(std::chrono::seconds limit, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// ---- [SECTION] The virtual display ----
// A private X server (Xvfb on a display it picks itself) with a 1920 x 1080 screen and no window manager,
// up from the first game to the last.
class VirtualDisplay {
public:
    bool start() {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            // -noreset: by default the server resets each time its last client leaves, and drops a
            // client that connects meanwhile. The next game, started right after the previous one
            // ended, would then find no display.
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "1920x1080x24", "-nolisten",
                     "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) return false;
        m_name = ":" + number;
        return true;
    }
    void stop() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    const std::string& name() const { return m_name; }

private:
    pid_t m_pid = -1;
    std::string m_name;
};

// ---- [SECTION] The game in a window ----
// The game in a real window on the virtual display, driven with xdotool and watched through
// screenshots of the X server's screen and its log.
class WindowedGame {
public:
    // Runs of one folder share what they keep; each has a log of its own.
    WindowedGame(const std::string& display, const TempDir& folder, const std::string& logName = "log")
        : m_display(display), m_log(folder.file(logName)), m_output(folder.file(logName + ".out")) {
        const std::string program = QUORVEL_BINARY_DIR "/quorvel";
        const std::string data = folder.file("data");
        std::filesystem::create_directories(data);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::setenv("DISPLAY", display.c_str(), 1);
            ::unsetenv("SDL_VIDEODRIVER");
            const int output = ::open(m_output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(output, STDOUT_FILENO);
            ::dup2(output, STDERR_FILENO);
            ::execl(program.c_str(), program.c_str(), "--writable-path", data.c_str(), "--seed", "3", "--log",
                    m_log.c_str(), "--no-ads", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~WindowedGame() { quit(); }
    // Ends the run as a signal does, and waits for the program to finish.
    void quit() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGTERM);
        ::kill(m_pid, SIGCONT);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    // Stops the program where it is, so what is done to the window now reaches it only as events
    // still unread when it is ended.
    void freeze() { ::kill(m_pid, SIGSTOP); }
    // Moved to the screen's corner unless `stayPut`.
    bool waitForStartScreen(bool stayPut = false) {
        return within(kPatience,
                      [&] {
                          m_window = x("xdotool search --name '^Quorvel$' 2>/dev/null | head -1");
                          return !m_window.empty() && log().find(kStartScreenShown) != std::string::npos;
                      }) &&
               (stayPut || (move(0, 0), true));
    }
    void move(int screenX, int screenY) {
        x("xdotool windowmove " + m_window + " " + std::to_string(screenX) + " " + std::to_string(screenY));
    }
    std::string log() const { return readFile(m_log); }
    // Why no start screen came: how the program ended, or where it waits; then what it wrote.
    std::string whyNoStartScreen() {
        WaitingProcess process(m_pid);
        std::string report = process.describe();
        if (process.ended()) m_pid = -1;
        report += "\nits window: " + (m_window.empty() ? std::string("none") : m_window);
        report += "\nits output: " + readFile(m_output);
        return report + "\nits log: " + (std::filesystem::exists(m_log) ? log() : std::string("(no log file)"));
    }
    // The window's place and size on the screen: x, y, width, height.
    std::vector<int> geometry() {
        std::istringstream lines(x("xdotool getwindowgeometry --shell " + m_window));
        std::vector<int> result(4, 0);
        for (std::string line; std::getline(lines, line);) {
            const auto equals = line.find('=');
            if (equals == std::string::npos) continue;
            const std::string key = line.substr(0, equals);
            const int value = std::atoi(line.c_str() + equals + 1);
            if (key == "X") result[0] = value;
            if (key == "Y") result[1] = value;
            if (key == "WIDTH") result[2] = value;
            if (key == "HEIGHT") result[3] = value;
        }
        return result;
    }
    // What the screen shows where the window is.
    Image shot(const std::vector<int>& place) {
        const std::string crop = std::to_string(place[2]) + "x" + std::to_string(place[3]) + "+" +
                                 std::to_string(place[0]) + "+" + std::to_string(place[1]);
        const std::string png = x("import -window root -crop " + crop + " +repage png:- 2>/dev/null");
        return Image::decode(reinterpret_cast<const unsigned char*>(png.data()), png.size());
    }
    void resize(int width, int height) {
        x("xdotool windowsize " + m_window + " " + std::to_string(width) + " " + std::to_string(height));
    }
    // xprop's answer for one property of the window, as 32-bit numbers.
    std::string numbers(const char* name) { return x("xprop -id " + m_window + " -f " + name + " 32c " + name); }
    void key(const char* name) { x("xdotool key --window " + m_window + " " + name); }
    void click(int windowX, int windowY) {
        x("xdotool mousemove --window " + m_window + " " + std::to_string(windowX) + " " + std::to_string(windowY) +
          " click 1");
    }

private:
    std::string x(const std::string& command) {
        std::string result = commandOutput("DISPLAY=" + m_display + " " + command);
        while (!result.empty() && (result.back() == '\n' || result.back() == ' ')) result.pop_back();
        return result;
    }

    std::string m_display;
    std::string m_log;
    std::string m_output;
    // Empty until waitForStartScreen has found the window.
    std::string m_window;
    pid_t m_pid = -1;
};

// Compares the first three channels only; a difference equal to the tolerance still passes.
bool nearly(const uint8_t* a, const uint8_t* b, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

// ---- [SECTION] Comparing pictures ----
// Whether `shot` shows `reference` scaled into the placement, black everywhere else. Samples on
// a grid, so the odd animated sparkle does not decide.
std::string letterboxFault(const Image& shot, const Image& reference) {
    const Letterbox box(kPictureWidth, kPictureHeight, shot.getWidth(), shot.getHeight());
    int matching = 0, samples = 0, blackEdge = 0, edgeSamples = 0;
    // 64 columns by 36 rows give 2304 samples, taken from the middle of 20-pixel cells.
    for (int py = 10; py < kPictureHeight; py += 20)
        for (int px = 10; px < kPictureWidth; px += 20) {
            // From picture to window pixels: at a scale of 0.75, px 50 lands 37 pixels to the
            // right of the box's left edge.
            const int sx = box.x() + static_cast<int>(px * box.scaleX());
            const int sy = box.y() + static_cast<int>(py * box.scaleY());
            matching += nearly(shot.pixelAt(sx, sy), reference.pixelAt(px, py), 48) ? 1 : 0;
            ++samples;
        }
    const uint8_t black[3] = {0, 0, 0};
    // Spreads 64 points over each side, with both corners included: for a width of 1280, i = 0
    // gives offset 0 and i = 63 gives 1279.
    for (int i = 0; i < 64; ++i) {
        // The picture's outermost pixels on all four sides: picture, not bar.
        const int ex = box.x() + i * (box.width() - 1) / 63, ey = box.y() + i * (box.height() - 1) / 63;
        for (auto [x, y] : {std::pair{ex, box.y()}, std::pair{ex, box.y() + box.height() - 1}, std::pair{box.x(), ey},
                            std::pair{box.x() + box.width() - 1, ey}}) {
            blackEdge += nearly(shot.pixelAt(x, y), black, 8) ? 1 : 0;
            ++edgeSamples;
        }
    }
    int barPixels = 0, litBarPixels = 0;
    for (int y = 0; y < shot.getHeight(); y += 3)
        for (int x = 0; x < shot.getWidth(); x += 3) {
            // Asks for the middle of the pixel, and skips it when that lies inside the picture.
            if (box.toPicture({x + 0.5f, y + 0.5f})) continue;
            ++barPixels;
            litBarPixels += nearly(shot.pixelAt(x, y), black, 8) ? 0 : 1;
        }
    std::ostringstream fault;
    // Nine in ten samples must match, so at least 2074 of 2304. Up to a quarter of the 256 edge
    // samples may be black, as the picture has dark places too, but not a single bar sample may be
    // lit. Without bars the last check has nothing to find. An empty result means no fault.
    if (matching * 10 < samples * 9) fault << "only " << matching << " of " << samples << " samples match; ";
    if (blackEdge * 4 > edgeSamples) fault << blackEdge << " of " << edgeSamples << " edge samples are black; ";
    if (litBarPixels > 0) fault << litBarPixels << " of " << barPixels << " bar samples are not black; ";
    return fault.str();
}

// Counts the hits that start at from or later and before to.
size_t occurrences(const std::string& text, const std::string& what, size_t from, size_t to) {
    size_t count = 0;
    for (size_t at = text.find(what, from); at != std::string::npos && at < to; at = text.find(what, at + 1)) ++count;
    return count;
}

// ---- [SECTION] The fixture and its cases ----
class WindowedRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Leaving here keeps s_display null, which makes SetUp skip each test instead of failing
        // it.
        for (const char* tool : {"Xvfb", "xdotool", "import"})
            if (!hasProgram(tool)) return;
        s_display = new VirtualDisplay();
        if (!s_display->start()) {
            delete s_display;
            s_display = nullptr;
        }
    }
    static void TearDownTestSuite() {
        if (s_display) s_display->stop();
        delete s_display;
        s_display = nullptr;
    }
    void SetUp() override {
        // The skip also returns from SetUp, so the decoders are prepared only when a test will
        // run.
        if (!s_display) GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick (scripts/setup.sh installs them)";
        Image::prepareDecoders();
    }

    // Shared by all tests of the suite, as starting an X server for each would be slow.
    static VirtualDisplay* s_display;
};
VirtualDisplay* WindowedRunTest::s_display = nullptr;

struct WindowCase {
    const char* name;
    std::vector<std::string> steps;  // "WxH" resizes, "F11" presses it
    std::vector<int> expectedSize;
};

void applyStep(WindowedGame& game, const std::string& step) {
    if (step == "F11") {
        // Waits until the size or place has changed, so that a second F11 is not sent before the
        // first has taken effect. If nothing changes, the size check in the test reports it.
        const std::vector<int> before = game.geometry();
        game.key("F11");
        within(kPatience, [&] { return game.geometry() != before; });
        return;
    }
    // "960x720" splits into 960 and 720. There is no wait here, as the test polls for the final
    // size itself.
    const auto x = step.find('x');
    game.resize(std::stoi(step.substr(0, x)), std::stoi(step.substr(x + 1)));
}

// A settled start screen at the window's first size, for comparing the scaled ones with.
std::optional<Image> settledReference(WindowedGame& game) {
    // Settled means that two shots in a row match at the first window size. Until then each new
    // shot replaces the one before, so a fading or loading screen is never kept as the reference.
    // Empty when time runs out.
    std::optional<Image> previous, settled;
    within(kPatience, [&] {
        Image now = game.shot(game.geometry());
        const bool steady = previous && now.getWidth() == kPictureWidth && letterboxFault(now, *previous).empty();
        if (steady)
            settled = std::move(now);
        else
            previous = std::move(now);
        return steady;
    });
    return settled;
}

// ---- [SECTION] Tests ----
TEST_F(WindowedRunTest, AtEverySizeTheWholePictureShowsLetterBoxedAndClicksLandOnWhatIsDrawn) {
    const std::vector<WindowCase> cases{
        {"first size", {}, {1280, 720}},
        {"narrower", {"960x720"}, {960, 720}},
        {"a little narrower", {"1000x720"}, {1000, 720}},
        {"larger", {"1920x1080"}, {1920, 1080}},
        {"smaller", {"800x600"}, {800, 600}},
        {"full screen", {"F11"}, {1920, 1080}},
        {"full screen and back", {"F11", "F11"}, {1280, 720}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        WindowedGame game(s_display->name(), folder);
        ASSERT_TRUE(game.waitForStartScreen()) << game.whyNoStartScreen();
        const std::optional<Image> reference = settledReference(game);
        ASSERT_TRUE(reference) << "the start screen never settled";
        for (const std::string& step : c.steps) applyStep(game, step);

        std::vector<int> place;
        std::string fault = "no screenshot";
        const bool shown = within(kPatience, [&] {
            place = game.geometry();
            if (place[2] != c.expectedSize[0] || place[3] != c.expectedSize[1]) return false;
            const Image shot = game.shot(place);
            fault = shot.getWidth() == place[2] ? letterboxFault(shot, *reference) : "no screenshot";
            return fault.empty();
        });
        ASSERT_TRUE(shown) << place[2] << "x" << place[3] << ": " << fault;

        const Letterbox box(kPictureWidth, kPictureHeight, place[2], place[3]);
        const size_t menuShown = game.log().find(kStartScreenShown);
        // On the bar above the hint button, which reaches the picture's top edge: a click there
        // must reach nothing.
        if (box.y() > 0) game.click(box.x() + static_cast<int>(kHintX * box.scaleX()), box.y() / 2);
        if (box.x() > 0) game.click(box.x() / 2, box.y() + static_cast<int>(35 * box.scaleY()));
        game.click(box.x() + static_cast<int>(kClassicX * box.scaleX()),
                   box.y() + static_cast<int>(kClassicY * box.scaleY()));
        ASSERT_TRUE(within(kPatience, [&] { return game.log().find(kGameStarted, menuShown) != std::string::npos; }))
            << "CLASSIC did not start a game (or a click on a bar reached something first)";
        const std::string log = game.log();
        // Events are handled in order and these lines are written as they happen.
        EXPECT_EQ(occurrences(log, kButtonTouched, menuShown, log.find(kGameStarted, menuShown)), 1u)
            << "the click on the bar touched a button:\n"
            << log.substr(menuShown, log.find(kGameStarted, menuShown) - menuShown);
    }
}

TEST_F(WindowedRunTest, TheWindowShowsTheGamesIcon) {
    if (!hasProgram("xprop")) GTEST_SKIP() << "needs xprop";
    TempDir folder;
    WindowedGame game(s_display->name(), folder);
    ASSERT_TRUE(game.waitForStartScreen()) << game.whyNoStartScreen();
    const std::string icon = game.numbers("_NET_WM_ICON");
    // Width and height, then the pixels: the shipped picture, not a blank one.
    const std::string prefix = "_NET_WM_ICON(CARDINAL) = 256, 256, ";
    ASSERT_EQ(icon.rfind(prefix, 0), 0u) << icon.substr(0, 200);
    EXPECT_NE(icon.find_first_not_of("0, ", prefix.size()), std::string::npos);
    EXPECT_EQ(game.log().find("no window icon"), std::string::npos);
}

TEST_F(WindowedRunTest, TheWindowComesBackAtItsSizeAndPlaceAndInFullScreen) {
    TempDir folder;
    const std::vector<int> place{120, 80, 1000, 720};
    {
        WindowedGame game(s_display->name(), folder, "log-1");
        ASSERT_TRUE(game.waitForStartScreen()) << game.whyNoStartScreen();
        game.freeze();
        game.resize(place[2], place[3]);
        game.move(place[0], place[1]);
        ASSERT_TRUE(within(kPatience, [&] { return game.geometry() == place; })) << "the window was not moved";
    }
    {
        WindowedGame game(s_display->name(), folder, "log-2");
        ASSERT_TRUE(game.waitForStartScreen(true)) << game.whyNoStartScreen();
        EXPECT_TRUE(within(kPatience, [&] { return game.geometry() == place; }))
            << game.geometry()[0] << "," << game.geometry()[1] << " " << game.geometry()[2] << "x"
            << game.geometry()[3];
        applyStep(game, "F11");
    }
    {
        WindowedGame game(s_display->name(), folder, "log-3");
        ASSERT_TRUE(game.waitForStartScreen(true)) << game.whyNoStartScreen();
        EXPECT_TRUE(within(kPatience, [&] {
            return game.geometry() == std::vector<int>{0, 0, 1920, 1080};
        })) << "not full screen again";
        applyStep(game, "F11");
        EXPECT_TRUE(within(kPatience, [&] { return game.geometry() == place; })) << "F11 did not come back";
    }
}

TEST(WindowedRunWithoutDisplayTest, EndsAtOnceWithStatusOneAndOneLine) {
    TempDir folder;
    // Were a window opened anyway (an invisible one), the 300 frames would end with status 0.
    ProgramRun::Limits noDisplay;
    noDisplay.environment = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
    const ProgramRun run = ProgramRun::run({"--frames", "300", "--writable-path", folder.path().string()}, noDisplay);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, std::string("quorvel: ") + engine::SdlWindow::kNoDisplay + "\n");
}

}  // namespace
