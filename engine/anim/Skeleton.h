#pragma once
// One posed instance of a SkeletonData: the current local pose of every bone, the tint and shown
// attachment of every slot, and the world transforms computed from them. Animation states write
// the pose; drawing reads the world transforms.

#include "engine/anim/SkeletonData.h"

#include <memory>

namespace engine {

// The placement of a bone in its parent: translation, then rotation (degrees), then scale.
[[nodiscard]] Affine2 bonePlacement(float x, float y, float rotation, float scaleX, float scaleY);

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotPose {
    Color color;
    int attachment = -1;
};

class Skeleton {
public:
    // `data` must not be null; an empty SkeletonData gives a skeleton that draws nothing.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    [[nodiscard]] const SkeletonData& data() const { return *data_; }
    [[nodiscard]] const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // Local poses, one per bone and slot of the data, in the data's order.
    [[nodiscard]] std::vector<BonePose>& bones() { return bones_; }
    [[nodiscard]] const std::vector<BonePose>& bones() const { return bones_; }
    [[nodiscard]] std::vector<SlotPose>& slots() { return slots_; }
    [[nodiscard]] const std::vector<SlotPose>& slots() const { return slots_; }

    // Puts every bone and slot back to the setup pose of the data.
    void setToSetupPose();
    // Recomputes every bone's world transform, with `root` placing the skeleton in the world.
    void updateWorldTransforms(const Affine2& root = Affine2::identity());
    // The world transform of a bone as of the last updateWorldTransforms.
    [[nodiscard]] const Affine2& worldTransform(int bone) const { return world_[static_cast<size_t>(bone)]; }
    // The attachment a slot shows now, or nullptr.
    [[nodiscard]] const Attachment* shownAttachment(int slot) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<BonePose> bones_;
    std::vector<SlotPose> slots_;
    std::vector<Affine2> world_;
};

}  // namespace engine
