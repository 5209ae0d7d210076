/*
 * Drives GUIDialog through LayerMgr and directly, with simulated taps and keys, and checks which
 * callback runs, which message is posted and when the dialog is gone. Timing is central: a dialog
 * first pops in, then takes an answer, then hides for some frames before it leaves the scene. The
 * tests step through these phases frame by frame, and most checks depend on the exact step. The
 * fixture supplies a running scene, whose children are searched for open dialogs, and a handler
 * that records posted message ids.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BaseGUI/ModalLayer.h"
#include "Engine/GUI/GUIDialog.h"
#include "Engine/MessageIds.h"
#include "GuiFixture.h"
#include "LogCapture.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {

class GUIDialogTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        scene = runNewScene();
    }
    // The dialogs in the running scene, in drawing order.
    std::vector<GUIDialog*> dialogs() const {
        std::vector<GUIDialog*> found;
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<GUIDialog*>(child)) found.push_back(dialog);
        return found;
    }
    // For use when exactly one dialog should be open. Another count fails the test but does not
    // stop it, so callers check for null before going on where none might be there.
    GUIDialog* openDialog() {
        auto open = dialogs();
        EXPECT_EQ(open.size(), 1u);
        return open.empty() ? nullptr : open.back();
    }
    // 16 frames are enough for the pop to end; until then a tap outside is ignored.
    void waitForPop() { step(16); }
    // Steps 16 frames, about 0.27 seconds at 60 a second, and then looks for dialogs of every kind
    // in the scene, so a second open dialog makes it false too.
    bool closesWithinAQuarterSecond() {
        step(16);
        return dialogs().empty();
    }

    engine::Scene* scene = nullptr;
};

TEST_F(GUIDialogTest, InformationDialogWithACallbackShowsOnlyOkAndTapOutsideActsAsOkAfterThePop) {
    int calls = 0;
    g_layerMgr->showDialogBoxOK("comming soon", [&] { ++calls; });
    GUIDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), LayerMgr::kDialogZOrder);
    EXPECT_EQ(dialog->getLayerId(), LayerMgr::kLayerDialog);
    EXPECT_EQ(dialog->getMessage()->getString(), "comming soon");
    EXPECT_TRUE(dialog->getOkButton()->isVisible());
    EXPECT_FALSE(dialog->getCancelButton()->isVisible());
    EXPECT_FALSE(dialog->getCloseButton()->isVisible());
    // With Cancel hidden, OK sits in the middle of the panel.
    EXPECT_FLOAT_EQ(dialog->getOkButton()->getPositionX(), dialog->getImage("imgBG")->getContentSize().width / 2);
    EXPECT_EQ(dialog->getFogLayer()->getParent(), dialog);

    // After 5 frames the pop is still running; the 11 frames that follow bring it to the 16 of
    // waitForPop().
    step(5);
    tap(engine::Vec2(20, 20));
    EXPECT_EQ(calls, 0) << "during the pop a tap outside does nothing";
    step(11);
    tap(engine::Vec2(20, 20));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(closesWithinAQuarterSecond());
    // Counted again after the close, since hiding the dialog must not call back a second time.
    EXPECT_EQ(calls, 1);

    g_layerMgr->showDialogBoxOK("comming soon", [&] { ++calls; });
    waitForPop();
    tap(openDialog()->getOkButton());
    // Unlike the tap outside, which called back at once, the button leaves the count at 1 until a
    // frame has been stepped.
    EXPECT_EQ(calls, 1) << "OK calls back in the next action step";
    step(1);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(closesWithinAQuarterSecond());
    EXPECT_EQ(calls, 2);
}

TEST_F(GUIDialogTest, InformationDialogWithoutCallbackKeepsTheCloseButton) {
    // The number of callbacks picks the kind of dialog: with the text alone this is an information
    // dialog, while a callback as second argument makes it a question with a Cancel button.
    g_layerMgr->showDialogBox("hello");
    GUIDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->getOkButton()->isVisible());
    EXPECT_FALSE(dialog->getCancelButton()->isVisible());
    EXPECT_TRUE(dialog->getCloseButton()->isVisible());
    waitForPop();
    tap(dialog->getCloseButton());
    EXPECT_TRUE(closesWithinAQuarterSecond());
}

TEST_F(GUIDialogTest, QuestionDialogCallsCancelOrOkThenCloses) {
    int oks = 0, cancels = 0;
    GUIDialog* dialog = GUIDialog::create(101, "res/GUIDialog.csb");
    ASSERT_NE(dialog, nullptr);
    // The content is set before the dialog joins the scene, so the buttons are already right when
    // it first appears.
    dialog->showDialog(
        "Sure?", [&] { ++oks; }, [&] { ++cancels; });
    scene->addChild(dialog, 201);
    EXPECT_TRUE(dialog->getOkButton()->isVisible());
    EXPECT_TRUE(dialog->getCancelButton()->isVisible());
    EXPECT_FALSE(dialog->getCloseButton()->isVisible());
    waitForPop();
    // This point is off the panel's position but still on the panel. The 20 frames after the tap
    // are longer than a close takes, so a dialog that had begun to hide would be gone.
    tap(dialog->getImage("imgBG")->getPosition() + engine::Vec2(0, 100));
    step(20);
    EXPECT_EQ(dialogs().size(), 1u) << "a tap on the panel never closes it";
    tap(dialog->getCancelButton());
    // Cancel calls back within the tap itself, with no frame stepped, whereas OK further down
    // needs one step.
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(closesWithinAQuarterSecond());
    EXPECT_EQ(oks, 0);

    dialog = GUIDialog::create(101, "res/GUIDialog.csb");
    dialog->showDialog(
        "Sure?", [&] { ++oks; }, [&] { ++cancels; });
    scene->addChild(dialog, 201);
    waitForPop();
    tap(dialog->getOkButton());
    step(1);
    EXPECT_EQ(oks, 1);
    EXPECT_TRUE(closesWithinAQuarterSecond());
    // Still 1 from the first dialog: answering OK must not run the cancel callback as well.
    EXPECT_EQ(cancels, 1);
}

TEST_F(GUIDialogTest, QuestionWithoutCancelCallbackClosesOnCancelAndCutsLongTexts) {
    int oks = 0;
    // Longer than a question may be: of the 400 characters, 305 are kept.
    const std::string longText(400, 'x');
    g_layerMgr->showDialogBox(longText, [&] { ++oks; });
    GUIDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getMessage()->getString(), std::string(305, 'x'));
    waitForPop();
    // Without a cancel callback the button has nothing to call, yet it must still close the dialog
    // and leave OK's callback alone.
    tap(dialog->getCancelButton());
    EXPECT_TRUE(closesWithinAQuarterSecond());
    EXPECT_EQ(oks, 0);

    g_layerMgr->showDialogBoxOK(longText, nullptr);
    EXPECT_EQ(openDialog()->getMessage()->getString(), longText) << "information dialogs are not cut";
}

TEST_F(GUIDialogTest, ButtonTitlesAreLiftedAndOutlined) {
    GUIDialog* dialog = GUIDialog::create(101, "res/GUIDialog.csb");
    // No text has been shown yet, so the title's outline and the message's centring must come from
    // create() alone.
    engine::Label* title = dialog->getOkButton()->getTitleRenderer();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getOutlineSize(), 2);
    EXPECT_EQ(title->getOutlineColor(), engine::Color4B::BLACK);
    EXPECT_EQ(dialog->getMessage()->getTextHorizontalAlignment(), engine::TextHAlignment::CENTER);
}

TEST_F(GUIDialogTest, AScreenFileThatCannotLoadGivesAnEmptyDialogThatStillCloses) {
    // A failed load does not give null here, so callers get a dialog that has none of its widgets.
    GUIDialog* dialog = GUIDialog::create(101, "res/missing.csb");
    ASSERT_NE(dialog, nullptr);
    // Both ways of showing are tried, because each has to cope with the absent texts and buttons.
    dialog->showDialog("question", nullptr, nullptr);
    dialog->showDialogOK("info");
    scene->addChild(dialog, 201);
    waitForPop();
    // With no buttons to press, a tap is the way left to close the dialog.
    tap(engine::Vec2(10, 10));
    EXPECT_TRUE(closesWithinAQuarterSecond());
}

TEST_F(GUIDialogTest, ExitQuestionPostsResumeOrQuitThroughTheMainLane) {
    g_layerMgr->showExitGame();
    GUIDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getMessage()->getString(), "Do you want to quit the game?");
    waitForPop();
    tap(dialog->getCancelButton());
    // Nothing is posted during the tap; the id arrives with the next step, while the dialog is
    // already fading.
    EXPECT_TRUE(handler->ids.empty());
    step(1);
    EXPECT_LT(dialog->getFogLayer()->getOpacity(), 150) << "the dialog has started to hide";
    EXPECT_EQ(handler->ids, (std::vector<int>{ACTION_RESUME}));

    // The first dialog has only begun to hide when this one opens. Taking the last entry of
    // dialogs() picks the newest, where openDialog() would insist on exactly one.
    g_layerMgr->showExitGame();
    waitForPop();
    tap(dialogs().back()->getOkButton());
    step(3);
    // The recorded ids were not cleared in between, so the list holds both answers in order.
    EXPECT_EQ(handler->ids, (std::vector<int>{ACTION_RESUME, ACTION_QUIT_GAME}));
}

TEST_F(GUIDialogTest, QuitQuestionEndsTheRun) {
    g_layerMgr->showQuitGame();
    GUIDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getMessage()->getString(), "Do you want to exit the game?");
    waitForPop();
    // Asking the question must not end the run by itself; only the answer does.
    EXPECT_FALSE(engine::Director::getInstance()->isEndRequested());
    tap(dialog->getOkButton());
    step(1);
    EXPECT_TRUE(engine::Director::getInstance()->isEndRequested());
}

TEST_F(GUIDialogTest, LaterDialogsLieAbove) {
    g_layerMgr->showDialogBox("first");
    g_layerMgr->showDialogBox("second");
    const auto open = dialogs();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->getMessage()->getString(), "first");
    EXPECT_EQ(open[1]->getMessage()->getString(), "second");
    // The z orders are equal, so it is the order of adding that puts the second dialog above the
    // first.
    EXPECT_EQ(open[0]->getLocalZOrder(), open[1]->getLocalZOrder());
}

// A back key goes to the dialog on top alone and answers it as its Cancel button (or its only
// button) would; once the dialog is closing, back keys go on to the screens behind.
TEST_F(GUIDialogTest, BackKeyAnswersTheTopDialogAndNothingBehindIt) {
    int behind = 0;
    engine::Layer* screen = engine::Layer::create();
    // The screen joins the scene before the dialogs and so lies behind them. Its listener is
    // ranked by that place, which makes it the one to receive keys that the dialogs let through.
    scene->addChild(screen);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::EventKeyboard::KeyCode, engine::Event*) { ++behind; };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, screen);
    // Sends a press and a release, as the listener behind counts releases.
    auto backKey = [this] {
        dispatcher()->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
        dispatcher()->dispatchKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    };
    int okCalls = 0;
    const struct {
        const char* dialog;
        std::function<void()> open;
        // The ids the back key should cause; leaving the game posts resume, the same as its Cancel
        // button.
        std::vector<int> posted;
        int okCalls;
        // False in each case: even on the question about leaving the application, the back key
        // means Cancel.
        bool endsRun;
    } cases[] = {
        {"information with a callback",
         [&] { g_layerMgr->showDialogBoxOK("comming soon", [&] { ++okCalls; }); },
         {},
         1,
         false},
        {"information", [&] { g_layerMgr->showDialogBox("Comming soon"); }, {}, 0, false},
        {"question without cancel callback",
         [&] { g_layerMgr->showDialogBox("hint?", [&] { ++okCalls; }); },
         {},
         0,
         false},
        {"leave the game", [&] { g_layerMgr->showExitGame(); }, {ACTION_RESUME}, 0, false},
        {"leave the application", [&] { g_layerMgr->showQuitGame(); }, {}, 0, false},
    };
    for (const auto& c : cases) {
        okCalls = 0;
        behind = 0;
        handler->ids.clear();
        c.open();
        waitForPop();
        backKey();
        EXPECT_EQ(behind, 0) << c.dialog;
        // Two frames let the answer take effect and the hiding begin, but are too few for the
        // dialog to be gone.
        step(2);
        backKey();  // the dialog is closing: this one is for the screen behind
        EXPECT_EQ(behind, 1) << c.dialog;
        EXPECT_TRUE(closesWithinAQuarterSecond()) << c.dialog;
        EXPECT_EQ(handler->ids, c.posted) << c.dialog;
        EXPECT_EQ(okCalls, c.okCalls) << c.dialog;
        EXPECT_EQ(engine::Director::getInstance()->isEndRequested(), c.endsRun) << c.dialog;
    }

    // Stacked dialogs close one back key at a time, the top one first.
    behind = 0;
    g_layerMgr->showDialogBox("first");
    g_layerMgr->showDialogBox("second");
    // One frame is enough here: a back key is accepted during the pop, when a tap outside would be
    // ignored.
    step(1);
    backKey();
    step(20);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs().front()->getMessage()->getString(), "first");
    backKey();
    EXPECT_TRUE(closesWithinAQuarterSecond());
    // Both keys were taken by dialogs, one each, so none went through to the screen.
    EXPECT_EQ(behind, 0);
}

// Enter answers OK (or the only button); the arrows move a visible focus over the shown buttons,
// round at the ends; no key a dialog takes reaches the screen behind it.
TEST_F(GUIDialogTest, EnterAndTheArrowsAnswerTheDialogOnTop) {
    using Key = engine::EventKeyboard::KeyCode;
    int behind = 0;
    engine::Layer* screen = engine::Layer::create();
    scene->addChild(screen);
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [&](Key, engine::Event*) { ++behind; };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
    int oks = 0, cancels = 0;
    const auto question = [&](GUIDialog* d) {
        d->showDialog(
            "Sure?", [&] { ++oks; }, [&] { ++cancels; });
    };
    const auto information = [&](GUIDialog* d) { d->showDialogOK("Done", [&] { ++oks; }); };
    const struct {
        const char* what;
        std::function<void(GUIDialog*)> show;
        // Right and down move forward through OK and Cancel, left moves back. From no focus the
        // first step right lands on OK and the first step left on Cancel. Three downs therefore
        // give OK, Cancel, OK. With a single button shown, the focus stays on OK whichever arrow
        // is pressed.
        std::vector<Key> arrows;
        int focused;  // the tag focused after the arrows, -1 for none
        int oks;
        int cancels;
    } cases[] = {
        {"question, Enter alone", question, {}, -1, 1, 0},
        {"question, right", question, {Key::KEY_RIGHT_ARROW}, GUIDialog::kTagOk, 1, 0},
        {"question, right twice", question, {Key::KEY_RIGHT_ARROW, Key::KEY_RIGHT_ARROW}, GUIDialog::kTagCancel, 0, 1},
        {"question, left from nothing", question, {Key::KEY_LEFT_ARROW}, GUIDialog::kTagCancel, 0, 1},
        {"question, round the end",
         question,
         {Key::KEY_DOWN_ARROW, Key::KEY_DOWN_ARROW, Key::KEY_DOWN_ARROW},
         GUIDialog::kTagOk,
         1,
         0},
        {"information, Enter alone", information, {}, -1, 1, 0},
        {"information, arrows", information, {Key::KEY_RIGHT_ARROW, Key::KEY_UP_ARROW}, GUIDialog::kTagOk, 1, 0},
        {"information without a callback",
         [](GUIDialog* d) { d->showDialogOK("Done"); },
         {Key::KEY_LEFT_ARROW},
         GUIDialog::kTagOk,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        oks = cancels = behind = 0;
        GUIDialog* dialog = GUIDialog::create(101, "res/GUIDialog.csb");
        ASSERT_NE(dialog, nullptr);
        c.show(dialog);
        scene->addChild(dialog, 201);
        waitForPop();
        for (Key arrow : c.arrows) {
            dispatcher()->dispatchKey(arrow, true);
            dispatcher()->dispatchKey(arrow, false);
        }
        EXPECT_EQ(dialog->focusedTag(), c.focused);
        // Compares two conditions, so it fails both when the focused button has not grown and when
        // another one has. With -1 neither button may be enlarged.
        for (engine::Button* button : {dialog->getOkButton(), dialog->getCancelButton()})
            EXPECT_EQ(button->getScale() > 1.0f, button->getTag() == c.focused) << "only the focused button grows";
        dispatcher()->dispatchKey(Key::KEY_ENTER, true);
        dispatcher()->dispatchKey(Key::KEY_ENTER, false);
        // OK calls back one step after the key, so the counts are read after a frame.
        step(1);
        EXPECT_EQ(oks, c.oks);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_TRUE(closesWithinAQuarterSecond());
        // Covers the arrows as well as Enter, since the count was last cleared before the dialog
        // was shown.
        EXPECT_EQ(behind, 0);
    }
}

}  // namespace
