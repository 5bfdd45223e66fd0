/*
 * Parses skeleton JSON into a SkeletonData, giving up at the first problem. loadSkeletonFile reads
 * the file and hands its text to parseSkeleton, which runs a Loader over the parsed tree. The
 * Loader reads bones, then slots, then animations, because each stage turns names into indices by
 * searching what the earlier ones stored. Its methods return false on failure and leave the
 * message in the shared reader; parseSkeleton then drops the half-filled data and returns an empty
 * skeleton through failed.
 */
#include "engine/anim/SkeletonLoader.h"

#include "engine/anim/AttachmentReader.h"
#include "engine/anim/JsonReader.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

using anim_detail::child;
using anim_detail::Json;
using anim_detail::JsonReader;

namespace {

// Reads a key's optional curve, either a preset name or four bezier numbers. Without the field,
// out keeps the default the Key was created with.
bool readCurve(JsonReader& r, const Json& key, const std::string& path, Curve& out) {
    auto it = key.find("curve");
    if (it == key.end()) return true;
    std::string here = child(path, "curve");
    if (it->is_array()) {
        if (it->size() != 4 ||
            !std::all_of(it->begin(), it->end(), [](const Json& n) { return jsonFloat(n).has_value(); })) {
            return r.fail(here, "expected [x1, y1, x2, y2]");
        }
        out = Curve::bezier((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>());
        // Control points with x in this range keep the curve's x from running backwards, so one
        // moment has one value. y is free: a y2 of 1.5 can make the blend overshoot the next key.
        if (out.x1 < 0 || out.x1 > 1 || out.x2 < 0 || out.x2 > 1) return r.fail(here, "x1 and x2 must lie in [0, 1]");
        return true;
    }
    std::string name = it->is_string() ? it->get<std::string>() : "";
    if (name == "linear") out = Curve::linear();
    else if (name == "stepped") out = Curve::stepped();
    else if (name == "easeIn") out = Curve::bezier(0.42f, 0, 1, 1);
    else if (name == "easeOut") out = Curve::bezier(0, 0, 0.58f, 1);
    else if (name == "easeInOut") out = Curve::bezier(0.42f, 0, 0.58f, 1);
    else return r.fail(here, "expected \"linear\", \"stepped\", \"easeIn\", \"easeOut\", \"easeInOut\" or [x1, y1, x2, y2]");
    return true;
}

// Reads an array of keys; `readValue` fills one key's value and names the fields it accepts.
template <class V, class ReadValue>
bool readKeys(JsonReader& r, const Json& value, const std::string& path, std::vector<Key<V>>& out,
              std::initializer_list<std::string_view> fields, ReadValue readValue) {
    if (!r.array(value, path)) return false;
    // Since an empty array is refused, an empty key vector in a loaded timeline means the channel
    // was not given.
    if (value.empty()) return r.fail(path, "needs at least one key");
    for (size_t i = 0; i < value.size(); ++i) {
        const Json& k = value[i];
        std::string here = child(path, i);
        Key<V> key;
        if (!r.object(k, here, fields) || !r.number(k, here, "time", key.time, true) || !readCurve(r, k, here, key.curve) ||
            !readValue(k, here, key.value)) {
            return false;
        }
        if (key.time < 0) return r.fail(child(here, "time"), "must not be negative");
        // sampleKeys does a binary search, so the order matters. Equal times pass: two keys at 1.0
        // make the value jump there.
        if (!out.empty() && key.time < out.back().time) return r.fail(child(here, "time"), "keys must be in time order");
        out.push_back(key);
    }
    return true;
}

// Fills a SkeletonData owned by the caller, which must outlive the Loader. It appends, so the data
// should start out without bones, slots or animations; after a failure it is incomplete.
class Loader {
public:
    explicit Loader(SkeletonData& data) : data_(data) {}
    JsonReader reader;

    bool readRoot(const Json& root) {
        if (!reader.object(root, "", {"name", "bones", "slots", "animations"})) return false;
        std::string unusedName;
        if (!reader.text(root, "", "name", unusedName)) return false;
        if (!root.contains("bones")) return reader.fail("/bones", "missing");
        // The order is needed: slots look up bones, and animations look up both. contains comes
        // before each index because root is const and indexing cannot create an absent field.
        return readBones(root["bones"]) && (!root.contains("slots") || readSlots(root["slots"])) &&
               (!root.contains("animations") || readAnimations(root["animations"]));
    }

private:
    SkeletonData& data_;

    bool readBones(const Json& bones) {
        if (!reader.array(bones, "/bones")) return false;
        for (size_t i = 0; i < bones.size(); ++i) {
            const Json& b = bones[i];
            std::string path = child("/bones", i);
            BoneData bone;
            std::string parent;
            if (!reader.object(b, path, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"}) ||
                !reader.text(b, path, "name", bone.name, true) || !reader.text(b, path, "parent", parent) ||
                !reader.number(b, path, "x", bone.x) || !reader.number(b, path, "y", bone.y) ||
                !reader.number(b, path, "rotation", bone.rotation) || !reader.number(b, path, "scaleX", bone.scaleX) ||
                !reader.number(b, path, "scaleY", bone.scaleY)) {
                return false;
            }
            // Names must be unique because findBone returns the first match, which would leave a
            // second bone of that name out of reach.
            if (data_.findBone(bone.name) >= 0) return reader.fail(child(path, "name"), "bone \"" + bone.name + "\" is defined twice");
            if (!parent.empty()) {
                // Only bones already stored are searched, and this one is not stored yet, so a
                // parent index is always smaller than its child's and a bone cannot be its own
                // parent. With hip first and leg second, leg gets parent 0; the other way round,
                // the lookup gives -1 and loading fails.
                bone.parent = data_.findBone(parent);
                if (bone.parent < 0) {
                    return reader.fail(child(path, "parent"), "unknown bone \"" + parent + "\" (parents come before their children)");
                }
            }
            data_.bones.push_back(std::move(bone));
        }
        return true;
    }

    bool readSlots(const Json& slots) {
        if (!reader.array(slots, "/slots")) return false;
        for (size_t i = 0; i < slots.size(); ++i) {
            const Json& s = slots[i];
            std::string path = child("/slots", i);
            SlotData slot;
            std::string bone;
            if (!reader.object(s, path, {"name", "bone", "color", "attachment", "attachments"}) ||
                !reader.text(s, path, "name", slot.name, true) || !reader.text(s, path, "bone", bone, true) ||
                !reader.color(s, path, "color", slot.color)) {
                return false;
            }
            if (data_.findSlot(slot.name) >= 0) return reader.fail(child(path, "name"), "slot \"" + slot.name + "\" is defined twice");
            slot.bone = data_.findBone(bone);
            if (slot.bone < 0) return reader.fail(child(path, "bone"), "unknown bone \"" + bone + "\"");
            if (s.contains("attachments")) {
                const Json& list = s["attachments"];
                std::string listPath = child(path, "attachments");
                if (!list.is_object()) return reader.fail(listPath, "expected an object of attachments by name");
                for (const auto& [name, a] : list.items()) {
                    Attachment attachment;
                    attachment.name = name;
                    if (!anim_detail::readAttachment(reader, a, child(listPath, name), attachment)) return false;
                    slot.attachments.push_back(std::move(attachment));
                }
            }
            // Comes after the attachments have been read, since the name is looked up among them.
            if (!readAttachmentName(s, child(path, "attachment"), slot, slot.attachment)) return false;
            data_.slots.push_back(std::move(slot));
        }
        return true;
    }

    // A slot's attachment by name: a text naming one of its attachments, or null for none.
    bool readAttachmentName(const Json& obj, const std::string& path, const SlotData& slot, int& out) {
        auto it = obj.find("attachment");
        // Leaves out as it was, so the caller must have set the value for none beforehand: the
        // setup pose has -1 from SlotData, and readName sets it itself.
        if (it == obj.end() || it->is_null()) return true;
        if (!it->is_string()) return reader.fail(path, "expected an attachment name or null");
        out = slot.findAttachment(it->get<std::string>());
        if (out < 0) return reader.fail(path, "slot \"" + slot.name + "\" has no attachment \"" + it->get<std::string>() + "\"");
        return true;
    }

    bool readAnimations(const Json& animations) {
        if (!animations.is_object()) return reader.fail("/animations", "expected an object of animations by name");
        std::vector<std::pair<std::string, std::string>> mirrors;  // (name, source), built once all others exist
        for (const auto& [name, a] : animations.items()) {
            std::string path = child("/animations", name);
            // A mirror entry may hold only mirrorOf; a duration or timelines beside it are refused
            // as unknown fields.
            if (a.is_object() && a.contains("mirrorOf")) {
                std::string source;
                if (!reader.object(a, path, {"mirrorOf"}) || !reader.text(a, path, "mirrorOf", source, true)) return false;
                mirrors.emplace_back(name, source);
                continue;
            }
            Animation animation;
            animation.name = name;
            if (!readAnimation(a, path, animation)) return false;
            data_.animations.push_back(std::move(animation));
        }
        for (const auto& [name, source] : mirrors) {
            // Mirrors built earlier in this loop are found as well, so a mirror can name another
            // one if that one came first.
            const Animation* original = data_.findAnimation(source);
            if (!original) {
                return reader.fail(child(child("/animations", name), "mirrorOf"), "unknown animation \"" + source + "\"");
            }
            // original points into the vector being extended. The mirrored copy is complete before
            // push_back can move the elements, and the pointer is not used afterwards.
            data_.animations.push_back(mirrored(*original, name));
        }
        return true;
    }

    bool readAnimation(const Json& a, const std::string& path, Animation& out) {
        float duration = -1;
        if (!reader.object(a, path, {"duration", "releaseAtEnd", "bones", "slots"}) ||
            !reader.number(a, path, "duration", duration) || !reader.flag(a, path, "releaseAtEnd", out.releaseAtEnd)) {
            return false;
        }
        if (a.contains("bones") && !readBoneTimelines(a["bones"], child(path, "bones"), out)) return false;
        if (a.contains("slots") && !readSlotTimelines(a["slots"], child(path, "slots"), out)) return false;
        // The time of the last key over every channel. Keys are in time order, so back() has each
        // channel's latest time.
        float lastKey = 0;
        auto widen = [&lastKey](const auto& keys) { if (!keys.empty()) lastKey = std::max(lastKey, keys.back().time); };
        for (const BoneTimeline& t : out.bones) { widen(t.rotate); widen(t.translate); widen(t.scale); }
        for (const SlotTimeline& t : out.slots) { widen(t.color); widen(t.attachment); }
        if (a.contains("duration") && duration < 0) return reader.fail(child(path, "duration"), "must not be negative");
        // With a rotation ending at 0.8 and a colour ending at 1.2, an omitted duration becomes
        // 1.2. A given duration wins even if keys lie beyond it; without keys or a duration the
        // result is 0.
        out.duration = a.contains("duration") ? duration : lastKey;
        return true;
    }

    bool readBoneTimelines(const Json& bones, const std::string& path, Animation& out) {
        if (!bones.is_object()) return reader.fail(path, "expected an object of bone names");
        for (const auto& [name, t] : bones.items()) {
            std::string here = child(path, name);
            BoneTimeline timeline;
            timeline.bone = data_.findBone(name);
            if (timeline.bone < 0) return reader.fail(here, "unknown bone \"" + name + "\"");
            if (!reader.object(t, here, {"rotate", "translate", "scale"})) return false;
            auto readValue = [this](const Json& k, const std::string& p, float& v) { return reader.number(k, p, "value", v, true); };
            // Builds a key reader whose omitted coordinates take a neutral value, 0 for
            // translation and 1 for scale: a scale key with only x 2 becomes (2, 1), a translate
            // key with only x 5 becomes (5, 0).
            auto readXY = [this](Vec2 fallback) {
                return [this, fallback](const Json& k, const std::string& p, Vec2& v) {
                    v = fallback;
                    return reader.number(k, p, "x", v.x) && reader.number(k, p, "y", v.y);
                };
            };
            if (t.contains("rotate") && !readKeys(reader, t["rotate"], child(here, "rotate"), timeline.rotate,
                                                  {"time", "value", "curve"}, readValue)) {
                return false;
            }
            if (t.contains("translate") && !readKeys(reader, t["translate"], child(here, "translate"), timeline.translate,
                                                     {"time", "x", "y", "curve"}, readXY({0, 0}))) {
                return false;
            }
            if (t.contains("scale") && !readKeys(reader, t["scale"], child(here, "scale"), timeline.scale,
                                                 {"time", "x", "y", "curve"}, readXY({1, 1}))) {
                return false;
            }
            out.bones.push_back(std::move(timeline));
        }
        return true;
    }

    // Works like readBoneTimelines, but attachment names are resolved within the slot the timeline
    // belongs to, so two slots may use one name for different attachments.
    bool readSlotTimelines(const Json& slots, const std::string& path, Animation& out) {
        if (!slots.is_object()) return reader.fail(path, "expected an object of slot names");
        for (const auto& [name, t] : slots.items()) {
            std::string here = child(path, name);
            SlotTimeline timeline;
            timeline.slot = data_.findSlot(name);
            if (timeline.slot < 0) return reader.fail(here, "unknown slot \"" + name + "\"");
            if (!reader.object(t, here, {"color", "attachment"})) return false;
            // The reference stays valid because the slots are complete before animations are read.
            const SlotData& slot = data_.slots[static_cast<size_t>(timeline.slot)];
            // A slot may omit its colour but a key may not, so presence is asked for and checked
            // separately.
            auto readColor = [this](const Json& k, const std::string& p, Color& v) {
                bool present = false;
                return reader.color(k, p, "color", v, &present) && (present || reader.fail(child(p, "color"), "missing"));
            };
            auto readName = [this, &slot](const Json& k, const std::string& p, int& v) {
                // A Key starts with value 0, which would be the slot's first attachment. -1 must
                // be set here because readAttachmentName leaves the value untouched for null.
                v = -1;
                if (!k.contains("name")) return reader.fail(child(p, "name"), "missing (null hides the slot)");
                // Wraps the value under the field name readAttachmentName looks for, so keys and
                // the setup pose share one lookup while errors still point at name.
                return readAttachmentName(Json{{"attachment", k["name"]}}, child(p, "name"), slot, v);
            };
            if (t.contains("color") &&
                !readKeys(reader, t["color"], child(here, "color"), timeline.color, {"time", "color", "curve"}, readColor)) {
                return false;
            }
            // curve is not an accepted field here, as attachment keys switch without blending.
            if (t.contains("attachment") && !readKeys(reader, t["attachment"], child(here, "attachment"),
                                                      timeline.attachment, {"time", "name"}, readName)) {
                return false;
            }
            out.slots.push_back(std::move(timeline));
        }
        return true;
    }

    // The mirror image of an animation: root bones turn, move and scale the other way along x, and
    // get a negative x scale, so that everything below them shows mirrored.
    Animation mirrored(const Animation& original, const std::string& name) const {
        // Slot timelines, duration and releaseAtEnd are carried over unchanged; only root bones
        // are edited below.
        Animation copy = original;
        copy.name = name;
        for (size_t b = 0; b < data_.bones.size(); ++b) {
            // Children inherit the flip through their parent's transform, so flipping them here as
            // well would apply it twice.
            if (data_.bones[b].parent >= 0) continue;
            auto it = std::find_if(copy.bones.begin(), copy.bones.end(),
                                   [b](const BoneTimeline& t) { return t.bone == static_cast<int>(b); });
            // A root the animation does not touch still needs a timeline to carry the negative
            // scale.
            if (it == copy.bones.end()) {
                copy.bones.push_back({static_cast<int>(b)});
                // push_back may have moved the elements, so the iterator is taken anew.
                it = copy.bones.end() - 1;
            }
            for (Key<float>& k : it->rotate) k.value = -k.value;
            for (Key<Vec2>& k : it->translate) k.value.x = -k.value.x;
            // Must come before the loop below: the added neutral key (1, 1) becomes (-1, 1) there,
            // while an existing key such as (1.2, 0.9) becomes (-1.2, 0.9).
            if (it->scale.empty()) it->scale.push_back({0, {1, 1}});
            for (Key<Vec2>& k : it->scale) k.value.x = -k.value.x;
        }
        return copy;
    }
};

// Logs the problem and builds the result that callers get in place of null: an empty skeleton that
// still knows its source, with ok false.
SkeletonLoadResult failed(const std::string& source, const std::string& problem) {
    log("ANIM: ", source, ": ", problem);
    auto empty = std::make_shared<SkeletonData>();
    empty->source = source;
    return {std::move(empty), false};
}

}  // namespace

SkeletonLoadResult parseSkeleton(std::string_view text, const std::string& source) {
    std::string error;
    const std::optional<Json> parsed = parseJson(text, error);
    if (!parsed) return failed(source, "not valid JSON: " + error);
    const Json& root = *parsed;
    auto data = std::make_shared<SkeletonData>();
    data->source = source;
    Loader loader(*data);
    if (!loader.readRoot(root)) return failed(source, loader.reader.error());
    return {std::move(data), true};
}

SkeletonLoadResult loadSkeletonFile(const std::string& path, const std::string& source) {
    const std::string& name = source.empty() ? path : source;
    std::ifstream file(path, std::ios::binary);
    if (!file) return failed(name, "cannot open " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return parseSkeleton(text.str(), name);
}

}  // namespace engine
