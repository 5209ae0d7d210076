// Shipped files as a player's installation may hold them: missing, empty, cut off or garbled.
// Each is read through the loader the game uses, over the decrypting file layer the game
// installs at launch: nothing crashes, and what cannot be loaded gives the documented default
// or a log line that names the file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Game/Logic/GameData.h"
#include "LogCapture.h"
#include "ProgramRun.h"
#include "Resources/EncryptManager.h"
#include "TempDir.h"
#include "engine/StageFixture.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/skeletal/ArmatureFactory.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "engine/ui/ScreenLoader.h"

namespace {

namespace fs = std::filesystem;

// Takes one shipped asset at a time, spoils its file in a chosen way and compares what the loader
// returns with what the log says. The fixture fills the resource root with links, damage()
// replaces one of them, and the loader from the assets() table then reads it by its relative name.
// A test parameter is a position in that table plus a Damage value, so the table drives both
// suites and their case names. The first suite loads inside the test process; the second starts
// the program on the same kind of folder. Damage has to come before loading, and teardown empties
// the shared caches between cases.
enum class Damage { None, Missing, Empty, CutInHalf, Garbled };

const char* nameOf(Damage damage) {
    switch (damage) {
        case Damage::None: return "Intact";
        case Damage::Missing: return "Missing";
        case Damage::Empty: return "Empty";
        case Damage::CutInHalf: return "CutInHalf";
        case Damage::Garbled: return "Garbled";
    }
    return "?";
}

// Damage by name in the test's listing: readable, and the same in every build.
void PrintTo(Damage damage, std::ostream* out) { *out << nameOf(damage); }

// Loads the asset the way the game does; true when it loaded.
using Loader = std::function<bool(const std::string& file)>;

struct Asset {
    // Relative to the resource root; the tests also search log lines for this text, and caseName
    // builds the case name from it.
    const char* file;
    // Compared as text by the first test: "skeleton atlas" and "configuration" select checks of
    // their own, so rewording one here changes which checks run.
    const char* kind;
    Loader load;
};

bool loadPicture(const std::string& file) { return engine::TextureCache::getInstance()->addImage(file) != nullptr; }

bool loadScreen(const std::string& file) { return engine::ScreenLoader::load(file) != nullptr; }

// The result rests on the effect alone. The music is started as well for what it logs, which is
// why one bad sound may be named twice.
bool loadSound(const std::string& file) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::MixerAudioEngine mixer;
    if (!mixer.open()) return true;  // no audio at all: nothing to test
    const bool played = mixer.playEffect(file) != 0;
    mixer.playBackgroundMusic(file, true);
    mixer.shutdown();
    return played;
}

// Both button rows of the table reduce to the base "armature/button/skeleton", so whichever of the
// two files is damaged gets loaded together with its intact partner.
bool loadSkeleton(const std::string& file) {
    const std::string base = file.substr(0, file.rfind('.'));
    return engine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.0f) != nullptr;
}

// The factory is shared by the whole process; clearing it first keeps data from an earlier load
// from standing in for this file.
bool loadArmatureData(const std::string& file) {
    auto* factory = engine::ArmatureFactory::getInstance();
    factory->clear();
    return factory->loadSkeletonData(file) != nullptr;
}

bool loadArmatureAtlas(const std::string& file) {
    auto* factory = engine::ArmatureFactory::getInstance();
    factory->clear();
    return factory->loadTextureAtlasData(file) != nullptr;
}

// A function-local static is built at the first call, so the table is ready whenever the suite
// generators or caseName ask for it.
const std::vector<Asset>& assets() {
    static const std::vector<Asset> list = {
        {"res/Common/spark.png", "picture", loadPicture},
        {"res/GUILoading/loading.jpg", "picture", loadPicture},
        {"res/GUILogo.csb", "screen file", loadScreen},
        {"res/GUIGame.csb", "screen file", loadScreen},
        {"sound/ButtonClick.mp3", "sound", loadSound},
        {"armature/button/skeleton.json", "skeleton", loadSkeleton},
        {"armature/button/skeleton.atlas", "skeleton atlas", loadSkeleton},
        {"armature/LogoStudio/Logo33_ske.json", "armature", loadArmatureData},
        {"armature/LogoStudio/Logo33_tex.json", "armature atlas", loadArmatureAtlas},
        // Loaded by the check itself: a bad one must keep the defaults.
        {"res/configClassic.json", "configuration", nullptr},
        {"res/configLevel.json", "configuration", nullptr},
    };
    return list;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DamagedAsset : public quorvel::test::StageFixture,
                     public ::testing::WithParamInterface<std::tuple<size_t, Damage>> {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // The build's packed assets, linked rather than copied; only the damaged one is a file.
        const fs::path source = QUORVEL_BINARY_DIR "/assets";
        // A directory is visited before its contents, so the folder exists by the time links are
        // made inside it. A link resolves a relative target from its own folder, so the source
        // path has to be absolute.
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            const fs::path target = fs::path(m_root) / fs::relative(entry.path(), source);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(entry.path(), target);
        }
        EncryptManager::getInstance()->setEnabledEncrypto(true);
    }
    void TearDown() override {
        engine::ArmatureFactory::getInstance()->clear();
        engine::TextureCache::getInstance()->removeAllTextures();
        StageFixture::TearDown();
    }

    void damage(const std::string& file, Damage how) {
        const fs::path path = fs::path(m_root) / file;
        const std::string content = readFile(path);
        // The path is a link: the read above followed it, while this removes only the link itself.
        // Without this step the write below would go through the link and change the build's own
        // asset for later cases.
        fs::remove(path);
        std::string damaged;
        switch (how) {
            case Damage::None: damaged = content; break;
            // Leaves before the write at the end, which would otherwise create an empty file and
            // turn this case into Empty.
            case Damage::Missing: return;
            case Damage::Empty: break;
            // Integer division rounds down: of 101 bytes the first 50 remain.
            case Damage::CutInHalf: damaged = content.substr(0, content.size() / 2); break;
            case Damage::Garbled:
                damaged = content;
                // Changes offsets 5, 12, 19 and so on, so a 20-byte file gets three altered bytes.
                // The size stays the same, and XOR with a non-zero value is sure to change each
                // byte it touches.
                for (size_t i = 5; i < damaged.size(); i += 7) damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
                break;
        }
        std::ofstream(path, std::ios::binary) << damaged;
    }
};

