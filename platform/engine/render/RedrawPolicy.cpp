#include "engine/render/RedrawPolicy.h"

#include <algorithm>
#include <optional>

#include "engine/render/FrameDamage.h"

namespace engine {

RedrawPolicy::Plan RedrawPolicy::plan(const FrameRecording& drawn, const FrameRecording& next, const Letterbox& output,
                                      size_t underlayCount) {
    const bool sameOutput = !m_invalidated && output == m_letterbox;
    const size_t unchanged = sameOutput && m_partialRedraw ? FrameDamage::unchangedPrefix(drawn, next) : 0;
    const bool dropUnderlay = unchanged < underlayCount;
    if (dropUnderlay) underlayCount = 0;
    // Where prefixes are compared anyway, a frame is the same when all of it is.
    const bool same =
        sameOutput && (m_partialRedraw ? unchanged == drawn.commands().size() && unchanged == next.commands().size() &&
                                             drawn.clearColor() == next.clearColor()
                                       : next == drawn);
    const size_t steady = noteUnchanged(sameOutput, unchanged);
    // Pictures the last frame scaled on the fly are drawn again once from their resampled copies.
    if (same && m_provisional.empty()) {
        Plan keep;
        keep.dropUnderlay = dropUnderlay;
        return keep;
    }
    std::optional<std::vector<PixelRect>> damage;
    if (sameOutput && m_partialRedraw) {
        damage = same ? std::vector<PixelRect>{} : FrameDamage::between(drawn, next, m_width, m_height);
        if (damage) {
            dropHidden(drawn, next, *damage);
            damage->insert(damage->end(), m_provisional.begin(), m_provisional.end());
            damage = FrameDamage::merged(std::move(*damage), m_width, m_height);
        }
    }
    m_provisional.clear();
    m_letterbox = output;
    m_invalidated = false;
    ++m_framesSinceCapture;
    Plan plan = drawnPlan(next, damage ? &*damage : nullptr, steady, underlayCount);
    plan.dropUnderlay = dropUnderlay;
    return plan;
}

RedrawPolicy::Plan RedrawPolicy::drawnPlan(const FrameRecording& next, std::vector<PixelRect>* damage, size_t steady,
                                           size_t underlayCount) {
    Plan plan;
    if (!damage) {
        plan.kind = Plan::Kind::Whole;
    } else if (damage->empty()) {
        // Changes wholly outside the picture change nothing in it.
        plan.kind = Plan::Kind::Nothing;
    } else if (shouldCaptureUnderlay(next, steady, underlayCount)) {
        plan.kind = Plan::Kind::WholeKeeping;
        plan.keep = steady;
        m_framesSinceCapture = 0;
    } else {
        plan.kind = Plan::Kind::Regions;
        plan.regions = std::move(*damage);
    }
    return plan;
}

void RedrawPolicy::dropHidden(const FrameRecording& drawn, const FrameRecording& next,
                              std::vector<PixelRect>& damage) const {
    const auto& before = drawn.commands();
    const auto& after = next.commands();
    if (!m_cover) return;
    // What is drawn after every change, as before; a region it hides shows no change.
    size_t same = 0;
    while (same < std::min(before.size(), after.size()) &&
           FrameDamage::sameDrawing(drawn, before[before.size() - 1 - same], next, after[after.size() - 1 - same]))
        ++same;
    if (same == 0) return;
    const size_t from = after.size() - same;
    std::erase_if(damage, [&](const PixelRect& region) { return m_cover(next, from, region); });
}

size_t RedrawPolicy::noteUnchanged(bool sameOutput, size_t unchanged) {
    // What stays the same through a few seconds (shines come and go) is worth keeping as an
    // underlay: the fewest leading commands kept in this stretch of frames and the last, frames
    // left alone included (all of theirs stayed).
    if (sameOutput) m_stretchLowest = std::min(m_stretchLowest, unchanged);
    if (++m_framesInStretch >= kFramesPerStretch) {
        m_lastStretchLowest = m_stretchLowest;
        m_stretchLowest = SIZE_MAX;
        m_framesInStretch = 0;
    }
    return std::min(m_stretchLowest, m_lastStretchLowest);
}

void RedrawPolicy::passUnseenChanges(const FrameRecording& drawn, FrameRecording& next, const Letterbox& output) {
    const auto& before = drawn.commands();
    const auto& after = next.commands();
    const float scale = std::max(output.scaleX(), output.scaleY());
    // Only where the frame drawn last is still what the output shows, drawing for drawing.
    const bool passing = m_partialRedraw || m_passUnseenChanges;
    if (!passing || m_invalidated || !(output == m_letterbox) || scale <= 0 || before.size() != after.size()) {
        m_framesPassed.assign(after.size(), 0);
        return;
    }
    m_framesPassed.resize(after.size(), 0);
    for (size_t i = 0; i < after.size(); ++i) {
        if (FrameDamage::sameDrawing(drawn, before[i], next, after[i])) {
            m_framesPassed[i] = 0;
        } else if (m_framesPassed[i] < kMostFramesPassed &&
                   FrameDamage::nearlySameDrawing(drawn, before[i], next, after[i], kUnseenMotion / scale,
                                                  kUnseenFade)) {
            next.drawAs(i, drawn);
            ++m_framesPassed[i];
        } else {
            m_framesPassed[i] = 0;
        }
    }
}

bool RedrawPolicy::shouldCaptureUnderlay(const FrameRecording& frame, size_t steady, size_t underlayCount) const {
    // Not again and again while what stays the same keeps changing (pieces moving in turn), and
    // only for a few more commands kept than now.
    return steady != SIZE_MAX && steady >= underlayCount + kLeastGain &&
           m_framesSinceCapture >= kFramesBetweenCaptures && outsideClips(frame, steady);
}

bool RedrawPolicy::outsideClips(const FrameRecording& frame, size_t index) {
    int depth = 0;
    const auto& commands = frame.commands();
    for (size_t i = 0; i < index && i < commands.size(); ++i) {
        if (commands[i].kind == FrameRecording::Kind::BeginClip) ++depth;
        if (commands[i].kind == FrameRecording::Kind::EndClip) --depth;
    }
    return depth == 0;
}

}  // namespace engine
