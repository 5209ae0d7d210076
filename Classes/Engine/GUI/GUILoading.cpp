/*
 * Loads the pictures named in `res` while a bar and a spark show progress, then moves on to the
 * game screen. Entering the screen starts a delay, after which the list is copied into a new
 * AsyncImageLoader and the load begins. The loader reports back through two callbacks that capture
 * this screen, one moving the bar and the other ending the load. A successful end posts
 * GUI_LOADING_DONE, which comes back through LayerMgr to updateByAction, and that switches the
 * scene.
 */
#include "Engine/GUI/GUILoading.h"

#include "Engine/GUI/AsyncImageLoader.h"
#include "Engine/GUI/LayerMgr.h"
#include "Engine/GUI/ScreenText.h"
#include "Engine/GameClient.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageIds.h"
#include "Engine/MessagePost.h"
#include "Resources/GameSound.h"
#include "Utils/Log.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

const std::vector<std::string> res = {
    "res/GUILoading/bgBar.png",
    "res/GUILoading/loading.jpg",
    "res/GUILoading/progressBar.png",
    "res/Game/2_0000_Rounded-Rectangle-2.png",
    "res/Game/2_0001_Layer-2.png",
    "res/Game/2_0002_Layer-21-copy-2.png",
    "res/Game/2_0003_Layer-6-copy-8.png",
    "res/Game/4_0000_Group-5.png",
    "res/Game/4_0001_Hue_Saturation-1.png",
    "res/Game/4_0002_Group-4.png",
    "res/Game/4_0003_THANG.png",
    "res/Game/4_0004_Layer-8-copy.png",
    "res/Game/4_0005_Layer-7.png",
    "res/Game/4_0007_Group-4-copy-2.png",
    "res/Game/4_0008_Group-4-copy.png",
    "res/Game/4_0009_Group-4.png",
    "res/Game/4_0010_Group-4.png",
    "res/Game/4_0011_Group-1-copy.png",
    "res/Game/4_0012_CHOI-TIEP.png",
    "res/Game/BG.png",
    "res/Game/Gear.png",
    "res/Game/bgSetting.png",
    "res/Game/btnClassic.png",
    "res/Game/btnHint.png",
    "res/Game/btnLevel.png",
    "res/Game/btnPause.png",
    "res/Game/btnSetting.png",
    "res/Game/btnTop.png",
    "res/Game/offMusic.png",
    "res/Game/offSound.png",
    "res/Game/onMusic.png",
    "res/Game/onSound.png",
    "res/Game/Piece/BG0.png",
    "res/Game/Piece/BG1.png",
    "res/Game/Piece/BG2.png",
    "res/Game/Piece/piece1.png",
    "res/Game/Piece/piece2.png",
    "res/Game/Piece/piece3.png",
    "res/Game/Piece/piece4.png",
    "res/Game/Piece/piece5.png",
    "res/Game/Piece/piece6.png",
    "res/Game/Piece/piece7.png",
    "res/Game/Piece/piece8.png",
    "res/Game/Piece/piece9.png",
    "res/Game/Piece/piece10.png",
    "res/Game/Piece/piece11.png",
    "res/Game/Piece/piece12.png",
    "res/Game/Piece/piece13.png",
    "res/Game/Piece/piece14.png",
    "res/Game/Piece/piece15.png",
    "res/Game/Piece/piece16.png",
    "res/Game/Piece/piece17.png",
    "res/Game/Piece/piece18.png",
    "res/Game/Piece/piece19.png",
    "res/Game/Piece/piece20.png",
    "res/Game/Piece/piece21.png",
    "res/Game/Piece/piece22.png",
    "res/Game/Piece/piece23.png",
    "res/Game/Piece/piece24.png",
    "res/Game/Piece/piece25.png",
    "res/Game/Piece/piece26.png",
    "res/Game/Piece/piece27.png",
    "res/Game/Piece/piece28.png",
    "res/Game/Piece/piece29.png",
    "res/Game/Piece/piece30.png",
    "res/Game/Piece/piece31.png",
    "res/Game/Piece/piece32.png",
    "res/Game/Piece/piece33.png",
    "res/Game/Piece/piece34.png",
    "res/Game/Piece/piece35.png",
    "res/Game/Piece/piece36.png",
    "res/GUIDialog/bgText.png",
    "res/GUIDialog/btnCancel.png",
    "res/GUIDialog/btnClose.png",
    "res/GUIDialog/btnOK.png",
    "res/GUIDialog/imgBG.png",
};

