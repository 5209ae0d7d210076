/*
 * Runs the game's pictures, sounds, screen files, skeletons, fonts, shaders and localisation texts
 * through the engine's loaders and compares the outcome with tables of expected names. The fixture
 * resets shared engine state around each test and points the file layer at the built assets. Its
 * helpers read a file, decode a picture or draw a font, and add a line to the problems list
 * instead of failing, so a test goes on after a bad file. The fonts a screen names and the atlas
 * pages of a skeleton pass through those same helpers. expectNoProblems, called last, turns the
 * list into one failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Engine/GUI/GUILoading.h"
#include "Resources/EncryptManager.h"
#include "engine/audio/MixerAudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FontCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/skeletal/Armature.h"
#include "engine/skeletal/ArmatureFactory.h"
#include "engine/skeletal/SkeletonAtlas.h"
#include "engine/skeletal/SkeletonData.h"
#include "engine/ui/ScreenFileParser.h"
#include "engine/ui/ScreenNodeDescription.h"

// Loads every shipped asset from build/assets through the platform layer, with the decrypting file
// layer installed as the game installs it, so packed pictures are read exactly as the game reads
// them. Each test collects the problems it finds and fails once, naming every missing or
// unreadable file.
namespace {

using engine::FileUtils;

const std::vector<std::string> kOtherPictures = {"res/Game/time.png", "res/Game/time2.png", "res/Common/9patch.png"};

// Each is read through the file layer before the mixer gets it; background.mp3 is also started as
// music.
const std::vector<std::string> kSounds = {"sound/ButtonClick.mp3", "sound/background.mp3", "sound/finish.mp3",
                                          "sound/level-clear.mp3", "sound/random.mp3",     "sound/right-unit.mp3",
                                          "sound/select-unit.mp3", "sound/wrong-unit.mp3"};

// The base is a path without extension: the skeleton test adds ".atlas" and ".json" to it. Each
// listed animation must exist and last longer than zero.
struct SkeletonFiles {
    std::string base;
    std::vector<std::string> animations;
};
const std::vector<SkeletonFiles> kSkeletons = {{"armature/Classic_bt/Classic", {"idle", "click"}},
                                               {"armature/Level_bt/Level", {"idle", "click"}},
                                               {"armature/Top_bt/Top", {"idle", "click"}},
                                               {"armature/Choitiep/skeleton", {"choitiep"}},
                                               {"armature/button/skeleton", {"button"}},
                                               {"armature/thang/Thang", {"thang"}},
                                               {"armature/thua/Thua", {"thua"}}};

// Each problem starts with a line break, so the first one also stands on its own line below the
// count.
std::string joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += "\n  " + p;
    return text;
}

// Every picture of assets/, as the names the game uses for them.
std::vector<std::string> shippedPictures() {
    namespace fs = std::filesystem;
    // The names come from the source tree while the fixture reads from the build's assets, so a
    // picture that did not reach the build is reported as missing.
    const fs::path root = QUORVEL_SOURCE_DIR "/assets";
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".png" || extension == ".jpg"))
            files.push_back(entry.path().lexically_relative(root).generic_string());
    }
    // Directory order is unspecified; the picture test puts the names into a set, which sorts
    // them.
    return files;
}

// Holds the engine set-up and the list of problems for one test. The engine objects it touches are
// singletons, so what SetUp changes would otherwise reach tests that run later in the same
// process.
class AssetsLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        // Logging stays off unless QUORVEL_TEST_LOG is set; an empty value also turns it on, as
        // only its presence is checked.
        engine::Log::setEnabled(getenv("QUORVEL_TEST_LOG") != nullptr);
        // A delegate left by another test is taken out first; decryption is switched on last, once
        // the root and search path are in place.
        FileUtils::setDelegate(nullptr);
        FileUtils::getInstance()->setResourceRoot(QUORVEL_BINARY_DIR "/assets");
        FileUtils::getInstance()->setSearchPaths({"/"});
        EncryptManager::getInstance()->setEnabledEncrypto(true);
    }

    void TearDown() override {
        // Leaves decryption off, no delegate and logging on for whichever test follows.
        engine::Director::destroyInstance();
        engine::FontCache::getInstance().clear();
        EncryptManager::getInstance()->setEnabledEncrypto(false);
        FileUtils::setDelegate(nullptr);
        engine::Log::setEnabled(true);
    }

    // The file's bytes, or a problem noted and nullopt.
    std::optional<std::string> read(const std::string& file) {
        std::string text;
        const FileUtils::Status status = FileUtils::getInstance()->getContents(file, text);
        if (status == FileUtils::Status::NotExists) {
            problems.push_back(file + ": missing");
            return std::nullopt;
        }
        // An empty file counts as a problem even when the read reports OK, so callers can rely on
        // a value with at least one byte.
        if (status != FileUtils::Status::OK || text.empty()) {
            problems.push_back(file + ": unreadable or empty");
            return std::nullopt;
        }
        return text;
    }

    // The picture's size as the texture cache decodes it; {0, 0} with a problem noted when it does not.
    std::pair<int, int> pictureSize(const std::string& file) {
        // Asked before decoding so that an absent file and a damaged one get different messages.
        if (!FileUtils::getInstance()->isFileExist(file)) {
            problems.push_back(file + ": missing");
            return {0, 0};
        }
        const engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file);
        if (!texture) {
            problems.push_back(file + ": does not decode");
            return {0, 0};
        }
        // A texture without a size is noted, yet its numbers are still returned, so a caller that
        // compares sizes may add a second problem.
        if (texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) problems.push_back(file + ": no size");
        return {texture->getPixelsWide(), texture->getPixelsHigh()};
    }

    // Draws a line in the font (a file or a family name) with the platform's label.
    void expectFontDraws(const std::string& font, const std::string& where = "") {
        // The text mixes plain letters, digits and Vietnamese ones. A null label, a null texture
        // and an empty texture all end as the same problem; where, if given, puts the screen and
        // node in front of the font's name.
        engine::RefPtr<engine::Label> label(engine::Label::createWithSystemFont("Quorvel 0123 Điểm", font, 24));
        const engine::Texture2D* texture = label ? label->getTexture() : nullptr;
        if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0)
            problems.push_back(where + font + ": does not open as a font");
    }

    // Has to come after the last check of a test, since a problem added later would not be
    // reported.
    void expectNoProblems() { EXPECT_TRUE(problems.empty()) << problems.size() << " problem(s):" << joined(problems); }

    // GoogleTest makes a new fixture object for each test, so the list starts empty without being
    // cleared.
    std::vector<std::string> problems;
};

TEST_F(AssetsLoadTest, EveryNamedAndShippedPictureDecodesThroughTheTextureCache) {
    std::vector<std::string> files = res;
    // The count is pinned: adding a picture to res or dropping one fails here until the number
    // changes too, and the ASSERT ends the test before anything is decoded.
    ASSERT_EQ(files.size(), 76u);
    files.insert(files.end(), kOtherPictures.begin(), kOtherPictures.end());
    const std::vector<std::string> shipped = shippedPictures();
    files.insert(files.end(), shipped.begin(), shipped.end());
    // The three lists may overlap; the set makes each name be decoded and reported once. The size
    // is ignored here, as pictureSize notes its own problems.
    for (const std::string& file : std::set<std::string>(files.begin(), files.end())) pictureSize(file);
    // The three tiles BG0 to BG2 must match the cell exactly. A tile that is missing comes back as
    // {0, 0} and so gets this line as well.
    for (int k = 0; k < 3; ++k) {
        const std::string tile = "res/Game/Piece/BG" + std::to_string(k) + ".png";
        const auto size = pictureSize(tile);
        if (size != std::make_pair(62, 68)) problems.push_back(tile + ": does not fit the 62 x 68 cell");
    }
    expectNoProblems();
}

// The dummy SDL driver is chosen before the mixer opens, so the test needs no sound device.
// Without an open mixer none of the checks would mean anything, hence the ASSERT.
TEST_F(AssetsLoadTest, EverySoundOpensInTheMixer) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::MixerAudioEngine mixer;
    ASSERT_TRUE(mixer.open());
    for (const std::string& file : kSounds) {
        // read has already noted the problem, so the mixer is not asked about the same file again.
        if (!read(file)) continue;
        mixer.preloadEffect(file);
        if (!mixer.isEffectPreloaded(file)) problems.push_back(file + ": does not decode");
    }
    mixer.playBackgroundMusic("sound/background.mp3", true);
    if (!mixer.isBackgroundMusicPlaying()) problems.push_back("sound/background.mp3: does not play as music");
    mixer.shutdown();
    expectNoProblems();
}

using Type = engine::ScreenNodeDescription::Type;

// Walks a screen's nodes, children before siblings, with the chain of names above each.
void walk(const engine::ScreenNodeDescription& node, const std::string& above,
          const std::function<void(const engine::ScreenNodeDescription&, const std::string&)>& visit) {
    // The node comes before its children, and above holds its ancestors' names only. Started with
    // "/", a root named A with child B and grandchild C gives C the chain "/A/B/". The slash on
    // both sides of each name lets a search match whole names.
    visit(node, above);
    for (const engine::ScreenNodeDescription& child : node.children) walk(child, above + node.name + "/", visit);
}

// One control a screen must contain, met when at least one node fits the type, the name or tag,
// and the place together. The tag counts only when the name is empty, so the -1 in rows with a
// name is ignored.
struct Control {
    std::optional<Type> type;  // absent: any
    std::string name;          // "" when found by tag
    int tag = -1;
    std::string under;  // a name that must be on the chain above it, "" for anywhere
};

const Type Image = Type::Image, Button = Type::Button, Text = Type::Text, Bar = Type::LoadingBar,
           Particle = Type::Particle;
// An empty optional, which the type check in the screen test accepts for any node.
const std::optional<Type> Any;

// A row such as {Button, "", 1, "imgBG"} asks for a button tagged 1 at any depth below imgBG. A
// file with no rows is still parsed and has its pictures and fonts checked.
const std::map<std::string, std::vector<Control>> kScreens = {
    {"res/GUILogo.csb", {}},
    {"res/GUILoading.csb", {{Image, "imgBG", -1, ""}, {Bar, "loadingBar", -1, ""}, {Particle, "particle", -1, ""}}},
    {"res/GUIGame.csb",
     {{Image, "imgBG", -1, ""},
      {Button, "", 1, "imgBG"},
      {Button, "", 2, ""},
      {Image, "gear", -1, ""},
      {Button, "", 3, "imgBG"},
      {Button, "", 4, "imgBG"},
      {Button, "", 5, "imgBG"},
      {Button, "", 6, "imgBG"},
      {Image, "bgTime", -1, ""},
      {Text, "txtLevel", -1, "imgBG"},
      {Image, "imgScore", -1, "imgBG"},
      {Text, "txtScore", -1, "imgScore"},
      {Image, "imgLoadingBar", -1, "imgBG"},
      {Bar, "loadingBar", -1, "imgLoadingBar"},
      {Particle, "particle", -1, "imgLoadingBar"},
      {Any, "imgSetting", -1, "imgBG"}}},
    {"res/GUISetting.csb",
     {{Image, "imgBG", -1, ""}, {Button, "", 1, ""}, {Button, "", 2, ""}, {Button, "", 3, ""}, {Button, "", 4, ""}}},
    {"res/GUIPause.csb",
     {{Button, "", 1, ""}, {Button, "", 2, ""}, {Button, "", 3, ""}, {Button, "", 4, ""}, {Button, "", 5, ""}}},
    {"res/GUIKetQua.csb",
     {{Image, "imgBG", -1, ""},
      {Image, "imgBGWin", -1, "imgBG"},
      {Image, "imgBGLose", -1, "imgBG"},
      {Any, "txtLevel", -1, "imgBG"},
      {Text, "level", -1, "txtLevel"},
      {Any, "imgResult", -1, "imgBG"},
      {Any, "txtScore", -1, "imgResult"},
      {Text, "score", -1, "txtScore"},
      {Any, "txtBonus", -1, "imgResult"},
      {Text, "bonus", -1, "txtBonus"},
      {Any, "txtSum", -1, "imgResult"},
      {Text, "sum", -1, "txtSum"},
      {Button, "", 1, ""},
      {Button, "", 2, ""}}},
    {"res/GUIDialog.csb",
     {{Image, "imgBG", -1, ""},
      {Text, "txtMsg", -1, ""},
      {Text, "txtTitle", -1, ""},
      {Button, "", 1, "imgBG"},
      {Button, "", 2, "imgBG"},
      {Button, "", 3, "imgBG"}}},
};

// For each screen: read, parse, flatten the tree into a list while checking pictures and fonts,
// then look up each expected control in that list. A file that cannot be read or parsed is skipped
// after its problem is noted.
TEST_F(AssetsLoadTest, EveryScreenFileParsesWithItsControlsAndItsPictures) {
    for (const auto& [file, controls] : kScreens) {
        auto text = read(file);
        if (!text) continue;
        std::vector<std::string> warnings;
        const engine::Result<engine::ScreenFileDescription> parsed =
            engine::ScreenFileParser::parse(file, *text, &warnings);
        if (!parsed) {
            problems.push_back(parsed.error());
            continue;
        }
        const engine::ScreenFileDescription& spec = parsed.value();
        // Warnings count as problems even though the parse succeeded.
        problems.insert(problems.end(), warnings.begin(), warnings.end());
        // The pointers lead into the parsed description, so they hold only until the end of this
        // pass of the loop.
        std::vector<std::pair<const engine::ScreenNodeDescription*, std::string>> nodes;
        // The file name comes from a structured binding, which lambdas cannot capture by default
        // before C++20; the init capture gives it a real reference.
        const auto visit = [&, &file = file](const engine::ScreenNodeDescription& node, const std::string& above) {
            nodes.emplace_back(&node, above);
            for (const std::string& picture : {node.image, node.normal, node.pressed, node.disabled})
                if (!picture.empty() && !FileUtils::getInstance()->isFileExist(picture))
                    problems.push_back(file + ": " + node.name + " shows missing " + picture);
            // A text node has its font checked even while its text is empty, since the game may
            // fill it later; other nodes only when they carry text.
            if (node.type == Type::Text || !node.text.empty())
                expectFontDraws(node.font, file + ": " + node.name + ": ");
        };
        walk(spec.root, "/", visit);
        for (const Control& control : controls) {
            bool found = false;
            for (const auto& [node, above] : nodes) {
                const bool named = control.name.empty() ? node->tag == control.tag : node->name == control.name;
                const bool typed = !control.type || node->type == *control.type;
                // The chain is searched for the name between slashes, so "imgBG" matches
                // "/root/imgBG/" but not "/root/imgBGWin/".
                const bool placed = control.under.empty() || above.find("/" + control.under + "/") != std::string::npos;
                // All three must hold for the same node; a right name on one node and a right type
                // on another do not add up.
                found = found || (named && typed && placed);
            }
            if (!found)
                problems.push_back(file + ": no control " +
                                   (control.name.empty() ? "tagged " + std::to_string(control.tag) : control.name) +
                                   (control.type ? " of its type" : "") +
                                   (control.under.empty() ? "" : " under " + control.under));
        }
    }
    expectNoProblems();
}

// Goes from the atlas to its page pictures, then to the skeleton JSON, which needs the atlas, and
// last to the animations and attachments. A failed load moves on to the next skeleton.
TEST_F(AssetsLoadTest, EverySkeletonBuildsWithItsAnimations) {
    for (const SkeletonFiles& files : kSkeletons) {
        engine::Result<std::unique_ptr<engine::SkeletonAtlas>> loaded =
            engine::SkeletonAtlas::load(files.base + ".atlas");
        if (!loaded) {
            problems.push_back(loaded.error());
            continue;
        }
        // Ownership leaves the result here and becomes shared, so the atlas can be passed to
        // loadJson and still be used by this test.
        std::shared_ptr<const engine::SkeletonAtlas> atlas = std::move(loaded).value();
        for (const auto& page : atlas->pages()) pictureSize(page.file);
        auto parsed = engine::SkeletonData::loadJson(files.base + ".json", atlas, 1.0f);
        if (!parsed) {
            problems.push_back(parsed.error());
            continue;
        }
        const std::unique_ptr<engine::SkeletonData>& data = parsed.value();
        for (const std::string& name : files.animations) {
            const engine::SkeletonAnimationData* animation = data->findAnimation(name);
            if (!animation)
                problems.push_back(files.base + ".json: no animation \"" + name + "\"");
            else if (animation->duration <= 0)
                problems.push_back(files.base + ".json: \"" + name + "\" is empty");
        }
        // Looks for attachments in the default skin, slot by slot, that were not tied to a region
        // of the atlas.
        for (size_t slot = 0; slot < data->defaultSkin.size(); ++slot)
            for (const auto& [name, attachment] : data->defaultSkin[slot])
                if (!attachment.atlasRegion) problems.push_back(files.base + ": " + name + " has no atlas region");
    }
    expectNoProblems();
}

// Loads the logo's skeleton and atlas, builds its first armature and steps animation "1" by hand,
// without a running game loop, to measure how long it takes.
TEST_F(AssetsLoadTest, TheLogoArmatureBuildsAndPlaysAnimationOneOnceInTwoToThreeSeconds) {
    const std::string ske = "armature/LogoStudio/Logo33_ske.json";
    const std::string tex = "armature/LogoStudio/Logo33_tex.json";
    engine::ArmatureFactory* factory = engine::ArmatureFactory::getInstance();
    const engine::ArmatureDataSet* data = factory->loadSkeletonData(ske);
    const engine::ArmatureTextureAtlas* atlas = factory->loadTextureAtlasData(tex);
    if (!data) problems.push_back(ske + ": does not load");
    if (!atlas) problems.push_back(tex + ": does not load");
    if (data && atlas) {
        pictureSize(atlas->imageFile);
        const std::vector<std::string> names = factory->getArmatureNames(data->name);
        std::unique_ptr<engine::Armature> armature = names.empty() ? nullptr : factory->buildArmature(names.front());
        if (!armature) {
            problems.push_back(ske + ": builds no armature");
        } else if (!armature->getAnimation().hasAnimation("1")) {
            problems.push_back(ske + ": no animation \"1\"");
        } else {
            // Slots that show nothing at the start are passed over; the others must name a region
            // the atlas has.
            for (const engine::Armature::Slot& slot : armature->slots())
                if (slot.display && !atlas->findRegion(slot.display->region))
                    problems.push_back(ske + ": display " + slot.display->region + " not in " + tex);
            armature->getAnimation().play("1", 1);
            float seconds = 0;
            // Steps at 60 frames a second, so 2.5 seconds take about 150 steps. The limit of 10
            // seconds ends the loop for an animation that does not complete, and the range check
            // below then reports it.
            while (!armature->getAnimation().isCompleted() && seconds < 10) {
                armature->advanceTime(1.0f / 60);
                seconds += 1.0f / 60;
            }
            // The sum can pass the true end by up to one step, about 0.017 s, plus float rounding;
            // the extra 0.05 lets an animation of exactly 3 seconds through.
            if (seconds < 2 || seconds > 3.05f)
                problems.push_back(ske + ": animation \"1\" completes after " + std::to_string(seconds) + " s");
        }
    }
    // The armature went out of scope with the block above, so it is gone before the factory is
    // destroyed.
    engine::ArmatureFactory::destroyInstance();
    expectNoProblems();
}

// The first three fonts are given as files, "Arial" as a family name. Drawing alone would not show
// which file stands behind the name, so the resolved path is compared too.
TEST_F(AssetsLoadTest, FontsOpenInTheLabelAndArialIsTheShippedStandIn) {
    for (const char* font :
         {"res/Font/Roboto-Regular.ttf", "res/Font/Roboto-Bold.ttf", "res/Font/LiberationSans-Regular.ttf", "Arial"})
        expectFontDraws(font);
    if (engine::FontCache::resolveFontFile("Arial") != "res/Font/LiberationSans-Regular.ttf")
        problems.push_back("Arial: not drawn with res/Font/LiberationSans-Regular.ttf");
    expectNoProblems();
}

TEST_F(AssetsLoadTest, ShadersAndTextsAreThere) {
    for (const char* shader : {"shaders/shaderGray.vsh", "shaders/shaderGray.fsh"}) {
        auto text = read(shader);
        if (text && text->find("void main") == std::string::npos) problems.push_back(std::string(shader) + ": no main");
    }
    // Keys are stored per file without their VI_ or EN_ prefix, which makes the two sets
    // comparable.
    std::map<std::string, std::set<std::string>> keys;
    for (const auto& [file, prefix] : {std::pair{"res/Localized_vi", "VI_"}, std::pair{"res/Localized_en", "EN_"}}) {
        auto text = read(file);
        if (!text) continue;
        size_t start = 0;
        while (start < text->size()) {
            size_t end = text->find('\n', start);
            // A last line without a line break runs to the end of the text; start then lies past
            // the size and the loop ends.
            if (end == std::string::npos) end = text->size();
            const std::string line = text->substr(start, end - start);
            start = end + 1;
            if (line.empty() || line.find("/*") != std::string::npos) continue;
            const std::string head = std::string("\"") + prefix;
            const size_t eq = line.find("\" = \"");
            // A good line looks like "VI_OK" = "Yes"; with its quotes: the head takes 4
            // characters, the closing quote of the key is at 6, and the 2 characters between give
            // the key OK. The head is tested first, so line.size() - 2 cannot wrap around on a
            // line of one character.
            if (line.compare(0, head.size(), head) != 0 || eq == std::string::npos ||
                line.substr(line.size() - 2) != "\";")
                problems.push_back(std::string(file) + ": bad line " + line);
            else
                keys[file].insert(line.substr(head.size(), eq - head.size()));
        }
    }
    // A file that could not be read has an empty set here, so it is reported as missing and also
    // as differing from the other one.
    if (keys["res/Localized_vi"] != keys["res/Localized_en"])
        problems.push_back("the two localisation files differ in their keys");
    expectNoProblems();
}

}  // namespace
