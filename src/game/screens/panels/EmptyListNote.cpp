/*
 * Compares the count of shown rows with the note's visibility each frame, and switches the note
 * only when the two disagree.
 */
#include "game/screens/panels/EmptyListNote.h"

#include "engine/scene/Object.h"

namespace md {

void EmptyListNote::Describe(Type<EmptyListNote>& type) {
    type.Field("list", &EmptyListNote::list).Field("line", &EmptyListNote::line);
}
MD_COMPONENT(EmptyListNote);

int EmptyListNote::Rows(const Object& list) {
    int rows = 0;
    // A row marked destroyed stops counting even while it is still among the children.
    for (const Object* row : list.Children()) rows += row->IsActiveSelf() && !row->IsDestroyed();
    return rows;
}

void EmptyListNote::OnFrame() {
    Object* shown = line.Get();
    const Object* rows = list.Get();
    if (!shown || !rows) return;
    bool empty = Rows(*rows) == 0;
    if (shown->IsActive() != empty) shown->SetActive(empty);
}

}  // namespace md
