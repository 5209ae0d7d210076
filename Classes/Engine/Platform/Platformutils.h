// Placeholder until the real class lands.
#pragma once

class PlatformUtils {
public:
    // 0 Vietnamese, 1 English; 0 is the answer when the platform cannot be asked.
    static int getSystemLanguage() { return 0; }
};
