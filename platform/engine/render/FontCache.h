#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

// Open fonts by file, size and outline width, read through FileUtils. Main thread only.
class FontCache {
public:
    static FontCache& getInstance();
    ~FontCache();

    // A family name maps to a shipped font ("Arial" to the metric-compatible Liberation Sans,
    // bold names to Roboto Bold, the rest to Roboto); a name ending in ".ttf" / ".otf" is a
    // font file itself.
    static std::string resolveFontFile(const std::string& font);
    // Null (with one log line per font) when the font cannot be opened.
    _TTF_Font* getFont(const std::string& font, int pixelSize, int outlineWidth);
    void clear();

private:
    struct Entry {
        std::shared_ptr<std::vector<unsigned char>> data;
        _TTF_Font* font = nullptr;
    };
    FontCache() = default;
    std::shared_ptr<std::vector<unsigned char>> fontData(const std::string& file);

    std::unordered_map<std::string, Entry> m_fonts;
    std::unordered_map<std::string, std::shared_ptr<std::vector<unsigned char>>> m_files;
    std::unordered_map<std::string, bool> m_reportedMissing;
};

}  // namespace engine
