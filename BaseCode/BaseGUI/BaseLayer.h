#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/EventKeyboard.h"
#include "engine/scene/Layer.h"

namespace engine {
class Button;
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class ImageView;
class Text;
class TextField;
class Touch;
class Widget;
}  // namespace engine

class ModalLayer;

// The base of every screen and panel: loads a screen file into one root node, wires its
// buttons and text fields, scales its nodes to the device by their custom property, and turns
// widget touches into the hooks below. Screens find their controls by name or, for buttons,
// by tag. Every click plays the click sound before the screen's release hook runs.
class BaseLayer : public engine::Layer {
public:
    ~BaseLayer() override;
    static constexpr int kTag = 100;
    static constexpr float kDesignWidth = 1280;
    static constexpr float kDesignHeight = 720;
    static constexpr const char* kClickSound = "sound/ButtonClick.mp3";
    static constexpr int kFogZOrder = -1;

    // Loads the screen file, wires and scales its nodes, then runs initGUI and localization.
    virtual bool init(int layerId, const std::string& screenFile);
    void loadGUI(const std::string& screenFile);
    // Wires and scales every node below the screen root (the root itself is left alone).
    void analyzeControl();
    // Wires and scales node and everything below it, parents before children.
    void analyzeControl(engine::Node* node);
    void detechControl(engine::Node* node);
    void analyzeScale(engine::Node* node);

    int getLayerId() const { return m_layerId; }
    void setLayerId(int layerId) { m_layerId = layerId; }

    virtual void updateByTime(float dt);
    virtual void updateByAction(int id, const std::shared_ptr<void>& payload);
    virtual void updateUI();
    // Pop in: the root grows from nothing and its children fade in, 0.25 s.
    virtual void showGUI();
    // Pop out, 0.25 s; at the end the layer removes itself from its parent.
    virtual void hideGUI();
    virtual void initGUI();
    virtual void localization();
    virtual void onButtonBegan(engine::Ref* sender, int tag);
    virtual void onButtonMoved(engine::Ref* sender, int tag);
    virtual void onButtonRelease(engine::Ref* sender, int tag);
    virtual void afterShowGUI();
    virtual void afterHideGUI();
    virtual void onBackKeyPress();
    virtual void onControlTouchBegan(engine::Ref* sender, int tag);
    virtual void onControlTouchMoved(engine::Ref* sender, int tag);
    virtual void onControlTouchEnded(engine::Ref* sender, int tag);
    virtual void onControlTouchCanceled(engine::Ref* sender, int tag);
    // Called once for every button of the screen file, to restyle it.
    virtual void customButton(engine::Button* button);

    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // Lookups below `from` (the screen root when null); null when nothing matches.
    engine::Node* getControl(const std::string& name, engine::Node* from = nullptr) const;
    engine::Node* getControlByName(const std::string& name, engine::Node* from = nullptr) const;
    engine::Node* getControl(int tag, engine::Node* from = nullptr) const;
    // Buttons inside a button of another tag are not searched.
    engine::Button* getButton(int tag, engine::Node* from = nullptr) const;
    engine::Button* getButton(const std::string& name, engine::Node* from = nullptr) const;
    engine::Text* getLabel(const std::string& name, engine::Node* from = nullptr) const;
    engine::TextField* getTextField(const std::string& name, engine::Node* from = nullptr) const;
    engine::ImageView* getImage(const std::string& name, engine::Node* from = nullptr) const;
    // The platform draws the particle stand-in as a plain node, so this is a node.
    engine::Node* getParticle(const std::string& name, engine::Node* from = nullptr) const;

    // A button of three local pictures, wired to the button hooks and added to this layer.
    engine::Button* addButton(int tag, const std::string& normalImage, const std::string& pressedImage,
                              const std::string& disabledImage);
    void makeButtonFromImage(engine::Widget* widget);
    void enableTouchControl(engine::Widget* widget);
    void setTouchEnable(bool enable);
    void enableKeyBack();
    // Hands onReleased the keys released while this layer is on the stage.
    using KeyHandler = std::function<void(engine::EventKeyboard::KeyCode, engine::Event*)>;
    engine::EventListenerKeyboard* listenToKeys(KeyHandler onReleased);
    // A dimming layer behind the screen root; a second enable keeps the first one.
    void enableFog(bool enable, int opacity, std::function<void()> onTouch);
    void enableFog(bool enable, const engine::Color3B& colour, int opacity, std::function<void()> onTouch);

    void setImageGrayScale(engine::Node* node);
    void showCenter();
    void startEnterTransition();
    void startExitTransition();
    void exitTransition(engine::Node* node);

    engine::Node* getScreenRoot() const { return m_root; }
    ModalLayer* getFogLayer() const { return m_fog; }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return m_touchListener; }
    float getUniformScale() const { return m_scale; }
    float getXRatio() const { return m_ratioX; }
    float getYRatio() const { return m_ratioY; }

protected:
    BaseLayer();
    // A layer that answers the back key for itself keeps it from the layers behind it.
    virtual bool keepsBackKey() const { return false; }

    ModalLayer* m_fog = nullptr;
    int m_layerId = -1;
    float m_scale = 1;
    float m_ratioX = 1;
    float m_ratioY = 1;
    engine::Node* m_root = nullptr;
    engine::EventListenerTouchOneByOne* m_touchListener = nullptr;

private:
    // The engine's own init() stays declared beside this class's, not hidden by it, and private.
    using engine::Layer::init;

    void wireButton(engine::Widget* widget);
    void onButtonTouch(engine::Ref* sender, int phase);
    void onTextFieldEvent(engine::Ref* sender, int event);
    static void playClick();
    engine::Node* searchFrom(engine::Node* from) const { return from ? from : m_root; }

    engine::EventListenerKeyboard* m_keyListener = nullptr;
};
