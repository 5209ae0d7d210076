#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/base/Result.h"

namespace engine {

// The texture-atlas data of the armature format: one picture and its named regions.
class ArmatureTextureAtlas {
public:
    struct Region {
        float x = 0, y = 0, width = 0, height = 0;  // pixels, from the picture's top-left corner
    };

    // A failure naming the file and the member when anything is wrong.
    static Result<std::unique_ptr<ArmatureTextureAtlas>> load(const std::string& file, float scale);
    static Result<std::unique_ptr<ArmatureTextureAtlas>> parse(const std::string& file, const std::string& text,
                                                               float scale);

    std::string name;
    std::string imageFile;  // the picture, resolved beside the data file
    float width = 0, height = 0;
    // Regions are shown at their pixel size divided by this.
    float scale = 1;
    std::map<std::string, Region> regions;

    const Region* findRegion(const std::string& regionName) const;
};

}  // namespace engine
