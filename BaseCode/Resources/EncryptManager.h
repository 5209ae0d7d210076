// Placeholder until the real class lands.
#pragma once

class EncryptManager {
public:
    static EncryptManager* getInstance() {
        static EncryptManager instance;
        return &instance;
    }
    void setEnabledEncrypto(bool enable) { m_enabled = enable; }
    bool isEnabledEncrypto() const { return m_enabled; }

private:
    bool m_enabled = false;
};
