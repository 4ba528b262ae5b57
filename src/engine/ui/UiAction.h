// A handler bound in content by name: a target object, a component type and method, and the
// arguments. `{target: ../.., call: SettingPanel.Close, args: [1]}`. The method is checked when
// content loads; a call that throws is logged and the game goes on.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/Ref.h"

namespace md {

class Object;
struct MethodInfo;
class TypeInfo;

struct UiAction {
    Ref<Object> target;
    std::string call;  // Type.Method
    nlohmann::json args = nlohmann::json::array();
    const TypeInfo* type = nullptr;
    const MethodInfo* method = nullptr;

    void Invoke() const;
};

/// Runs each action in order.
void InvokeAll(const std::vector<UiAction>& actions);

template <>
struct FieldCodec<UiAction> {
    static void Read(UiAction& value, const nlohmann::json& json, LoadContext& context);
    static nlohmann::json Write(const UiAction& value) { return {{"call", value.call}, {"args", value.args}}; }
    static UiAction Decode(const nlohmann::json&) { throw FieldError("an action cannot be sent"); }
    static void Remap(UiAction& value, const RefRemap& remap) { FieldCodec<Ref<Object>>::Remap(value.target, remap); }
};

}  // namespace md
