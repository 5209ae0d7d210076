#pragma once
#include <functional>
#include <string>

#include "BaseGUI/BaseLayer.h"
#include "Engine/GUI/KeyboardMenu.h"

namespace engine {
class Button;
class ImageView;
class Text;
}  // namespace engine

// The game's message box: a title, a message and up to three buttons (close, OK, Cancel) over
// a fog. It pops in when it enters the stage and removes itself when closed; once the pop is
// over, a tap outside the panel acts as OK. The back key closes it as its Cancel button does
// (OK when that is the only answer) and goes no further; once it is closing, back keys pass
// on to the screens behind. The arrow keys move a focus over the shown buttons and Enter
// presses the focused one, OK (or the only button) when none has the focus.
class GUIDialog : public BaseLayer {
public:
    static constexpr int kTagClose = 1;
    static constexpr int kTagOk = 2;
    static constexpr int kTagCancel = 3;
    // Question dialogs show at most this many bytes of their text.
    static constexpr size_t kQuestionLength = 305;

    // Null (after the log line "delete gui dialog") when initialisation fails.
    static GUIDialog* create(int layerId, std::string screenFile);

    // OK centred, Cancel hidden, close as in the screen file; no callbacks.
    void showDialogOK(const std::string& text);
    // OK centred and nothing else; onOk runs when OK is used.
    void showDialogOK(const std::string& text, const std::function<void()>& onOk);
    // OK and Cancel as placed in the screen file, close hidden.
    void showDialog(const std::string& text, const std::function<void()>& onOk);
    void showDialog(const std::string& text, const std::function<void()>& onOk, const std::function<void()>& onCancel);

    void initGUI() override;
    void localization() override;
    void onButtonRelease(engine::Ref* sender, int tag) override;
    void afterShowGUI() override;
    void onBackKeyPress() override;
    void hideGUI() override;
    void customButton(engine::Button* button) override;

    engine::Text* getMessage() const { return m_message; }
    engine::Button* getOkButton() const { return m_ok; }
    engine::Button* getCancelButton() const { return m_cancel; }
    engine::Button* getCloseButton() const { return m_close; }
    // The tag of the button the arrow keys have focused, or -1.
    int focusedTag() const { return m_keys.focusedTag(); }

protected:
    GUIDialog() = default;
    bool keepsBackKey() const override { return !m_closing; }

private:
    void setMessage(const std::string& text);
    void showOkAlone();
    static void setShown(engine::Node* node, bool shown);
    void enableKeys();
    void onKey(engine::EventKeyboard::KeyCode key, engine::Event* event);
    // The shown buttons become the keys' entries, OK first.
    void updateKeys();

    std::function<void()> m_onOk;
    std::function<void()> m_onCancel;
    engine::ImageView* m_background = nullptr;
    engine::Text* m_message = nullptr;
    engine::Text* m_title = nullptr;
    engine::Button* m_ok = nullptr;
    engine::Button* m_cancel = nullptr;
    engine::Button* m_close = nullptr;
    KeyboardMenu m_keys;
    bool m_closing = false;
};