TEST_P(DamagedAsset, TheGameGoesOnWithTheDefaultOrALineNamingTheFile) {
    const Asset& asset = assets()[std::get<0>(GetParam())];
    const Damage how = std::get<1>(GetParam());
    SCOPED_TRACE(std::string(asset.kind) + " " + asset.file + ", " + nameOf(how));
    damage(asset.file, how);
    // Starts after the damage is done and before the load, so the lines counted below belong to
    // the load.
    LogCapture log;
    const bool loaded = asset.load ? asset.load(asset.file) : true;

    // A region the skeleton needs and the cut atlas lacks is reported against the skeleton
    // file beside it: the file name without its extension is enough.
    const std::string file = asset.file;
    // For the atlas row this is "armature/button/skeleton", which matches lines about either the
    // .atlas or the .json file.
    const std::string named = std::string(asset.kind) == "skeleton atlas" ? file.substr(0, file.rfind('.')) : file;
    int linesNamingIt = 0;
    for (const std::string& line : log.lines())
        if (line.find(named) != std::string::npos) ++linesNamingIt;
    if (std::string(asset.kind) == "configuration") {
        // GameData reads the files itself, so only messages from create() may count. A garbled
        // file has no expectation below; that case passes once create() returns.
        log.clear();
        const auto config = GameData::create();
        if (how == Damage::None) {
            EXPECT_GT(config->getGameInfo(0, 0).row, 0);
        } else if (how == Damage::Missing || how == Damage::Empty || how == Damage::CutInHalf) {
            // Only one of the two configuration files is damaged per case, so its own message has
            // to appear exactly once.
            const bool classic = std::string(asset.file) == "res/configClassic.json";
            EXPECT_EQ(log.countMessage(classic ? "load file json classic fail" : "load file json level fail"), 1);
            if (classic) {
                EXPECT_EQ(config->getGameInfo(0, 0), (GameInfo{0, 0, 0}));
            } else {
                EXPECT_TRUE(config->getLevelMode().levels.empty());
            }
        }
        return;
    }
    // The control case: an intact file loads and is not mentioned, so a line naming it in the
    // other cases can be put down to the damage.
    if (how == Damage::None) {
        EXPECT_TRUE(loaded);
        EXPECT_EQ(linesNamingIt, 0);
        return;
    }
    // Only these two kinds must fail. A cut or garbled file may still load, and then nothing more
    // is asked of it.
    if (how == Damage::Missing || how == Damage::Empty) {
        EXPECT_FALSE(loaded);
    }
    if (!loaded) {
        EXPECT_GE(linesNamingIt, 1) << "nothing in the log says which file failed";
        EXPECT_LE(linesNamingIt, 2) << "one failure, one clear line (two for music and effect)";
    }
}

// The whole program on the damaged installation, through the logo, the loading screen and
// the start of the game screen.
class DamagedInstallation : public DamagedAsset {};

TEST_P(DamagedInstallation, TheProgramRunsOn) {
    damage(assets()[std::get<0>(GetParam())].file, std::get<1>(GetParam()));
    TempDir data;
    const ProgramRun run = ProgramRun::run(
        {"--headless", "--frames", "900", "--resources", m_root, "--writable-path", data.path().string()}, {});
    // Checked first and fatally, because the status and the closing line tell little about a
    // process killed by a signal.
    ASSERT_EQ(run.signal, 0) << "the program died with signal " << run.signal << "\n" << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    // A zero status alone could also come from leaving early; this line shows that the frames were
    // run to the end.
    EXPECT_NE(run.output.find("run ended after 900 frames"), std::string::npos) << run.output;
}

// GoogleTest accepts only letters, digits and underscores here and needs unique names:
// "res/GUILogo.csb" with Empty becomes "res_GUILogo_csb_Empty".
std::string caseName(const ::testing::TestParamInfo<std::tuple<size_t, Damage>>& info) {
    std::string file = assets()[std::get<0>(info.param)].file;
    // The cast matters because isalnum is undefined for negative char values.
    for (char& c : file)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return file + "_" + nameOf(std::get<1>(info.param));
}

// The range follows the table's size, so a new row joins both suites by itself: 11 assets with 5
// states give 55 cases here.
INSTANTIATE_TEST_SUITE_P(ShippedFiles, DamagedAsset,
                         ::testing::Combine(::testing::Range<size_t>(0, assets().size()),
                                            ::testing::Values(Damage::None, Damage::Missing, Damage::Empty,
                                                              Damage::CutInHalf, Damage::Garbled)),
                         caseName);
// Each case starts a whole process, so only two kinds of damage are run: 22 cases.
INSTANTIATE_TEST_SUITE_P(ShippedFiles, DamagedInstallation,
                         ::testing::Combine(::testing::Range<size_t>(0, assets().size()),
                                            ::testing::Values(Damage::Missing, Damage::Garbled)),
                         caseName);

}  // namespace
