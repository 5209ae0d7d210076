#pragma once
#include <memory>
#include <string>
#include <vector>

// The eight sound files preloaded by the loading screen, in load order.
extern const std::vector<std::string> sounds;

// The game's sound front end: knows the game's files and applies the player's switches
// (music only while enableMusic is 1, effects only while enableSound is 1).
class GameSound {
public:
    static constexpr const char* kBackgroundMusic = "sound/background.mp3";
    static constexpr const char* kButtonClick = "sound/ButtonClick.mp3";

    static std::unique_ptr<GameSound> create();
    virtual ~GameSound() = default;

    // Preloads the music and every effect; the music starts by itself once all are loaded.
    void loadGameSound();
    void playMusic();
    void pauseMusic();
    void resumeMusic();
    // Stops the music whatever the switch says.
    void stopMusic();
    void playEffectSound(const std::string& file);

private:
    GameSound() = default;
};
