// The developers' test area: a scene with the log mirror, the frame-rate text, the console and a
// button for each content check. The checks write their results to the log. It is offered only
// when the `editor` setting is on.
#pragma once

#include "game/foundation/core/Singleton.h"

namespace md {

class TestGameAuto : public Singleton<TestGameAuto> {
public:
    static void Describe(Type<TestGameAuto>& type);

    static constexpr const char* SceneName = "testArea";

    /// Whether the game runs inside the editor (the `editor` setting).
    static bool InEditor();
    /// Loads the test area; refused with a warning outside the editor.
    static bool Open();

    /// "checking null item", then "found null item: " + index for each empty catalogue entry, or
    /// "check done".
    void CheckNullItem();
    /// Every text in every language: records, placeholders, characters; "checked texts" at the end.
    void CheckTexts();
    /// Back to the title screen.
    void Leave();

    void OnFirstFrame() override;
};

}  // namespace md
