#pragma once
#include <rapidjson/document.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

// One JSON object kept in a file of the data folder (beside the player document), replaced atomically on every save.
// A damaged file is moved aside under a fresh name and the store starts empty; a file that
// cannot be read, or a damaged one that cannot be moved aside, is never saved over this run.
class JsonFileStore {
public:
    explicit JsonFileStore(std::string fileName) : fileName(std::move(fileName)) {}

    // One member of a stored object: its name and a whole number, a truth value or a number.
    struct Member {
        const char* name;
        std::variant<int, int64_t, bool, double> value;
    };
    // Adds the members to `object` in their order (the names are not copied: literals only).
    static void addMembers(rapidjson::Value& object, std::initializer_list<Member> members,
                           rapidjson::Document::AllocatorType& allocator);

    // Names what is wrong with a stored object, or nullptr when it is sound.
    using Check = const char* (*)(const rapidjson::Value& object);

    // The stored object, or an empty object when there is none (or it was damaged, or check faults it).
    rapidjson::Document load(Check check = nullptr);
    // False when nothing was written (held back, or the write failed; the old file is intact).
    bool save(const rapidjson::Value& object);
    std::string path() const;
    bool isHeld() const { return held; }
    // Moves a sound file aside whose content no longer fits what it is read for.
    void setAside(const std::string& why) { keepAside(why); }

private:
    void keepAside(const std::string& fault);

    std::string fileName;
    bool held = false;
};
