/*
 * Binds a method named in content to a target object, and calls it later. Read looks up the type
 * and method and checks the argument count at load, so such mistakes are reported then; the target
 * arrives through a callback. Invoke finds the component on the target at call time and logs
 * failures.
 */
#include "engine/ui/UiAction.h"

#include "base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Type.h"

namespace md {

void FieldCodec<UiAction>::Read(UiAction& value, const nlohmann::json& json, LoadContext& context) {
    if (!json.is_object() || !json.contains("call") || !json["call"].is_string()) {
        context.Error("an action is {target: PATH, call: Type.Method, args: [...]}");
        return;
    }
    value.call = json["call"].get<std::string>();
    value.args = json.value("args", nlohmann::json::array());
    // A lone argument may be written without brackets: 5 becomes [5].
    if (!value.args.is_array()) value.args = nlohmann::json::array({value.args});
    size_t dot = value.call.find('.');
    value.type = dot == std::string::npos ? nullptr : TypeInfo::Find(value.call.substr(0, dot));
    if (!value.type) {
        context.Error(fmt::format("no component type in \"{}\"", value.call));
        return;
    }
    value.method = value.type->FindMethod(value.call.substr(dot + 1));
    if (!value.method) {
        context.Error(fmt::format("{} has no method \"{}\"", value.type->name, value.call.substr(dot + 1)));
        return;
    }
    if (value.method->arity != value.args.size()) {
        context.Error(fmt::format("{} takes {} arguments, not {}", value.call, value.method->arity, value.args.size()));
        // Cleared so that Invoke stops at its check rather than calling with the wrong number of
        // arguments.
        value.method = nullptr;
        return;
    }
    std::string path = json.value("target", std::string("."));
    // The callback holds a reference, so `value` must stay where it is until the path is resolved.
    context.ResolveObject(path, [&value](Object* target) { value.target = target; });
}

void UiAction::Invoke() const {
    Object* object = target.Get();
    if (!object || !method || !type) {
        Log::Error("action {}: its target is gone", call);
        return;
    }
    Component* component = object->Get(*type);
    if (!component) {
        Log::Error("action {}: {} has no {}", call, object->Name(), type->name);
        return;
    }
    // A standard exception ends here, so InvokeAll goes on to the next action.
    try {
        method->Call(*component, args);
    } catch (const std::exception& error) {
        Log::Exception(call, error.what());
    }
}

void InvokeAll(const std::vector<UiAction>& actions) {
    for (const UiAction& action : actions) action.Invoke();
}

}  // namespace md
