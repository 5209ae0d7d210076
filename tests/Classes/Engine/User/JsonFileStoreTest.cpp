#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>

#include "Engine/User/JsonFileStore.h"

namespace {

std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// Each member keeps its kind and its place; whole numbers beyond an int stay whole.
TEST(JsonFileStoreMembers, AreWrittenInTheirOrderAndKind) {
    rapidjson::Document document;
    document.SetObject();
    JsonFileStore::addMembers(document,
                              {{"level", -1},
                               {"time", int64_t{1} << 40},
                               {"relaxed", true},
                               {"seconds", 2.5},
                               {"played", static_cast<double>(0.25f)}},
                              document.GetAllocator());
    EXPECT_EQ(compact(document), R"({"level":-1,"time":1099511627776,"relaxed":true,"seconds":2.5,"played":0.25})");
    EXPECT_TRUE(document["level"].IsInt());
    EXPECT_TRUE(document["relaxed"].IsBool());
    EXPECT_TRUE(document["seconds"].IsDouble());
}

}  // namespace
