#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeletal/Armature.h"
#include "engine/skeletal/ArmatureDataSet.h"
#include "engine/skeletal/ArmatureTextureAtlas.h"

namespace engine {

class ArmatureDisplay;

// Holds the loaded armature files under their names and builds armatures from them.
class ArmatureFactory {
public:
    static ArmatureFactory* getInstance();
    static void destroyInstance();

    // Loads a skeleton data file and keeps it under `name` (empty: the file's own "name").
    // A name already loaded gives the data loaded first. Null (one log line) on failure.
    const ArmatureDataSet* loadSkeletonData(const std::string& file, const std::string& name = "", float scale = 1.0f);
    const ArmatureTextureAtlas* loadTextureAtlasData(const std::string& file, const std::string& name = "",
                                                     float scale = 1.0f);
    const ArmatureDataSet* getSkeletonData(const std::string& name) const;
    const ArmatureTextureAtlas* getTextureAtlasData(const std::string& name) const;
    // The armature names of a loaded data set, in file order (empty for an unknown name).
    std::vector<std::string> getArmatureNames(const std::string& dataName) const;

    // Builds the armature named `armatureName` from the data set `dataName` (empty: the first
    // data set that has it). Null when none has it.
    std::unique_ptr<Armature> buildArmature(const std::string& armatureName, const std::string& dataName = "") const;
    // The same as a scene node, with its regions from the atlas `atlasName` (empty: the atlas
    // loaded under the data set's name, else any atlas holding the regions). Skin names are
    // accepted for the format's sake; the files have one skin. Null when nothing is built.
    ArmatureDisplay* buildArmatureDisplay(const std::string& armatureName, const std::string& dataName = "",
                                          const std::string& skinName = "", const std::string& atlasName = "") const;

    void clear();

private:
    struct Found {
        std::string key;  // the name the data set is kept under
        std::shared_ptr<const ArmatureDataSet> set;
        const ArmatureData* armature = nullptr;
    };
    Found findArmature(const std::string& armatureName, const std::string& dataName) const;
    std::shared_ptr<const ArmatureTextureAtlas> findAtlas(const std::string& atlasName, const std::string& dataName,
                                                          const ArmatureData& armature) const;

    std::vector<std::pair<std::string, std::shared_ptr<const ArmatureDataSet>>> m_dataSets;
    std::vector<std::pair<std::string, std::shared_ptr<const ArmatureTextureAtlas>>> m_atlases;
};

}  // namespace engine
