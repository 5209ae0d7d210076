#include "WebTestHook.h"

#include <GLES2/gl2.h>
#include <emscripten.h>

#include <cmath>
#include <memory>
#include <string>

#include "BaseMessage/HandlerMessage.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/MessageIds.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/User/UserInfo.h"
#include "Game/GUI/GUIGame.h"
#include "Game/GUI/GUIHowToPlay.h"
#include "Game/GUI/GameMenu.h"
#include "Game/GUI/Piece.h"
#include "Game/Logic/GameLogic.h"
#include "Game/Logic/ScoreTable.h"
#include "WebWindow.h"
#include "engine/base/Director.h"
#include "engine/base/JsonText.h"
#include "engine/base/FrameClock.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"

namespace {
const WebWindow* g_window = nullptr;
std::string g_state;

// A point of the game's world (design units, y up) on the page.
engine::Vec2 worldToPage(const engine::Vec2& world) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = director->getFrameSize();
    const engine::Size visible = director->getVisibleSize();
    const float sx = visible.width > 0 ? frame.width / visible.width : 1.0f;
    const float sy = visible.height > 0 ? frame.height / visible.height : 1.0f;
    const engine::Vec2 framePixel(world.x * sx, frame.height - world.y * sy);
    // The frame is the picture: a frame pixel is a picture pixel.
    return g_window->pictureToPage(framePixel);
}

// Nothing is reported as a place to tap while it, or what holds it, still moves.
bool settled(engine::Node* node) {
    for (engine::Node* at = node; at; at = at->getParent())
        if (at->getNumberOfRunningActions() > 0) return false;
    return true;
}

std::string pointJson(const engine::Vec2& page) {
    return "[" + std::to_string(page.x) + "," + std::to_string(page.y) + "]";
}

// The close button of the how-to-play page, when the page shows and has settled.
engine::Widget* howToPlayClose(GUIGame* game) {
    const auto& children = game->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* page = dynamic_cast<GUIHowToPlay*>(*it);
        if (!page) continue;
        if (page->isClosing() || !settled(page->getScreenRoot())) return nullptr;
        return page->getButton(GUIHowToPlay::kCloseTag);
    }
    return nullptr;
}

std::string piecesJson(GUIGame* game) {
    std::string json;
    const auto& pieces = game->getPieces();
    for (size_t cell = 0; cell < pieces.size(); ++cell) {
        Piece* piece = pieces[cell];
        if (!piece || piece->getPieceId() < 1 || !piece->isVisible()) continue;
        if (!json.empty()) json += ",";
        const engine::Vec2 page = worldToPage(game->convertToWorldSpace(piece->getPosition()));
        json += "{\"cell\":" + std::to_string(cell) + ",\"id\":" + std::to_string(piece->getPieceId()) +
                ",\"selected\":" + (piece->isSelected() ? "true" : "false") +
                ",\"settled\":" + (settled(piece) ? "true" : "false") + ",\"at\":" + pointJson(page) + "}";
    }
    return "[" + json + "]";
}

std::string stateJson() {
    GUIGame* game = g_layerMgr ? dynamic_cast<GUIGame*>(g_layerMgr->getMainLayer()) : nullptr;
    if (!game || !g_logic || !g_userInfo) return "{\"screen\":\"loading\"}";
    std::string json = "{\"screen\":\"game\"";
    if (engine::Button* classic = game->getClassicButton(); classic && classic->getParent() && classic->isVisible() && settled(classic))
        json += ",\"classic\":" +
                pointJson(worldToPage(classic->getParent()->convertToWorldSpace(classic->getPosition())));
    if (engine::Button* statistics = game->getMenu() ? game->getMenu()->getStatisticsButton() : nullptr;
        statistics && statistics->getParent() && statistics->isVisible() && settled(statistics))
        json += ",\"statistics\":" +
                pointJson(worldToPage(statistics->getParent()->convertToWorldSpace(statistics->getPosition())));
    if (engine::Widget* close = howToPlayClose(game); close && close->getParent())
        json += ",\"howToPlayClose\":" +
                pointJson(worldToPage(close->getParent()->convertToWorldSpace(close->getPosition())));
    json += ",\"pieces\":" + piecesJson(game);
    const bool busy = g_handlerMsg && g_handlerMsg->getCurMsgId() != -1;
    json += std::string(",\"busy\":") + (busy ? "true" : "false");
    json += std::string(",\"fullBoard\":") + (g_logic->isFullBoard() ? "true" : "false");
    if (const std::vector<int> path = g_logic->hint(); path.size() >= 2)
        json += ",\"pair\":[" + std::to_string(path.front()) + "," + std::to_string(path.back()) + "]";
    // What is stored of each mode (0 classic, 1 levels).
    json += ",\"mode\":" + std::to_string(g_logic->getGameMode()) + ",\"stored\":[";
    for (int mode : {0, 1})
        json += std::string(mode ? "," : "") + "{\"level\":" + std::to_string(g_userInfo->getLevel(mode)) +
                ",\"score\":" + std::to_string(g_userInfo->getScore(mode)) + "}";
    json += "],\"language\":" + std::to_string(g_userInfo->languageGame);
    // The name the score table's question offers the player.
    json += ",\"suggestedName\":\"" + engine::jsonEscaped(ScoreTable::accountName()) + "\"}";
    return json;
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvel_test_state() {
    g_state = g_window ? stateJson() : "{}";
    return g_state.c_str();
}

// Deals the largest board, 13 x 20, as the game deals it at level 13 of the levels mode (the
// stored progress of that mode becomes level 13). For the benchmarks.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvel_test_full_board() {
    if (!g_window || !g_userInfo || !g_handlerMsg || !g_layerMgr) return;
    g_userInfo->saveData(1, 13, 4, 2, 0);
    g_handlerMsg->addMessageByFrame(ACTION_INIT_LOGIC, 0, std::make_shared<int>(1));
}

