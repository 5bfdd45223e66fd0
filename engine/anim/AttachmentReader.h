#pragma once
// Reads one attachment of a skeleton file: a vector shape (ellipse, roundedRect, polygon, line,
// arc) or an atlas picture. Internal to engine/anim; the fields are listed in
// docs/skeleton-format.md.

#include "engine/anim/JsonReader.h"
#include "engine/anim/SkeletonData.h"

namespace engine::anim_detail {

// Fills `out` from the JSON at `path`; false (with the reader's error set) when it is malformed.
bool readAttachment(JsonReader& reader, const Json& value, const std::string& path, Attachment& out);

// Points along a circular arc around the origin from `fromDegrees` to `toDegrees`.
[[nodiscard]] std::vector<Vec2> arcPoints(float radius, float fromDegrees, float toDegrees);
// Rounds a closed outline by corner cutting, `iterations` times (0 returns it unchanged).
[[nodiscard]] std::vector<Vec2> smoothClosed(const std::vector<Vec2>& points, int iterations);

}  // namespace engine::anim_detail
