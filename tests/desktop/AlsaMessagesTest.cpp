/*
 * Opens a sound device that does not exist through the real sound library, loaded at run time, and
 * checks that the library's complaint reaches the captured log and not file descriptor 2. The
 * order matters: the library is loaded first, then the log capture and AlsaMessages::sendToLog()
 * are put in place, and last the terminal is captured around the failing call.
 */
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "AlsaMessages.h"
#include "LogCapture.h"
#include "TempDir.h"

namespace {

// Whatever is written to file descriptor 2 while it lives.
class StderrCapture {
public:
    StderrCapture() {
        // Flushed first, so that text still in the buffer goes to the old target and not into the
        // file.
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int file = ::open(m_dir.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~StderrCapture() { restore(); }
    std::string text() {
        // The descriptor is put back before the file is read, so the first call ends the capture.
        restore();
        std::string all;
        if (FILE* file = std::fopen(m_dir.file("stderr").c_str(), "r")) {
            for (int c; (c = std::fgetc(file)) != EOF;) all.push_back(static_cast<char>(c));
            std::fclose(file);
        }
        return all;
    }

private:
    void restore() {
        // A negative value means the descriptor is already back, so text() followed by the
        // destructor restores it once.
        if (m_saved < 0) return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    TempDir m_dir;
    int m_saved = -1;
};

TEST(AlsaMessages, TheSoundLibrarysErrorLinesGoToTheLogAndNotToTheTerminal) {
    void* library = ::dlopen("libasound.so.2", RTLD_NOW);
    if (!library) GTEST_SKIP() << "the sound library is not installed";
    using OpenPcm = int (*)(void** pcm, const char* name, int stream, int mode);
    const auto openPcm = reinterpret_cast<OpenPcm>(::dlsym(library, "snd_pcm_open"));
    ASSERT_NE(openPcm, nullptr);

    LogCapture log;
    AlsaMessages::sendToLog();
    StderrCapture terminal;
    void* pcm = nullptr;
    // A device no configuration names fails on every machine, sound card or not.
    EXPECT_LT(openPcm(&pcm, "quorvel_no_such_device", 0, 0), 0);
    EXPECT_EQ(terminal.text(), "");
    bool logged = false;
    for (const std::string& message : log.messages())
        logged =
            logged || (message.rfind("ALSA ", 0) == 0 && message.find("quorvel_no_such_device") != std::string::npos);
    EXPECT_TRUE(logged) << testing::PrintToString(log.messages());
    ::dlclose(library);
}

}  // namespace
