/*
 * Turns a font name into an open SDL_ttf font and keeps it for later calls. A request resolves the
 * name to a file, looks for an open font under file, size and outline, and on a miss starts
 * SDL_ttf, loads the file's bytes and opens the font over them. Sizes of one file share the same
 * bytes. The cache owns the fonts it returns, so pointers to them end with clear().
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {
constexpr const char* kShippedRegular = "res/Font/Roboto-Regular.ttf";
constexpr const char* kShippedBold = "res/Font/Roboto-Bold.ttf";
// Metric-compatible with Arial, shipped to stand for it.
constexpr const char* kShippedArial = "res/Font/LiberationSans-Regular.ttf";

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char wanted, char actual) {
               // Only the text is lowered, so the suffix must be given in lower case.
               return std::tolower(static_cast<unsigned char>(actual)) == wanted;
           });
}

bool ensureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() == 0) return true;
    ENGINE_LOG("cannot start the font engine: %s", TTF_GetError());
    return false;
}
}  // namespace

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() { clear(); }

std::string FontCache::resolveFontFile(const std::string& font) {
    if (endsWith(font, ".ttf") || endsWith(font, ".otf") || endsWith(font, ".ttc")) return font;
    std::string lower(font.size(), ' ');
    std::transform(font.begin(), font.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    FileUtils* files = FileUtils::getInstance();
    const bool arialLike = lower.find("arial") != std::string::npos || lower.find("helvetica") != std::string::npos ||
                           lower.find("liberation") != std::string::npos;
    // Tested before bold, so "Arial Bold" gets this file too when it exists.
    if (arialLike && files->isFileExist(kShippedArial)) return kShippedArial;
    if (lower.find("bold") != std::string::npos && files->isFileExist(kShippedBold)) return kShippedBold;
    return kShippedRegular;
}

std::shared_ptr<std::vector<unsigned char>> FontCache::fontData(const std::string& file) {
    if (auto it = m_files.find(file); it != m_files.end()) return it->second;
    auto data = std::make_shared<std::vector<unsigned char>>();
    // A failed read is not stored, so a later call tries the file again.
    if (FileUtils::getInstance()->getContents(file, *data) != FileUtils::Status::OK || data->empty()) return nullptr;
    m_files[file] = data;
    return data;
}

_TTF_Font* FontCache::getFont(const std::string& font, int pixelSize, int outlineWidth) {
    const std::string file = resolveFontFile(font);
    // Built from the resolved file, so "Arial" and "Helvetica" at the same size and outline share
    // one font.
    const std::string key = file + "|" + std::to_string(pixelSize) + "|" + std::to_string(outlineWidth);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second.font;
    if (!ensureTtf()) return nullptr;
    auto data = fontData(file);
    TTF_Font* opened = nullptr;
    if (data) {
        // The stream reads these bytes in place for as long as the font is open, which is why the
        // entry keeps data beside the font.
        SDL_RWops* stream = SDL_RWFromConstMem(data->data(), static_cast<int>(data->size()));
        // The 1 hands the stream to SDL_ttf, which closes it even when opening fails.
        opened = stream ? TTF_OpenFontRW(stream, 1, std::max(1, pixelSize)) : nullptr;
    }
    if (!opened) {
        if (!m_reportedMissing[file]) {
            m_reportedMissing[file] = true;
            ENGINE_LOG("cannot open the font %s (for \"%s\")", file.c_str(), font.c_str());
        }
        return nullptr;
    }
    TTF_SetFontOutline(opened, std::max(0, outlineWidth));
    m_fonts[key] = {data, opened};
    return opened;
}

void FontCache::clear() {
    // Fonts are closed before their bytes are dropped. Once SDL_ttf has shut down they must not be
    // closed, which can be the case when the static cache is destroyed at exit.
    for (auto& [key, entry] : m_fonts)
        if (entry.font && TTF_WasInit() > 0) TTF_CloseFont(entry.font);
    m_fonts.clear();
    m_files.clear();
}

}  // namespace engine
