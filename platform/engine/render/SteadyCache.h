#pragma once
#include <cstdint>
#include <unordered_map>

namespace engine {

// Things made for what is drawn the same way in two frames drawn in a row (not for a size a
// picture passes through once), kept while they are used and dropped when unused for a while.
// `Value` is a handle (a texture); `destroy` frees one.
template <typename Key, typename Value, typename Hash>
class SteadyCache {
public:
    static constexpr uint64_t kKeptFrames = 120;

    // The value for `key` in the frame numbered `frame`: the one kept, or the one `make` makes
    // now that the key was asked for in the frame before too; a null handle otherwise.
    template <typename Make>
    Value find(const Key& key, uint64_t frame, Make&& make) {
        if (auto it = m_values.find(key); it != m_values.end()) {
            it->second.lastUsed = frame;
            return it->second.value;
        }
        auto [seen, fresh] = m_seen.try_emplace(key, frame);
        const bool steady = !fresh && seen->second + 1 == frame;
        seen->second = frame;
        if (!steady) return Value{};
        Value made = make();
        if (made) m_values[key] = {made, frame};
        return made;
    }

    bool has(const Key& key) const { return m_values.count(key) != 0; }

    // Every kKeptFrames frames, drops what went unused that long.
    template <typename Destroy>
    void dropUnused(uint64_t frame, Destroy&& destroy) {
        if (frame % kKeptFrames != 0) return;
        eraseIf([frame](const Key&, uint64_t lastUsed) { return lastUsed + kKeptFrames < frame; }, destroy);
        std::erase_if(m_seen, [frame](const auto& entry) { return entry.second + 1 < frame; });
    }

    // Drops every entry whose key `matches`.
    template <typename Matches, typename Destroy>
    void forget(Matches&& matches, Destroy&& destroy) {
        eraseIf([&](const Key& key, uint64_t) { return matches(key); }, destroy);
        std::erase_if(m_seen, [&](const auto& entry) { return matches(entry.first); });
    }

    template <typename Destroy>
    void clear(Destroy&& destroy) {
        for (auto& [key, entry] : m_values) destroy(entry.value);
        m_values.clear();
        m_seen.clear();
    }

private:
    struct Entry {
        Value value{};
        uint64_t lastUsed = 0;
    };
    template <typename Drop, typename Destroy>
    void eraseIf(Drop&& drop, Destroy&& destroy) {
        std::erase_if(m_values, [&](const auto& entry) {
            if (!drop(entry.first, entry.second.lastUsed)) return false;
            destroy(entry.second.value);
            return true;
        });
    }

    std::unordered_map<Key, Entry, Hash> m_values;
    std::unordered_map<Key, uint64_t, Hash> m_seen;  // the frame each key was last asked for
};

}  // namespace engine
