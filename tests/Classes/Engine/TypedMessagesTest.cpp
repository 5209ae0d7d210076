#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BaseMessage/HandlerMessage.h"
#include "BaseMessage/IHandlerMessage.h"
#include "BaseMessage/Message.h"
#include "Engine/GameEngine.h"
#include "Engine/MessageHandlers.h"
#include "Engine/MessagePost.h"
#include "Engine/MessageTable.h"
#include "Game/Logic/Move.h"
#include "LogCapture.h"

namespace {

// What compiles: each post and each handler must agree with the table, after seconds and after
// frames alike.
template <int Id, typename T>
concept PostableWith = requires(T value) {
    MessagePost::afterSeconds<Id>(0.0f, value);
    MessagePost::afterFrames<Id>(0, value);
};
template <int Id, typename T>
concept PostableEitherWith = requires(T value) {
    MessagePost::afterSeconds<Id>(0.0f, value);
} || requires(T value) {
    MessagePost::afterFrames<Id>(0, value);
};
template <int Id>
concept PostableEmpty = requires {
    MessagePost::afterSeconds<Id>(0.0f);
    MessagePost::afterFrames<Id>(0);
};
template <int Id>
concept PostableEitherEmpty = requires { MessagePost::afterSeconds<Id>(0.0f); } ||
                              requires { MessagePost::afterFrames<Id>(0); };
template <int Id, typename T>
concept ForwardableAs = requires(MessagePayload<T> received, const MessagePayload<T> kept) {
    MessagePost::afterSeconds<Id>(0.0f, received);
    MessagePost::afterFrames<Id>(0, kept);
};
template <int Id, typename T>
concept ForwardableEitherAs = requires(MessagePayload<T> received) {
    MessagePost::afterSeconds<Id>(0.0f, received);
} || requires(MessagePayload<T> received) {
    MessagePost::afterFrames<Id>(0, received);
};

static_assert(PostableWith<ACTION_CHOOSE_PIECE, int>);
static_assert(PostableWith<ACTION_CHOOSE_PIECE, const int&>);
static_assert(!PostableEitherWith<ACTION_CHOOSE_PIECE, Move>);
static_assert(!PostableEitherWith<ACTION_CHOOSE_PIECE, long>);
static_assert(!PostableEitherWith<ACTION_CHOOSE_PIECE, bool>);
static_assert(PostableWith<ACTION_MOVE, Move>);
static_assert(!PostableEitherWith<ACTION_MOVE, int>);
static_assert(!PostableEitherWith<GUI_NEW_GAME, int>);
static_assert(PostableEmpty<GUI_NEW_GAME>);
static_assert(!PostableEitherEmpty<ACTION_INIT_LOGIC>);
static_assert(ForwardableAs<GUI_PIECE_CHOSEN, int>);
static_assert(!ForwardableEitherAs<GUI_PAIR_MATCHED, int>);
static_assert(!ForwardableEitherAs<GUI_NEW_GAME, int>);

struct Receiver {
    void onNothing() { ++nothing; }
    void onCell(const MessagePayload<int>& cell) { cells.push_back(cell ? *cell : -1); }
    void onPath(const MessagePayload<Move>& path) { seen = path.shared(); }
    int nothing = 0;
    std::vector<int> cells;
    std::shared_ptr<void> seen;
};

template <int Id, auto Handler>
concept HandledBy = requires(MessageHandlers<Receiver> table) {
    table.template on<Id>(Handler);
};

static_assert(HandledBy<GUI_PIECE_CHOSEN, &Receiver::onCell>);
static_assert(!HandledBy<GUI_PIECE_CHOSEN, &Receiver::onPath>);
static_assert(!HandledBy<GUI_PIECE_CHOSEN, &Receiver::onNothing>);
static_assert(!HandledBy<GUI_NEW_GAME, &Receiver::onCell>);

MessageHandlers<Receiver> receiverTable() {
    return MessageHandlers<Receiver>()
        .on<GUI_NEW_GAME>(&Receiver::onNothing)
        .on<GUI_PIECE_CHOSEN>(&Receiver::onCell)
        .on<GUI_PAIR_MATCHED>(&Receiver::onPath);
}

// Every identifier the game declares is in the table, once.
TEST(TypedMessages, TheTableHoldsEveryIdentifierOnce) {
    std::ifstream file(std::string(QUORVEL_SOURCE_DIR) + "/Classes/Engine/MessageIds.h");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    const std::regex declaration(R"(constexpr int (?:ACTION|GUI)_\w+ = (\d+);)");
    std::set<int> declared;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), declaration); it != std::sregex_iterator(); ++it)
        declared.insert(std::stoi((*it)[1]));
    std::multiset<int> tabled;
    for (const MessageEntry& entry : kMessageTable) tabled.insert(entry.id);
    EXPECT_EQ(std::set<int>(tabled.begin(), tabled.end()), declared);
    EXPECT_EQ(tabled.size(), declared.size());
}

