#pragma once
// Draws a posed skeleton into a DrawList: every slot's shown attachment, back to front, vector
// shapes through the renderer's tessellator and pictures as atlas quads.

#include "engine/anim/Skeleton.h"
#include "engine/render/Affine2.h"
#include "engine/render/DrawList.h"

namespace engine {

class Atlas;

struct SkeletonPaint {
    Affine2 toPixels;               // skeleton units (after the bones' world transforms) to pixels
    Color tint = Color::white();    // multiplies every colour (fades, flashes)
    const Atlas* atlas = nullptr;   // for picture attachments; without one they are skipped
    TextureId atlasTexture = 0;     // the atlas image on the device
};

// Draws every slot of `skeleton` (world transforms must be up to date).
void drawSkeleton(DrawList& list, const Skeleton& skeleton, const SkeletonPaint& paint);

// The bounds in skeleton units of what the skeleton draws now, strokes included; empty when it
// draws nothing (no slots, or every slot hidden).
[[nodiscard]] Rect skeletonBounds(const Skeleton& skeleton);

}  // namespace engine
