/*
 * Turns draw orders, light modes, sprite names and material values from content into typed fields,
 * and some of them back into JSON. Read reports a bad value to the LoadContext and carries on,
 * while Decode throws FieldError. For orders and light modes both go through one parser, so they
 * accept the same input.
 */
#include "engine/render/RenderFields.h"

#include <array>
#include <utility>

#include "engine/render/Renderer.h"

namespace md {
namespace {

// The error text in FieldCodec<DrawOrder>::Read lists these names by hand, so a change here needs
// one there too.
constexpr std::array<std::pair<std::string_view, int>, 6> OrderNames{{
    {"floor", DrawOrder::Floor},
    {"decal", DrawOrder::Decal},
    {"shadow", DrawOrder::Shadow},
    {"default", DrawOrder::Default},
    {"shots", DrawOrder::Shots},
    {"overhead", DrawOrder::Overhead},
}};

// Serves both directions: LightOf searches by name, Write by mode.
constexpr std::array<std::pair<std::string_view, LightMode>, 3> LightNames{{
    {"lit", LightMode::Lit},
    {"actor", LightMode::Actor},
    {"unlit", LightMode::Unlit},
}};

// A float is refused even when it is whole, so 60 passes and 60.0 does not. A string must match a
// name exactly, case included.
std::optional<DrawOrder> OrderOf(const nlohmann::json& json) {
    if (json.is_number_integer()) return DrawOrder{json.get<int>()};
    if (json.is_string())
        if (auto named = DrawOrder::Named(json.get<std::string>())) return DrawOrder{*named};
    return std::nullopt;
}

std::optional<LightMode> LightOf(const nlohmann::json& json) {
    if (json.is_string())
        for (auto& [name, mode] : LightNames)
            if (name == json.get<std::string>()) return mode;
    return std::nullopt;
}

}  // namespace

void FieldCodec<SpriteName>::Read(SpriteName& value, const nlohmann::json& json, LoadContext& context) {
    std::string name;
    ReadByDecode(name, json, context);
    // Stored before the check, so a name missing from the atlas is reported but still kept.
    value = std::move(name);
    App* app = App::TryCurrent();
    // An empty name is valid and is not looked up; without a current App there is no atlas to ask.
    if (!app || value.empty()) return;
    const Atlas& atlas = app->Get<Renderer>().GetAtlas();
    if (!atlas.Empty() && !atlas.Sprite(value)) context.Error(fmt::format("no sprite \"{}\" in the atlas", value));
}

std::optional<int> DrawOrder::Named(std::string_view name) {
    for (auto& [orderName, value] : OrderNames)
        if (orderName == name) return value;
    return std::nullopt;
}

void FieldCodec<DrawOrder>::Read(DrawOrder& value, const nlohmann::json& json, LoadContext& context) {
    // On refused input the field keeps the value it had.
    if (auto order = OrderOf(json))
        value = *order;
    else
        context.Error(fmt::format("a whole number or one of floor, decal, shadow, default, shots, overhead; not {}",
                                  json.dump()));
}

DrawOrder FieldCodec<DrawOrder>::Decode(const nlohmann::json& json) {
    if (auto order = OrderOf(json)) return *order;
    throw FieldError("not a draw order");
}

void FieldCodec<LightMode>::Read(LightMode& value, const nlohmann::json& json, LoadContext& context) {
    if (auto mode = LightOf(json))
        value = *mode;
    else
        context.Error(fmt::format("lit, actor or unlit; not {}", json.dump()));
}

nlohmann::json FieldCodec<LightMode>::Write(const LightMode& value) {
    for (auto& [name, mode] : LightNames)
        if (mode == value) return std::string(name);
    return "lit";
}

LightMode FieldCodec<LightMode>::Decode(const nlohmann::json& json) {
    if (auto mode = LightOf(json)) return *mode;
    throw FieldError("not a light mode");
}

void FieldCodec<Material>::Read(Material& value, const nlohmann::json& json, LoadContext& context) {
    if (!json.is_object()) {
        context.Error("material values by name expected, e.g. {glow: 1}");
        return;
    }
    // Entries stand alone: a bad one is reported and the others are still applied.
    for (auto& [name, amount] : json.items()) {
        if (!amount.is_number() || !std::isfinite(amount.get<double>()))
            context.Error(fmt::format("{}: a number expected", name));
        else if (!value.Set(name, amount.get<float>()))
            context.Error(
                fmt::format("no material value \"{}\" (glow, outline, flash, wave, fire, dissolve, ramp, "
                            "tintAmount)",
                            name));
    }
}

// Only the tint's alpha is written, as tintAmount; its colour has no place in this form.
nlohmann::json FieldCodec<Material>::Write(const Material& value) {
    return {{"glow", value.glow}, {"outline", value.outline},   {"flash", value.flash}, {"wave", value.wave},
            {"fire", value.fire}, {"dissolve", value.dissolve}, {"ramp", value.ramp},   {"tintAmount", value.tint.a}};
}

// Starts from a default Material and throws at the first bad entry, so a partly filled one is
// never returned.
Material FieldCodec<Material>::Decode(const nlohmann::json& json) {
    Material material;
    if (!json.is_object()) throw FieldError("material values by name expected");
    for (auto& [name, amount] : json.items())
        if (!amount.is_number() || !material.Set(name, amount.get<float>()))
            throw FieldError(fmt::format("bad material value {}", name));
    return material;
}

}  // namespace md
