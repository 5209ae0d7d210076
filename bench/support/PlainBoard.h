#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// What the plain SDL programs draw beside the game: one full-picture background and one blended
// copy for each piece of a 13 x 20 board, scaled to the output as the game's picture is.
class PlainBoard {
public:
    static constexpr int kPictureWidth = 1280, kPictureHeight = 720;
    static constexpr int kPieces = 13 * 20;
    static constexpr int kPieceWidth = 62, kPieceHeight = 68;

    explicit PlainBoard(SDL_Renderer* renderer) : m_renderer(renderer) {
        m_background = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPictureWidth,
                                         kPictureHeight);
        const std::vector<uint32_t> sky(kPictureWidth * kPictureHeight, 0xff87cefau);
        SDL_UpdateTexture(m_background, nullptr, sky.data(), kPictureWidth * 4);
        m_piece = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPieceWidth,
                                    kPieceHeight);
        SDL_UpdateTexture(m_piece, nullptr, piecePixels().data(), kPieceWidth * 4);
        SDL_SetTextureBlendMode(m_piece, SDL_BLENDMODE_BLEND);
    }
    // Must run before the renderer is destroyed, since SDL frees a renderer's textures along with
    // it; the caller therefore keeps the board in an inner scope.
    ~PlainBoard() {
        SDL_DestroyTexture(m_piece);
        SDL_DestroyTexture(m_background);
    }
    PlainBoard(const PlainBoard&) = delete;
    PlainBoard& operator=(const PlainBoard&) = delete;

    // Clears and draws the whole board at the output's size; the caller presents.
    void draw() {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(m_renderer, &width, &height);
        // The smaller ratio keeps the whole board inside the output: at 1920x1440 the ratios are
        // 1.5 and 2, so pieces scale by 1.5, while the background stretches over the full output.
        const float scale =
            std::min(static_cast<float>(width) / kPictureWidth, static_cast<float>(height) / kPictureHeight);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_RenderCopy(m_renderer, m_background, nullptr, nullptr);
        for (int i = 0; i < kPieces; ++i) {
            // Rows step by 68 * 0.75 = 51, so neighbours overlap and blend. The last row starts at
            // 40 + 12 * 51 = 652 and ends at 720, exactly the picture's height.
            const SDL_FRect at{(20 + (i % 20) * kPieceWidth) * scale, (40 + (i / 20) * kPieceHeight * 0.75f) * scale,
                               kPieceWidth * scale, kPieceHeight * scale};
            SDL_RenderCopyF(m_renderer, m_piece, nullptr, &at);
        }
    }

private:
    static std::vector<uint32_t> piecePixels() {
        std::vector<uint32_t> pixels(kPieceWidth * kPieceHeight);
        for (int y = 0; y < kPieceHeight; ++y)
            for (int x = 0; x < kPieceWidth; ++x) {
                // The three-pixel rim gets half alpha, so the copies need real blending.
                const bool edge = x < 3 || y < 3 || x >= kPieceWidth - 3 || y >= kPieceHeight - 3;
                pixels[y * kPieceWidth + x] = (edge ? 0x80u : 0xffu) << 24 | 0xf0dcb4u;
            }
        return pixels;
    }

    SDL_Renderer* m_renderer;
    SDL_Texture* m_background = nullptr;
    SDL_Texture* m_piece = nullptr;
};
