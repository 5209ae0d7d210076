#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace engine {

// The text atlas beside a skeleton file: page pictures and the named regions on them.
class SkeletonAtlas {
public:
    struct Page {
        std::string file;  // the picture's path as FileUtils resolves it (beside the atlas)
        int width = 0;
        int height = 0;
    };
    struct Region {
        std::string name;
        int page = 0;
        int x = 0, y = 0;  // top-left corner in the page picture, pixels
        int width = 0, height = 0;
        int originalWidth = 0, originalHeight = 0;
        int offsetX = 0, offsetY = 0;
        bool rotate = false;
    };

    // A failure with the reason when the file is missing or malformed.
    static Result<std::unique_ptr<SkeletonAtlas>> load(const std::string& atlasFile);
    static Result<std::unique_ptr<SkeletonAtlas>> parse(const std::string& atlasFile, const std::string& text);

    const std::vector<Page>& pages() const { return m_pages; }
    const std::vector<Region>& regions() const { return m_regions; }
    const Region* findRegion(const std::string& name) const;

private:
    // Where the reading of an atlas stands: between pages, or inside a page and maybe a region.
    struct Cursor {
        bool expectPage = true;
        Region* region = nullptr;
    };
    void readName(Cursor& at, const std::string& atlasFile, const std::string& name);
    // A "key: value" line; false with the problem when its value is malformed.
    Result<> readEntry(Cursor& at, const std::string& key, const std::string& value);
    void fillOriginalSizes();

    std::vector<Page> m_pages;
    std::vector<Region> m_regions;
};

}  // namespace engine
