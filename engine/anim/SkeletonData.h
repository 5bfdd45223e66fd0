#pragma once
// The shared, read-only description of a skeleton: bones, slots with their attachments, and named
// animations. One SkeletonData is loaded per file (SkeletonLoader) and shared by every Skeleton
// instance drawn from it. The file format is described in docs/skeleton-format.md.
//
// Conventions: lengths are skeleton units (the component's world scale turns them into world
// units), angles are degrees counter-clockwise, y points up. Bones are stored parents first, so a
// single pass in order computes every world transform.

#include "engine/anim/Curve.h"
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index of the parent bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

enum class AttachmentKind { Ellipse, RoundedRect, Polygon, Line, Picture };

// What a slot can show: a vector shape, tessellated by the renderer when drawn, or an atlas
// picture. Geometry is in the space of the slot's bone, after `placement`.
struct Attachment {
    std::string name;
    AttachmentKind kind = AttachmentKind::Ellipse;
    Affine2 placement;          // offset and rotation within the bone
    Vec2 size;                  // Ellipse, RoundedRect, Picture: full width and height
    float cornerRadius = 0;     // RoundedRect
    std::vector<Vec2> points;   // Polygon outline (already smoothed); Line points (arcs sampled)
    bool closed = false;        // Line: joins the last point to the first
    bool roundCaps = false;     // Line: round ends
    float lineWidth = 0;        // Line
    bool filled = false;        // closed shapes: fill colour used
    Color fill;                 // closed shapes: fill; Line: its colour
    Color outline;              // closed shapes
    float outlineWidth = 0;     // closed shapes: centred on the edge, 0 for none
    std::string picture;        // Picture: the atlas picture's name
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color;                 // tints every attachment of the slot
    int attachment = -1;         // index into attachments shown in the setup pose, -1 for none
    std::vector<Attachment> attachments;

    // The index of the attachment with this name, -1 when the slot has none of that name.
    [[nodiscard]] int findAttachment(std::string_view attachmentName) const;
};

template <class V>
struct Key {
    float time = 0;
    V value{};
    Curve curve;  // the way from this key to the next
};

// Keys of one bone. Values are relative to the setup pose: rotation and translation are added to
// it, scale multiplies it.
struct BoneTimeline {
    int bone = 0;
    std::vector<Key<float>> rotate;
    std::vector<Key<Vec2>> translate;
    std::vector<Key<Vec2>> scale;
};

// Keys of one slot: its tint (absolute) and its shown attachment (-1 hides it; never blended).
struct SlotTimeline {
    int slot = 0;
    std::vector<Key<Color>> color;
    std::vector<Key<int>> attachment;
};

struct Animation {
    std::string name;
    float duration = 0;          // one run, in seconds
    bool releaseAtEnd = false;   // once a run ends with nothing queued, mix back to the tracks below
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
};

struct SkeletonData {
    std::string source;  // the file it was loaded from, for log lines
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // in draw order, back to front
    std::vector<Animation> animations;

    [[nodiscard]] int findBone(std::string_view name) const;
    [[nodiscard]] int findSlot(std::string_view name) const;
    [[nodiscard]] const Animation* findAnimation(std::string_view name) const;
};

// The value of a timeline at `time`: held before the first and after the last key.
[[nodiscard]] float sampleKeys(const std::vector<Key<float>>& keys, float time);
[[nodiscard]] Vec2 sampleKeys(const std::vector<Key<Vec2>>& keys, float time);
[[nodiscard]] Color sampleKeys(const std::vector<Key<Color>>& keys, float time);
// Attachment keys switch at their key time (always stepped).
[[nodiscard]] int sampleKeys(const std::vector<Key<int>>& keys, float time);

}  // namespace engine
