/*
 * Looks up skeleton parts by name and evaluates keyed timelines at a given time. The lookups share
 * one linear scan that returns the first match or -1, and findAnimation turns that index into a
 * pointer. The float, Vec2 and Color overloads of sampleKeys blend between neighbouring keys,
 * while the int overload switches without blending.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>

namespace engine {

namespace {

template <class Items>
int indexByName(const Items& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

Vec2 mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
float mix(float a, float b, float t) { return lerp(a, b, t); }
Color mix(Color a, Color b, float t) { return lerp(a, b, t); }

template <class V>
V sampleCurved(const std::vector<Key<V>>& keys, float time) {
    if (keys.empty()) return V{};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; keys are sorted by the loader.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key<V>& k) { return t < k.time; });
    // Both neighbours exist, because the returns above leave only times strictly between the first
    // and last key. With keys at 0, 1, 1 and 2, time 1 picks the second key at 1 as a, so a jump
    // takes effect at once.
    const Key<V>& a = *(next - 1);
    const Key<V>& b = *next;
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    return mix(a.value, b.value, a.curve.apply(t));
}

}  // namespace

int SlotData::findAttachment(std::string_view attachmentName) const {
    return indexByName(attachments, attachmentName);
}

int SkeletonData::findBone(std::string_view name) const { return indexByName(bones, name); }
int SkeletonData::findSlot(std::string_view name) const { return indexByName(slots, name); }

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    int i = indexByName(animations, name);
    // Points into the vector, so it is valid only until animations is changed.
    return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

float sampleKeys(const std::vector<Key<float>>& keys, float time) { return sampleCurved(keys, time); }
Vec2 sampleKeys(const std::vector<Key<Vec2>>& keys, float time) { return sampleCurved(keys, time); }
Color sampleKeys(const std::vector<Key<Color>>& keys, float time) { return sampleCurved(keys, time); }

int sampleKeys(const std::vector<Key<int>>& keys, float time) {
    if (keys.empty()) return -1;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key<int>& k) { return t < k.time; });
    // A key counts from exactly its own time: with 2 at 0.5 and -1 at 1.0, time 0.75 gives 2 and
    // time 1.0 gives -1.
    return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

}  // namespace engine
