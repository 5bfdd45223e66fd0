#pragma once
// A small skeleton for the runtime's tests: an arm of three bones, a slot with two attachments and
// animations whose values are easy to check by hand.

#include "engine/anim/SkeletonLoader.h"

#include <gtest/gtest.h>

namespace engine::testing {

inline constexpr const char* kTestSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "y": 0},
    {"name": "hand", "parent": "arm", "x": 5, "y": 0},
    {"name": "tail", "parent": "root", "x": -3}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "blob",
     "attachments": {"blob": {"type": "ellipse", "width": 4, "height": 2, "fill": "#ff8800"},
                     "card": {"type": "picture", "picture": "white", "width": 4, "height": 2}}},
    {"name": "eye", "bone": "hand", "color": "#ffffff", "attachment": "open",
     "attachments": {
       "open": {"type": "ellipse", "width": 1, "height": 1, "fill": "#000000"},
       "closed": {"type": "line", "points": [[-0.5, 0], [0.5, 0]], "width": 0.2}
     }}
  ],
  "animations": {
    "raise": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}},
    "lower": {"bones": {"arm": {"rotate": [{"time": 0, "value": -40}, {"time": 1, "value": -40}]}}},
    "wag": {"duration": 0.5, "bones": {"tail": {"rotate": [{"time": 0, "value": 20}]}}},
    "short": {"duration": 0.25, "bones": {"hand": {"translate": [{"time": 0, "x": 0, "y": 1}]}}},
    "blink": {"duration": 0.3, "releaseAtEnd": true,
              "bones": {"arm": {"rotate": [{"time": 0, "value": 60}]}},
              "slots": {"eye": {"attachment": [{"time": 0.1, "name": "closed"}, {"time": 0.2, "name": "open"}],
                                "color": [{"time": 0, "color": "#ff0000"}]}}},
    "card": {"slots": {"body": {"attachment": [{"time": 0, "name": "card"}]}}},
    "l_raise": {"mirrorOf": "raise"}
  }
})";

// The test skeleton, loaded; fails the test when it does not load.
inline std::shared_ptr<const SkeletonData> testSkeleton() {
    SkeletonLoadResult result = parseSkeleton(kTestSkeleton, "test.json");
    EXPECT_TRUE(result.ok);
    return result.data;
}

}  // namespace engine::testing
