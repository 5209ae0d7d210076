/*
 * Builds a message box from a screen file and brings taps, keys and the back key together in a few
 * closing paths. initGUI looks up the controls, which may be missing, and a showDialog or
 * showDialogOK call then sets the text, the callbacks and the visible buttons. Whenever that
 * visibility changes, updateKeys has to rebuild the key entries. onButtonRelease marks the box as
 * closing, runs the matching callback and hides it.
 */
#include "Engine/GUI/GUIDialog.h"

#include "BaseGUI/ModalLayer.h"
#include "Engine/GUI/ScreenText.h"
#include "Utils/Log.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kFogOpacity = 150;
constexpr float kTitleLift = 2;
constexpr int kTitleOutline = 2;
}  // namespace

GUIDialog* GUIDialog::create(int layerId, std::string screenFile) {
    auto* dialog = new GUIDialog();
    // The dialog is not in the autorelease pool yet, so a failed init has to delete it here.
    if (!dialog->init(layerId, screenFile)) {
        QLOG("delete gui dialog");
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

void GUIDialog::initGUI() {
    m_background = getImage("imgBG");
    // The panel claims its own touches, so a tap on it never reaches the fog.
    if (m_background) m_background->setTouchEnabled(true);
    m_title = getLabel("txtTitle");
    m_message = getLabel("txtMsg");
    if (m_message) {
        m_message->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
        m_message->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    }
    m_ok = getButton(kTagOk);
    m_cancel = getButton(kTagCancel);
    m_close = getButton(kTagClose);
    // The fog gets no callback at this point; afterShowGUI supplies it.
    enableFog(true, kFogOpacity, nullptr);
    enableKeyBack();
    enableKeys();
    updateKeys();
    showGUI();
}

void GUIDialog::enableKeys() {
    listenToKeys([this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKey(key, event); });
}

void GUIDialog::onKey(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    // A key that arrives during closing is neither handled nor stopped, so it passes on to other
    // listeners.
    if (m_closing) return;
    // The screens behind the dialog must not take the same key.
    if (m_keys.handle(key) && event) event->stopPropagation();
}

void GUIDialog::updateKeys() {
    std::vector<KeyboardMenu::Entry> entries;
    for (engine::Button* button : {m_ok, m_cancel})
        if (button && button->isVisible()) entries.push_back({button->getTag(), button});
    // Close becomes a key entry only when neither OK nor Cancel is shown.
    if (entries.empty() && m_close && m_close->isVisible()) entries.push_back({kTagClose, m_close});
    m_keys.setEntries(entries, [this](int tag) {
        engine::Button* pressed = tag == kTagOk ? m_ok : tag == kTagCancel ? m_cancel : m_close;
        onButtonRelease(pressed, tag);
    });
}

void GUIDialog::localization() {
    if (m_title) m_title->setString(ScreenText::get("NOTICE", "Notice"));
    if (m_ok) m_ok->setTitleText(ScreenText::get("OK", "OK"));
    if (m_cancel) m_cancel->setTitleText(ScreenText::get("CANCEL", "Cancel"));
}

void GUIDialog::customButton(engine::Button* button) {
    engine::Label* title = button->getTitleRenderer();
    if (!title) return;
    // The lift is added to the current position, so a second call for the same button would raise
    // its title by another 2.
    title->setPositionY(title->getPositionY() + kTitleLift);
    title->enableOutline(engine::Color4B::BLACK, kTitleOutline);
}

void GUIDialog::afterShowGUI() {
    if (!getFogLayer()) return;
    getFogLayer()->setCallback([this] {
        if (m_onOk) m_onOk();
        hideGUI();
    });
}

void GUIDialog::onButtonRelease(engine::Ref* /*sender*/, int tag) {
    // Set before any callback runs, so that later keys and back presses cannot answer the dialog a
    // second time.
    m_closing = true;
    if (tag == kTagCancel) {
        if (m_onCancel) m_onCancel();
        hideGUI();
    } else if (tag == kTagOk && m_onOk) {
        // The callback runs as an action of the dialog, and the sequence hides the box only after
        // it. m_onOk is tested again inside because a showDialogOK call may have cleared it before
        // the action runs.
        runAction(engine::Sequence::create(engine::CallFunc::create([this] {
                                               if (m_onOk) m_onOk();
                                           }),
                                           engine::CallFunc::create([this] { hideGUI(); })));
    } else {
        // Reached for the close button, and for OK when it has no callback.
        hideGUI();
    }
}

void GUIDialog::onBackKeyPress() {
    if (m_closing) return;
    // With neither Cancel nor OK shown, the box closes without running a callback.
    if (m_cancel && m_cancel->isVisible())
        onButtonRelease(m_cancel, kTagCancel);
    else if (m_ok && m_ok->isVisible())
        onButtonRelease(m_ok, kTagOk);
    else
        hideGUI();
}

void GUIDialog::hideGUI() {
    m_closing = true;
    BaseLayer::hideGUI();
}

void GUIDialog::setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

void GUIDialog::setMessage(const std::string& text) {
    if (m_message) m_message->setString(text);
}

void GUIDialog::showOkAlone() {
    setShown(m_ok, true);
    // Half the panel's width is the centre: on a panel 600 wide the button goes to x = 300.
    if (m_ok && m_background) m_ok->setPositionX(m_background->getContentSize().width / 2);
    setShown(m_cancel, false);
    updateKeys();
}

void GUIDialog::showDialogOK(const std::string& text) {
    setMessage(text);
    showOkAlone();
    m_onOk = nullptr;
    m_onCancel = nullptr;
}

void GUIDialog::showDialogOK(const std::string& text, const std::function<void()>& onOk) {
    setMessage(text);
    showOkAlone();
    setShown(m_close, false);
    m_onOk = onOk;
    // Matters when the screen file has no OK button: showOkAlone built the entries while close was
    // still visible, and close must not stay among them.
    updateKeys();
}

void GUIDialog::showDialog(const std::string& text, const std::function<void()>& onOk) {
    setMessage(text.substr(0, kQuestionLength));
    m_onOk = onOk;
    m_onCancel = nullptr;
    setShown(m_close, false);
    updateKeys();
}

void GUIDialog::showDialog(const std::string& text, const std::function<void()>& onOk,
                           const std::function<void()>& onCancel) {
    showDialog(text, onOk);
    // The call above clears m_onCancel, so the callback has to be stored after it.
    m_onCancel = onCancel;
}