GUILoading* GUILoading::create(int layerId, std::string screenFile) {
    auto* loading = new GUILoading();
    return engine::autoreleaseIfInitialised(loading, loading->init(layerId, screenFile));
}

GUILoading::~GUILoading() { dropLoader(); }

// Used by the destructor and before a new loader is made. The pointer is cleared at the end, so a
// repeated call returns at once.
void GUILoading::dropLoader() {
    if (!m_loader) return;
    // A load still under way keeps the loader, which must no longer call into this screen.
    m_loader->cancel();
    m_loader->release();
    m_loader = nullptr;
}

void GUILoading::localization() {
    if (engine::Text* label = getLabel("txtLoading")) label->setString(ScreenText::get("LOADING", "Loading..."));
}

void GUILoading::initGUI() {
    QLOG("initGUI Loading");
    m_background = getImage("imgBG");
    // The cast gives null when the control is absent or of another type, so the bar is checked for
    // null wherever it is used.
    m_loadingBar = dynamic_cast<engine::LoadingBar*>(getControl("loadingBar"));
    m_spark = getParticle("particle");
    // Arms updateProgress: the field starts at -1, and with that value a progress call does
    // nothing.
    m_stepsLeft = kProgressSteps;
    if (m_loadingBar) m_loadingBar->setPercent(0);
    if (g_gameSound) g_gameSound->loadGameSound();
}

void GUILoading::onEnter() {
    QLOG("onEnter loading");
    BaseLayer::onEnter();
    runAction(engine::Sequence::create(engine::DelayTime::create(kStartDelay),
                                       engine::CallFunc::create([this] { startLoading(); })));
}

void GUILoading::startLoading() {
    QLOG("start loading");
    prepareImageList();
    startImageLoading();
}

void GUILoading::prepareImageList() {
    QLOG("prepare image list");
    std::vector<std::string> files;
    files.reserve(res.size());
    for (const std::string& file : res) {
        QLOG("file name %s", file.c_str());
        files.push_back(file);
    }
    // The old loader has to go first: overwriting the pointer would lose the reference, and its
    // callbacks would still point at this screen.
    dropLoader();
    m_loader = new AsyncImageLoader(
        std::move(files), [this](int index) { onImageLoaded(index); }, [this](bool ok) { onImageLoadingFinished(ok); });
}

void GUILoading::startImageLoading() {
    if (!m_loader || m_loader->isStarted()) return;
    // Set before the load begins, so that a further call, even one made while
    // addImageAsyncCallback is running, stops at the check above.
    m_loader->setStarted(true);
    m_loader->addImageAsyncCallback(m_loader);
}

void GUILoading::onImageLoaded(int /*index*/) { updateProgress(); }

// A picture that failed ends the loading without the hand-over; the screen stays as it is.
void GUILoading::onImageLoadingFinished(bool ok) {
    if (ok) endLoading();
}

// Each call uses up one step, whichever picture it was for. The first leaves 3 of 4, so the
// fraction is (4 - 3) * 0.25 = 0.25: the bar shows 25 percent, and on a bar 400 wide the spark
// stands at x = 100. The fourth call gives 100 percent, and later ones return at once, leaving the
// bar full.
void GUILoading::updateProgress() {
    if (m_stepsLeft < 1) return;
    --m_stepsLeft;
    // 0.25 is one divided by kProgressSteps, so the two have to change together.
    const float fraction = static_cast<float>(kProgressSteps - m_stepsLeft) * 0.25f;
    if (m_loadingBar) m_loadingBar->setPercent(fraction * 100);
    if (m_spark && m_loadingBar) m_spark->setPositionX(fraction * m_loadingBar->getContentSize().width);
}

// Posts the change instead of calling showGame, so the scene is not replaced from within the
// loader's callback. Nothing is posted when the game screen is already the main layer.
void GUILoading::endLoading() {
    if (g_layerMgr && g_layerMgr->getMainLayerId() != LayerMgr::kLayerGame)
        MessagePost::afterSeconds<GUI_LOADING_DONE>(0.0f);
}

void GUILoading::updateByAction(int id, const std::shared_ptr<void>& /*payload*/) {
    QLOG("updateByAction %d", id);
    if (id != GUI_LOADING_DONE) return;
    // The game screen becomes the main layer at once, before the fade is over, so a screen message
    // that falls due some frames later goes to it and not to this screen.
    if (g_layerMgr) g_layerMgr->showGame();
    MessagePost::afterFrames<GUI_GAME_SHOWN>(kGameShownDelayFrames);
}
