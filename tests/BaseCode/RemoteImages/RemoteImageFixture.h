/*
 * Sets up a stage with its own writable folder and an HTTP server for tests that download images.
 * A test starts its work, then draws frames until a condition holds, as results are delivered
 * while frames run. The client is destroyed before the stage, and the server, being a member,
 * outlives both.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "LocalHttpServer.h"
#include "LogCapture.h"
#include "engine/StageFixture.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"

// A private resource root holding the writable folder, a local server, and frames pumped
// until the HTTP client's completions have arrived.
class RemoteImageFixture : public quorvel::test::StageFixture {
protected:
    struct Outcome {
        // Starts at -1, which no HTTP status equals, so a callback that never ran stays
        // recognisable.
        int code = -1;
        std::string text;
    };

    void SetUp() override {
        // Runs first because m_root is copied right after it.
        StageFixture::SetUp();
        engine::Log::setEnabled(true);
        root = m_root;
        writable = root + "/writable/";
        std::filesystem::create_directories(writable);
        engine::FileUtils::getInstance()->setWritablePath(writable);
    }
    void TearDown() override {
        engine::HttpClient::destroyInstance();
        StageFixture::TearDown();
    }

    // The work finishes on the client's thread; the deadline only guards against a hang.
    static bool pumpFramesUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so one that already holds draws nothing.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            engine::Director::getInstance()->drawScene();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static void frame() { engine::Director::getInstance()->drawScene(); }

    // A file that cannot be opened gives the same empty string as an empty file.
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // The order of the names is unspecified, and a folder that does not exist throws.
    std::vector<std::string> filesIn(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    LogCapture log;
    LocalHttpServer server;
    std::string root;
    std::string writable;
};
