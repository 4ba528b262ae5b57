/*
 * Registers a graphic's tint and touch flag as fields by name.
 */
#include "engine/ui/Graphic.h"

namespace md {

void Graphic::Describe(Type<Graphic>& type) {
    type.Field("colour", &Graphic::colour).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace md
