/*
 * Lays text out in lines and paints them onto a transparent canvas. The text is split at newlines,
 * each piece is wrapped to the box, and the measured lines then give the canvas size wherever the
 * box leaves a side at zero. Each line is placed by its alignment and blended in, outline first
 * and fill on top. Measuring, wrapping and drawing the fill share one font, so the widths agree
 * with what is painted.
 */
#include "engine/render/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/FontCache.h"

namespace engine {
namespace {
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        // Empty pieces are kept: "a\n" gives "a" and "", so a trailing newline still takes up a
        // line of height.
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy word wrap; a single word wider than the box stays whole on its line.
std::vector<std::string> wrapLine(TTF_Font* font, const std::string& line, int maxWidth) {
    if (maxWidth <= 0 || textWidth(font, line) <= maxWidth) return {line};
    std::vector<std::string> wrapped;
    std::string current;
    size_t pos = 0;
    // The last word sets pos to size + 1, which ends the loop. Using <= gives a trailing space one
    // more pass with an empty word, so "ab " becomes "ab" and then "ab " again.
    while (pos <= line.size()) {
        size_t space = line.find(' ', pos);
        if (space == std::string::npos) space = line.size();
        const std::string word = line.substr(pos, space - pos);
        const std::string candidate = current.empty() ? word : current + " " + word;
        // The test for an empty current lets an overlong first word through; without it an empty
        // line would be pushed ahead of that word.
        if (!current.empty() && textWidth(font, candidate) > maxWidth) {
            wrapped.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        pos = space + 1;
    }
    wrapped.push_back(current);
    return wrapped;
}

// Straight-alpha "over" of an RGBA32 surface onto the canvas at (x, y).
void blendOnto(Image& canvas, SDL_Surface* surface, int x, int y) {
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which the indexing
    // below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    std::vector<uint8_t>& out = canvas.getPixels();
    for (int row = 0; row < rgba->h; ++row) {
        const int cy = y + row;
        if (cy < 0 || cy >= canvas.getHeight()) continue;
        // Rows are stepped by pitch, as a surface may pad them beyond four bytes per pixel.
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col) {
            const int cx = x + col;
            if (cx < 0 || cx >= canvas.getWidth()) continue;
            const uint8_t* s = src + col * 4;
            uint8_t* d = &out[(static_cast<size_t>(cy) * canvas.getWidth() + cx) * 4];
            const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            const float oa = sa + da * (1.0f - sa);
            // Skipping fully transparent results avoids dividing by zero. Dividing by the combined
            // alpha keeps colours straight: red 200 at half alpha over an empty pixel stays 200
            // instead of darkening to 100.
            if (oa <= 0.0f) continue;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::lround((s[c] * sa + d[c] * da * (1.0f - sa)) / oa));
            d[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

SDL_Color sdlColor(const Color4B& c) { return {c.r, c.g, c.b, c.a}; }
}  // namespace

Image TextRenderer::render(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    const int size = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    const int outline = std::max(0, style.outlineWidth);
    TTF_Font* font = FontCache::getInstance().getFont(style.font, size, 0);
    if (!font) return {};
    // If the outline font cannot be opened, the text is drawn without an outline but keeps the
    // spacing reserved for it.
    TTF_Font* outlineFont = outline > 0 ? FontCache::getInstance().getFont(style.font, size, outline) : nullptr;

    const int boxWidth = static_cast<int>(std::lround(style.dimensions.width));
    std::vector<std::string> lines;
    for (const std::string& line : splitLines(text))
        for (std::string& part : wrapLine(font, line, boxWidth - 2 * outline)) lines.push_back(std::move(part));

    const int lineHeight = TTF_FontLineSkip(font) + 2 * outline;
    int contentWidth = 0;
    for (const std::string& line : lines) contentWidth = std::max(contentWidth, textWidth(font, line) + 2 * outline);
    const int contentHeight = lineHeight * static_cast<int>(lines.size());
    const int width = boxWidth > 0 ? boxWidth : contentWidth;
    const int boxHeight = static_cast<int>(std::lround(style.dimensions.height));
    const int height = boxHeight > 0 ? boxHeight : contentHeight;
    if (width <= 0 || height <= 0) return {};

    Image canvas(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0), true);
    int y = 0;
    // Text taller than the box gives a negative start: content of 60 in a height of 40 starts at
    // -10, and blendOnto clips the rows that fall outside.
    if (style.vAlignment == TextVAlignment::CENTER) y = (height - contentHeight) / 2;
    if (style.vAlignment == TextVAlignment::BOTTOM) y = height - contentHeight;
    for (const std::string& line : lines) {
        const int lineWidth = textWidth(font, line) + 2 * outline;
        int x = 0;
        if (style.hAlignment == TextHAlignment::CENTER) x = (width - lineWidth) / 2;
        if (style.hAlignment == TextHAlignment::RIGHT) x = width - lineWidth;
        if (!line.empty()) {
            if (outlineFont) {
                if (SDL_Surface* back =
                        TTF_RenderUTF8_Blended(outlineFont, line.c_str(), sdlColor(style.outlineColor))) {
                    blendOnto(canvas, back, x, y);
                    SDL_FreeSurface(back);
                }
            }
            if (SDL_Surface* front = TTF_RenderUTF8_Blended(font, line.c_str(), sdlColor(style.textColor))) {
                // Outlined glyphs extend by the outline width on each side, so the fill moves in
                // by that much to sit centred over them.
                blendOnto(canvas, front, x + outline, y + outline);
                SDL_FreeSurface(front);
            }
        }
        // Blank lines draw nothing but still move down.
        y += lineHeight;
    }
    return canvas;
}

}  // namespace engine
