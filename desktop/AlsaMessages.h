#pragma once

// The sound library's own error lines (printed on stderr while the audio devices are probed, even
// when there is no sound card) go to the log instead.
class AlsaMessages {
public:
    // Does nothing where the library is not installed.
    static void sendToLog();
};
