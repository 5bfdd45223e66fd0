/*
 * Holds the local pose of a skeleton and derives world transforms from it. The constructor sizes
 * the pose arrays to match the data, so one index serves both. Changing the pose, even through
 * setToSetupPose, leaves the world transforms as they were until updateWorldTransforms runs.
 */
#include "engine/anim/Skeleton.h"

#include <cassert>
#include <cmath>

namespace engine {

// The first two pairs are the bone's scaled x and y axes in its parent: rotation 90 with scaleX 2
// turns x into about (0, 2).
Affine2 bonePlacement(float x, float y, float rotation, float scaleX, float scaleY) {
    float r = rotation * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    return {{cs * scaleX, sn * scaleX}, {-sn * scaleY, cs * scaleY}, {x, y}};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    assert(data_ && "Skeleton: pass an empty SkeletonData rather than null");
    bones_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    world_.resize(data_->bones.size());
    setToSetupPose();
    updateWorldTransforms();
}

void Skeleton::setToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        bones_[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i] = {data_->slots[i].color, data_->slots[i].attachment};
    }
}

void Skeleton::updateWorldTransforms(const Affine2& root) {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BonePose& p = bones_[i];
        Affine2 local = bonePlacement(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
        int parent = data_->bones[i].parent;
        // Needs parents listed before their children; otherwise a child would use its parent's
        // previous transform.
        world_[i] = (parent < 0 ? root : world_[static_cast<size_t>(parent)]) * local;
    }
}

const Attachment* Skeleton::shownAttachment(int slot) const {
    const SlotData& s = data_->slots[static_cast<size_t>(slot)];
    int a = slots_[static_cast<size_t>(slot)].attachment;
    return a < 0 || a >= static_cast<int>(s.attachments.size()) ? nullptr : &s.attachments[static_cast<size_t>(a)];
}

}  // namespace engine
