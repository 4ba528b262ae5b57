#include "game/screens/title/TextPage.h"

#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

namespace md {

void TextPage::Describe(Type<TextPage>& type) { type.Field("margin", &TextPage::margin); }
MD_COMPONENT(TextPage);

void TextPage::OnLateFrame() {
    UiRect* rect = Get<UiRect>();
    UiText* text = Get<UiText>();
    if (!rect || !text) return;
    // The rectangle's height is its own size (both vertical anchors together); its width comes
    // from the parent. The lines are centred in it, so the margin falls above and below them.
    float width = rect->LocalRect().Size().x;
    if (width <= 0) return;
    rect->size.y = text->PreferredSize(width, GetApp().Get<UiSystem>().CanvasScale()).y + 2 * margin;
}

}  // namespace md
