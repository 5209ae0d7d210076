/*
 * Starts the game engine against a local peer and checks that packets sent by that peer reach the
 * log. The address must be set before the engine starts, because the peer picks the port.
 */
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "Engine/GameEngine.h"
#include "Engine/Network/ServerAddress.h"
#include "Eventually.h"
#include "LaunchFixture.h"
#include "LogCapture.h"
#include "LoopbackPeer.h"
#include "Network/IceNetwork.h"
#include "TestFrames.h"
#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {

class StartUpConnection : public LaunchFixture {
protected:
    // The address is static state, so the build's values are put back for later tests.
    void releaseMore() override { ServerAddress::set(QUORVEL_SERVER_HOST, QUORVEL_SERVER_PORT); }

    LogCapture log;
};

TEST_F(StartUpConnection, ConnectsToTheConfiguredServerAndLogsEveryPacket) {
    LoopbackPeer peer;
    ServerAddress::set("127.0.0.1", peer.port());
    GameEngine::init();
    PeerConnection connection = peer.accept();
    ASSERT_TRUE(connection.valid());
    connection.send(TestFrames::concat({TestFrames::serverFrame(258, 3, 0, {}), TestFrames::serverFrame(9, 1, 0, {})}));
    // Frame 9 was sent last, so once it is logged, frame 258 must be too.
    EXPECT_TRUE(eventually([&] {
        g_network->update(1.0f / 60.0f);
        return log.countMessage("onMsgHandler 1 - 9") == 1;
    }));
    EXPECT_EQ(log.countMessage("onMsgHandler 3 - 258"), 1);
}

}  // namespace
