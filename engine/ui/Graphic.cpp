/*
 * Exposes to reflection the colour and raycast flag graphics share.
 */
#include "engine/ui/Graphic.h"

namespace engine {

void Graphic::reflect(Reflect<Graphic>& r) {
    r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