// Handlers get what was posted, the very object when it is passed on; an empty payload reaches
// the handler empty, and an identifier the table does not know reaches no handler.
TEST(TypedMessages, HandlersReceiveTheTablesTypeAndUnknownIdentifiersAreLoggedAndIgnored) {
    const MessageHandlers<Receiver> table = receiverTable();
    Receiver receiver;
    const auto path = std::make_shared<Move>(Move{{3, 4}});
    EXPECT_TRUE(table.dispatch(receiver, GUI_PAIR_MATCHED, path));
    EXPECT_EQ(receiver.seen, path);
    EXPECT_TRUE(table.dispatch(receiver, GUI_PIECE_CHOSEN, std::make_shared<int>(7)));
    EXPECT_TRUE(table.dispatch(receiver, GUI_PIECE_CHOSEN, nullptr));
    EXPECT_EQ(receiver.cells, (std::vector<int>{7, -1}));
    // In the table, but this receiver has no handler for it.
    EXPECT_FALSE(table.dispatch(receiver, GUI_TIME_OUT, nullptr));
    LogCapture log;
    EXPECT_FALSE(table.dispatch(receiver, 1999, std::make_shared<int>(1)));
    EXPECT_EQ(log.countMessage("message 1999 is not one of the game's, ignored"), 1);
    EXPECT_EQ(receiver.nothing, 0);
}

// After seconds or after frames, the queue gets what was given: nothing, a value shared anew (the
// sender's own left as it was), or the very payload received; the immediate lane is its own.
TEST(TypedMessages, PostsOfEitherTimingCarryWhatWasGiven) {
    struct Recorder : IHandlerMessage {
        void onNotify(std::shared_ptr<void>) override {}
        void doMessage(std::shared_ptr<Message> message) override {
            ids.push_back(message->getMsgId());
            payloads.push_back(message->getPayload());
        }
        std::vector<int> ids;
        std::vector<std::shared_ptr<void>> payloads;
    };
    const auto recorder = std::make_shared<Recorder>();
    g_handlerMsg = HandlerMessage::create(recorder);
    const auto cell = std::make_shared<int>(9);
    const MessagePayload<int> received = MessagePayload<int>::of<ACTION_CHOOSE_PIECE>(cell);
    const Move path{{1, 2}};
    int value = 4;
    MessagePost::afterSeconds<ACTION_CHOOSE_PIECE>(0.0f, value);
    MessagePost::afterFrames<ACTION_CHOOSE_PIECE>(0, 5);
    MessagePost::afterFrames<GUI_PIECE_CHOSEN>(0, received);
    MessagePost::afterSeconds<GUI_PIECE_CHOSEN>(0.0f, received);
    MessagePost::afterFrames<ACTION_MOVE>(0, path);
    MessagePost::afterSeconds<GUI_NEW_GAME>(0.0f);
    MessagePost::afterFrames<GUI_NEW_GAME>(0);
    EXPECT_EQ(g_handlerMsg->mainLaneSize(), 7u);
    MessagePost::immediately<GUI_TIME_OUT>();
    EXPECT_EQ(g_handlerMsg->immediateLaneSize(), 1u);
    for (int frame = 0; frame < 20 && recorder->ids.size() < 8; ++frame) g_handlerMsg->update(1.0f / 60.0f);
    g_handlerMsg.reset();

    ASSERT_EQ(recorder->ids, (std::vector<int>{GUI_TIME_OUT, ACTION_CHOOSE_PIECE, ACTION_CHOOSE_PIECE, GUI_PIECE_CHOSEN,
                                               GUI_PIECE_CHOSEN, ACTION_MOVE, GUI_NEW_GAME, GUI_NEW_GAME}));
    const auto& payloads = recorder->payloads;
    EXPECT_EQ(payloads[0], nullptr);
    EXPECT_EQ(*std::static_pointer_cast<int>(payloads[1]), 4);
    EXPECT_NE(payloads[1].get(), &value);
    EXPECT_EQ(*std::static_pointer_cast<int>(payloads[2]), 5);
    EXPECT_EQ(payloads[3], cell);
    EXPECT_EQ(payloads[4], cell);
    EXPECT_EQ(std::static_pointer_cast<Move>(payloads[5])->cells, path.cells);
    EXPECT_EQ(path.cells, (std::vector<int>{1, 2}));
    EXPECT_EQ(payloads[6], nullptr);
    EXPECT_EQ(payloads[7], nullptr);
}

// Where the identifier is known only at run time, the table still decides.
TEST(TypedMessages, ReadingOrPostingByARunTimeIdentifierChecksTheTable) {
    LogCapture log;
    const auto cell = std::make_shared<int>(5);
    EXPECT_EQ(*MessagePayload<int>::of(ACTION_CHOOSE_PIECE, cell), 5);
    EXPECT_FALSE(MessagePayload<Move>::of(ACTION_CHOOSE_PIECE, cell));
    EXPECT_FALSE(MessagePayload<int>::of(4242, cell));
    EXPECT_EQ(log.countMessage("message 3 does not carry that payload, ignored"), 1);
    EXPECT_EQ(log.countMessage("message 4242 does not carry that payload, ignored"), 1);

    struct Sink : IHandlerMessage {
        void onNotify(std::shared_ptr<void>) override {}
        void doMessage(std::shared_ptr<Message>) override {}
    };
    g_handlerMsg = HandlerMessage::create(std::make_shared<Sink>());
    MessagePost::afterFramesById(ACTION_MOVE, 0);
    MessagePost::afterFramesById(4242, 0);
    EXPECT_EQ(g_handlerMsg->mainLaneSize(), 0u);
    MessagePost::afterFramesById(ACTION_NEW_BOARD, 0);
    EXPECT_EQ(g_handlerMsg->mainLaneSize(), 1u);
    EXPECT_EQ(log.countMessage("message 4 cannot be posted without its payload, not posted"), 1);
    EXPECT_EQ(log.countMessage("message 4242 cannot be posted without its payload, not posted"), 1);
    g_handlerMsg.reset();
}

}  // namespace
