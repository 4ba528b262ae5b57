/*
 * Turns a template name into a TemplateRef on two paths: reading content reports a misfit through
 * the LoadContext and returns, while decoding a call's arguments throws FieldError.
 */
#include "engine/scene/FieldCodec.h"

#include "engine/content/Content.h"
#include "engine/scene/App.h"

namespace md {

void FieldCodec<TemplateRef>::Read(TemplateRef& value, const nlohmann::json& json, LoadContext& context) {
    if (json.is_null()) {
        value = {};
        return;
    }
    if (!json.is_string()) return context.Error(fmt::format("expects a template name, not {}", json.dump()));
    value.name = json.get<std::string>();
    // The name stays even when the lookup finds nothing, so target can be null here; Decode throws
    // instead.
    value.target = context.FindTemplate(value.name);
}

TemplateRef FieldCodec<TemplateRef>::Decode(const nlohmann::json& json) {
    if (!json.is_string()) throw FieldError(fmt::format("expects a template name, not {}", json.dump()));
    TemplateRef result{json.get<std::string>(), nullptr};
    result.target = App::Current().GetContent().Template(result.name);
    if (!result.target) throw FieldError(fmt::format("no template \"{}\"", result.name));
    return result;
}

}  // namespace md
