// How drawing values are written in content: a draw order by number or by name
// (`order: floor`), a light mode by name (`light: actor`), material values by name
// (`material: {glow: 1}`) and colours as three or four numbers from 0 to 1.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/scene/FieldCodec.h"

namespace md {

/// A sorting layer or an order within one: a number, or one of the names below.
struct DrawOrder {
    int value = 0;
    bool operator==(const DrawOrder&) const = default;

    static constexpr int Floor = -100;
    static constexpr int Decal = -80;
    static constexpr int Shadow = -60;
    static constexpr int Default = 0;
    static constexpr int Shots = 60;
    static constexpr int Overhead = 100;
    /// The value of a name, or nothing when it is not one.
    static std::optional<int> Named(std::string_view name);
};

/// The name of a picture in the atlas. Content that names one the bake did not make is a fault,
/// found when the content is read (once there is a baked atlas to look in).
struct SpriteName : std::string {
    SpriteName() = default;
    SpriteName(const char* name) : std::string(name) {}
    SpriteName(std::string name) : std::string(std::move(name)) {}
    // Assigning a text reuses the storage, as a string would: animators set names every frame.
    using std::string::operator=;
};

template <>
struct FieldCodec<SpriteName> {
    static void Read(SpriteName& value, const nlohmann::json& json, LoadContext& context);
    static nlohmann::json Write(const SpriteName& value) { return static_cast<const std::string&>(value); }
    static SpriteName Decode(const nlohmann::json& json) { return FieldCodec<std::string>::Decode(json); }
    static void Remap(SpriteName&, const RefRemap&) {}
};

template <>
struct FieldCodec<DrawOrder> {
    static void Read(DrawOrder& value, const nlohmann::json& json, LoadContext& context);
    static nlohmann::json Write(const DrawOrder& value) { return value.value; }
    static DrawOrder Decode(const nlohmann::json& json);
    static void Remap(DrawOrder&, const RefRemap&) {}
};

template <>
struct FieldCodec<LightMode> {
    static void Read(LightMode& value, const nlohmann::json& json, LoadContext& context);
    static nlohmann::json Write(const LightMode& value);
    static LightMode Decode(const nlohmann::json& json);
    static void Remap(LightMode&, const RefRemap&) {}
};

template <>
struct FieldCodec<Material> {
    static void Read(Material& value, const nlohmann::json& json, LoadContext& context);
    static nlohmann::json Write(const Material& value);
    static Material Decode(const nlohmann::json& json);
    static void Remap(Material&, const RefRemap&) {}
};

}  // namespace md
