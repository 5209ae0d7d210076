/*
 * Loads armature data and texture atlases, keeps them under names and builds armatures from them.
 * Both collections are vectors searched from the front, so load order decides which entry wins
 * when a request leaves the name empty. The build calls only search what is already held, so the
 * data has to be loaded before them. Entries are held by shared_ptr, and a new armature is given
 * its data set along with the part that points into it.
 */
#include "engine/skeletal/ArmatureFactory.h"

#include "engine/base/Log.h"
#include "engine/skeletal/ArmatureDisplay.h"

namespace engine {
namespace {
// destroyInstance empties this slot, and the next getInstance call then makes a new factory with
// nothing loaded.
std::unique_ptr<ArmatureFactory>& instanceSlot() {
    static std::unique_ptr<ArmatureFactory> instance;
    return instance;
}

template <typename Entries>
auto findByName(const Entries& entries, const std::string& name) -> decltype(entries.front().second.get()) {
    for (const auto& [key, value] : entries)
        if (key == name) return value.get();
    return nullptr;
}
}  // namespace

ArmatureFactory* ArmatureFactory::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<ArmatureFactory>();
    return slot.get();
}

void ArmatureFactory::destroyInstance() { instanceSlot().reset(); }

const ArmatureDataSet* ArmatureFactory::loadSkeletonData(const std::string& file, const std::string& name,
                                                         float scale) {
    // A known name returns before the file is touched, so the file and scale of a repeated call
    // have no effect.
    if (!name.empty())
        if (const ArmatureDataSet* known = findByName(m_dataSets, name)) return known;
    Result<std::unique_ptr<ArmatureDataSet>> loaded = ArmatureDataSet::load(file, scale);
    if (!loaded) {
        ENGINE_LOG("armature data not loaded: %s", loaded.error().c_str());
        return nullptr;
    }
    std::shared_ptr<ArmatureDataSet> set = std::move(loaded).value();
    const std::string key = name.empty() ? set->name : name;
    // With an empty name the key is known only after parsing, so the lookup is repeated here. On a
    // match the newly parsed set is freed and the one loaded first stays in place.
    if (const ArmatureDataSet* known = findByName(m_dataSets, key)) return known;
    m_dataSets.emplace_back(key, set);
    return set.get();
}

// Works as loadSkeletonData does but on a separate list, so an atlas and a data set can share a
// name; findAtlas makes use of that pairing.
const ArmatureTextureAtlas* ArmatureFactory::loadTextureAtlasData(const std::string& file, const std::string& name,
                                                                  float scale) {
    if (!name.empty())
        if (const ArmatureTextureAtlas* known = findByName(m_atlases, name)) return known;
    Result<std::unique_ptr<ArmatureTextureAtlas>> loaded = ArmatureTextureAtlas::load(file, scale);
    if (!loaded) {
        ENGINE_LOG("armature atlas not loaded: %s", loaded.error().c_str());
        return nullptr;
    }
    std::shared_ptr<ArmatureTextureAtlas> atlas = std::move(loaded).value();
    const std::string key = name.empty() ? atlas->name : name;
    if (const ArmatureTextureAtlas* known = findByName(m_atlases, key)) return known;
    m_atlases.emplace_back(key, atlas);
    return atlas.get();
}

const ArmatureDataSet* ArmatureFactory::getSkeletonData(const std::string& name) const {
    return findByName(m_dataSets, name);
}

const ArmatureTextureAtlas* ArmatureFactory::getTextureAtlasData(const std::string& name) const {
    return findByName(m_atlases, name);
}

std::vector<std::string> ArmatureFactory::getArmatureNames(const std::string& dataName) const {
    const ArmatureDataSet* set = findByName(m_dataSets, dataName);
    return set ? set->armatureNames() : std::vector<std::string>{};
}

ArmatureFactory::Found ArmatureFactory::findArmature(const std::string& armatureName,
                                                     const std::string& dataName) const {
    // The result carries the key that matched, which the caller cannot know when dataName was
    // empty, and a copy of the shared_ptr, because the armature pointer leads into that set.
    for (const auto& [key, set] : m_dataSets) {
        if (!dataName.empty() && key != dataName) continue;
        if (const ArmatureData* armature = set->findArmature(armatureName)) return {key, set, armature};
    }
    return {};
}

std::shared_ptr<const ArmatureTextureAtlas> ArmatureFactory::findAtlas(const std::string& atlasName,
                                                                       const std::string& dataName,
                                                                       const ArmatureData& armature) const {
    // For a data set kept as hero and no atlas name, the atlas hero is tried first. If the
    // preferred name is not loaded, even one the caller asked for, the first atlas holding at
    // least one of the armature's display regions is taken.
    const std::string preferred = atlasName.empty() ? dataName : atlasName;
    for (const auto& [key, atlas] : m_atlases)
        if (key == preferred) return atlas;
    for (const auto& [key, atlas] : m_atlases) {
        for (const auto& displays : armature.displays)
            for (const ArmatureDisplayData& display : displays)
                if (atlas->findRegion(display.region)) return atlas;
    }
    return nullptr;
}

std::unique_ptr<Armature> ArmatureFactory::buildArmature(const std::string& armatureName,
                                                         const std::string& dataName) const {
    const Found found = findArmature(armatureName, dataName);
    if (!found.armature) return nullptr;
    return std::make_unique<Armature>(found.set, *found.armature);
}

ArmatureDisplay* ArmatureFactory::buildArmatureDisplay(const std::string& armatureName, const std::string& dataName,
                                                       const std::string& /*skinName*/,
                                                       const std::string& atlasName) const {
    const Found found = findArmature(armatureName, dataName);
    if (!found.armature) {
        ENGINE_LOG("no armature \"%s\" is loaded", armatureName.c_str());
        return nullptr;
    }
    // found.key is passed because dataName may be empty. A missing atlas is only logged; building
    // goes on with a null atlas.
    std::shared_ptr<const ArmatureTextureAtlas> atlas = findAtlas(atlasName, found.key, *found.armature);
    if (!atlas) ENGINE_LOG("no texture atlas for the armature \"%s\"", armatureName.c_str());
    return ArmatureDisplay::create(std::make_unique<Armature>(found.set, *found.armature), std::move(atlas));
}

// Drops only the factory's own references: a set or atlas still shared elsewhere lives on, while
// raw pointers from the load and get calls do not keep theirs alive.
void ArmatureFactory::clear() {
    m_dataSets.clear();
    m_atlases.clear();
}

}  // namespace engine
