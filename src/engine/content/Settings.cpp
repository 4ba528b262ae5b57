// The settings: content/settings.yaml names every setting with its default; the player's
// settings.yaml may override any of them with a value of the same kind.
#include <fmt/format.h>

#include "engine/content/ContentLibrary.h"

namespace md {
namespace {

using Json = nlohmann::json;

// The setting is a full dotted name, as MergeChecked builds it, so a nested one is listed as
// "parent.child".
struct Choice {
    std::string_view setting;
    std::vector<std::string_view> values;
};

const Choice Choices[] = {
    {"platform", {"desktop", "android", "iphone"}},
};

// Words for the fault texts, fitting "expects {}, not ...". Signed and unsigned integers read the
// same, since they differ only in how the value is stored.
const char* KindName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "a mapping";
    default: return "a value";
    }
}

bool SameKind(const Json& defaultValue, const Json& value) {
    // A null default states no kind, so the player may put anything in its place.
    if (defaultValue.is_null()) return true;
    // A default of 0.5 accepts 2, but a default of 2 refuses 0.5. The float case is settled here,
    // so is_number below can only mean a whole number.
    if (defaultValue.is_number_float()) return value.is_number();
    if (defaultValue.is_number()) return value.is_number_integer() || value.is_number_unsigned();
    return defaultValue.type() == value.type();
}

std::string ChoiceFault(const std::string& key, const Json& value) {
    for (const Choice& choice : Choices) {
        if (choice.setting != key) continue;
        for (std::string_view allowed : choice.values)
            if (value == allowed) return {};
        std::string list;
        for (std::string_view allowed : choice.values) list += fmt::format("{}{}", list.empty() ? "" : ", ", allowed);
        return fmt::format("expects one of {}, not {}", list, value.dump());
    }
    return {};
}

// A faulty entry is reported and passed over, so its default stays and the entries after it still
// merge.
void MergeChecked(Content::Library& library, Json& into, const YamlDocument& doc, const Json& over,
                  const std::string& prefix) {
    for (auto& [key, valuePointer] : doc.OrderedItems(over)) {
        const Json& value = *valuePointer;
        std::string name = prefix.empty() ? key : fmt::format("{}.{}", prefix, key);
        Source at{&doc, &value};
        auto target = into.find(key);
        if (target == into.end()) {
            library.Fault(at, name, "no such setting");
        } else if (target->is_object() && value.is_object()) {
            // Going down instead of replacing keeps the defaults of the keys that the player's
            // mapping leaves out.
            MergeChecked(library, *target, doc, value, name);
        } else if (!SameKind(*target, value)) {
            library.Fault(at, name, fmt::format("expects {}, not {}", KindName(*target), value.dump()));
        } else if (std::string fault = ChoiceFault(name, value); !fault.empty()) {
            library.Fault(at, name, fault);
        } else {
            *target = value;
        }
    }
}

}  // namespace

// The defaults load first because they decide which names and kinds the player's file may use. A
// failure there is reported, yet the player's file is still read.
void Content::Library::LoadSettings() {
    try {
        YamlDocument defaults = LoadYaml(folder / "settings.yaml", DisplayName(folder / "settings.yaml"));
        if (defaults.root.is_object())
            settings = std::move(defaults.root);
        else
            Fault(Source{&defaults, &defaults.root}, "", "expects a mapping of settings");
    } catch (const YamlError& error) {
        Fault(error.what());
    }
    std::filesystem::path player = dataFolder / "settings.yaml";
    // With an empty data folder the path above is just settings.yaml in the working directory, so
    // the folder is tested before the file.
    if (dataFolder.empty() || !std::filesystem::exists(player)) return;
    try {
        YamlDocument override = LoadYaml(player, player.string());
        if (override.root.is_null()) return;
        if (!override.root.is_object()) {
            Fault(Source{&override, &override.root}, "", "expects a mapping of settings");
            return;
        }
        MergeChecked(*this, settings, override, override.root, "");
    } catch (const YamlError& error) {
        Fault(error.what());
    }
}

}  // namespace md
