#pragma once
// What an edit changed in a template, in the template's own terms, for the live reload's log:
//   "page1/box/size: [1.0,1.0] -> [1.2,1.0]", "page1#TouchDrag/leftX: -8 -> -7", "+ lamp", "- bowl".
// Objects are followed by name ("children") and components by type ("components"), so adding one
// child does not make every later child look changed; anything else is compared as a value.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

// The changes from `before` to `after`, in document order; empty when the two are equal.
[[nodiscard]] std::vector<std::string> describeTemplateChanges(const nlohmann::json& before,
                                                               const nlohmann::json& after);

} // namespace engine