// Every frame the benchmarks draw in a row lasts what a frame of the page does (unless the time
// is held): drawn back to back on the real clock, animations would hardly move between them.
namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
bool g_timeHeld = false;

void useClock(double frameSeconds) {
    engine::Director* director = engine::Director::getInstance();
    if (frameSeconds > 0 || g_timeHeld)
        director->setFrameClock(std::make_unique<engine::FixedStepFrameClock>(g_timeHeld ? 0.0 : frameSeconds));
    else
        director->setFrameClock(std::make_unique<engine::RealFrameClock>());
}
}  // namespace

// Draws `frames` whole frames at once, each drawn in full and finished by WebGL, and gives the
// milliseconds they took together. For the benchmarks.
extern "C" EMSCRIPTEN_KEEPALIVE double quorvel_test_frame_cost(int frames) {
    if (!g_window) return -1;
    engine::Director* director = engine::Director::getInstance();
    useClock(kFrameSeconds);
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        g_window->getRenderer()->invalidate();
        director->drawScene();
        g_window->getRenderer()->present();
        glFinish();
    }
    const double spent = emscripten_get_now() - start;
    useClock(0);
    return spent;
}

// Where each picture of the frame drawn last lies on the canvas, as [x, y, width, height] in
// canvas pixels, in drawing order: what the benchmarks' plain page draws as many of.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quorvel_test_frame_pictures() {
    g_state = "[";
    if (g_window) {
        const engine::SdlRenderer& renderer = *g_window->getRenderer();
        const engine::FrameRecording& frame = renderer.lastFrameDrawn();
        const engine::Letterbox box = renderer.currentLetterbox();
        for (const engine::FrameRecording::Command& command : frame.commands()) {
            using Kind = engine::FrameRecording::Kind;
            if (command.kind != Kind::Quad && command.kind != Kind::Triangles) continue;
            const engine::PixelRect at = engine::FrameDamage::boundsOf(frame, command);
            if (at.isEmpty()) continue;
            const auto place = [](int origin, int value, float scale) {
                return std::to_string(std::lround(static_cast<float>(origin) + static_cast<float>(value) * scale));
            };
            if (g_state.size() > 1) g_state += ",";
            g_state += "[" + place(box.x(), at.x, box.scaleX()) + "," + place(box.y(), at.y, box.scaleY()) + "," +
                       place(0, at.w, box.scaleX()) + "," + place(0, at.h, box.scaleY()) + "]";
        }
    }
    g_state += "]";
    return g_state.c_str();
}

// Runs `frames` frames of the scene as it stands, not drawn again where they equal the last,
// and gives the milliseconds they took together: with the time held, what a still screen's frame
// costs (the scene's update and walk, its recording and the comparison). For the benchmarks.
extern "C" EMSCRIPTEN_KEEPALIVE double quorvel_test_kept_frame_cost(int frames) {
    if (!g_window) return -1;
    engine::Director* director = engine::Director::getInstance();
    const double start = emscripten_get_now();
    for (int i = 0; i < frames; ++i) {
        director->drawScene();
        if (g_window->getRenderer()->frameDrawn()) g_window->getRenderer()->present();
    }
    return emscripten_get_now() - start;
}

// Holds the game's time (every frame then lasts nothing, so nothing on screen changes) or lets
// it run again. For the benchmarks: what a screen that stands still costs the page.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvel_test_hold_time(int hold) {
    g_timeHeld = hold != 0;
    useClock(0);
}

void WebTestHook::install(const WebWindow* window) {
    const bool asked = EM_ASM_INT({ return new URLSearchParams(location.search).has("test") ? 1 : 0; });
    if (!asked) return;
    g_window = window;
    EM_ASM({
        window.quorvelTest = ({
            state : function() { return JSON.parse(UTF8ToString(_quorvel_test_state())); },
            fullBoard : function() { _quorvel_test_full_board(); },
            frameCost : function(frames) { return _quorvel_test_frame_cost(frames); },
            keptFrameCost : function(frames) { return _quorvel_test_kept_frame_cost(frames); },
            holdTime : function(hold) { _quorvel_test_hold_time(hold ? 1 : 0); },
            framePictures : function() { return JSON.parse(UTF8ToString(_quorvel_test_frame_pictures())); }
        });
    });
}
