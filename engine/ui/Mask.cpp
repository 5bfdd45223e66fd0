/*
 * Exposes the mask's one field, showMaskGraphic, to reflection by name.
 */
#include "engine/ui/Mask.h"

namespace engine {

void Mask::reflect(Reflect<Mask>& r) { r.field("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace engine
