/*
 * Collects the names of sprites, animation states and sounds from YAML content, C++ source text
 * and built templates, and reports those that the atlas or the bank lacks. One Checker gathers the
 * faults of all three passes. The sources must be scanned before the templates, because that scan
 * records which class plays which state and the template pass looks the states up by class. The
 * result is sorted and freed of duplicates before it is returned.
 */
#include "game/devtools/AssetCheck.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/Yaml.h"
#include "engine/content/Content.h"
#include "engine/render/Atlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "game/combat/bodies/PhysicalBody.h"
#include "game/dungeon/bosses/BossAI.h"
#include "game/dungeon/monsters/EnemyAI.h"

namespace md {

namespace fs = std::filesystem;

namespace {

/// Keys whose whole numbers are bank ids: breakSound, shootSoundID, sounds: [{clip}], ...
bool SoundKey(const std::string& key) {
    // The word may stand anywhere in the key and case is ignored, so shootSoundID and bgMusic both
    // count. The static keeps the regex from being built again for each key.
    static const std::regex pattern("sound|clip|music", std::regex::icase);
    return std::regex_search(key, pattern);
}

/// Keys whose texts are sprite names: icon, Icon, sprite, scrollSprite, image, sprites, ...
bool SpriteKey(const std::string& key) {
    // The $ ties the word to the end of the key: scrollSprite and Icons match, spriteScale does
    // not.
    static const std::regex pattern("(icon|sprite|image|picture)s?$", std::regex::icase);
    return std::regex_search(key, pattern);
}

// Gathers the faults of one run. It keeps references to the atlas and the bank, so both must
// outlive it.
class Checker {
public:
    Checker(const Atlas& atlas, const std::set<int>& bank) : atlas(atlas), bank(bank) {
        // An animation is named controller_state and either part may hold underscores, so each
        // tail is kept: boss_fire_idle yields both fire_idle and idle. State can therefore accept
        // a name without knowing its controller.
        for (const std::string& name : atlas.AnimationNames())
            for (size_t at = name.find('_'); at != std::string::npos; at = name.find('_', at + 1))
                states.insert(name.substr(at + 1));
    }

    std::vector<std::string> faults;

    void Sound(const std::string& where, int id) {
        // A negative id is passed over; 0 is looked up like any other id.
        if (id >= 0 && !bank.contains(id)) faults.push_back(fmt::format("{}: sound {} is not in the bank", where, id));
    }
    void Sprite(const std::string& where, const std::string& name) {
        if (name.empty() || name.front() == '.' || name.front() == '/') return;  // a reference, not a picture
        if (!atlas.Sprite(name)) faults.push_back(fmt::format("{}: no sprite \"{}\" in the atlas", where, name));
    }
    void Animation(const std::string& where, const std::string& controller, const std::string& state) {
        // Controller fox with state idle is looked up as fox_idle.
        std::string name = controller + "_" + state;
        if (!atlas.Animation(name)) faults.push_back(fmt::format("{}: no animation \"{}\" in the atlas", where, name));
    }
    /// A state that code plays on whatever animator it holds: some controller must have it.
    void State(const std::string& where, const std::string& state) {
        if (!states.contains(state))
            faults.push_back(fmt::format("{}: animation state \"{}\" is in no controller of the atlas", where, state));
    }

    // With soundTable set, a plain "id" key anywhere in the document is read as a sound id too.
    void Document(const YamlDocument& doc, bool soundTable) { Walk(doc, doc.root, soundTable); }

    // Reads the file line by line and applies the patterns to the text, without parsing C++. A
    // call is found only when the part that its pattern covers stands on one line, and only with a
    // literal name or number.
    void Source(const fs::path& file, const std::string& shown) {
        // Matches animator->Play("run") and gives run. The backslash before the last quote keeps
        // the bracket and quote from ending the raw string early; the regex reads it as a plain
        // quote.
        static const std::regex played(
            R"((?:animator|Animator|anim|animate)\w*\s*(?:\(\))?\s*(?:->|\.)\s*(?:Play|Restart)\(\s*"([^"]+)\")");
        // Has two capture groups: the first for a name passed to a call, the second for one
        // assigned to animatorID. One match fills just one of them.
        static const std::regex monster(
            R"(\b(?:PlayAnimation|PlayAnimationATK|PlayAndBlockAnimation|OnPlayerAnimatonATK|CmdPlayerAnimationATK|ATK)\(\s*"([^"]+)\"|\banimatorID\s*=\s*"([^"]+)\")");
        // The number may be followed by a comma, a bracket or a plus, so Play(12 + n) is checked
        // for its base, 12.
        static const std::regex soundCall(R"(\bPlay(?:Background|Music|WithPitch|At)?\(\s*(\d+)\s*[,)+])");
        static const std::regex constants(R"(constexpr\s+int\s+([^;]*);)");
        static const std::regex named(R"((\w+)\s*=\s*(\d+))");
        static const std::regex soundName("Sound|Music|Click$");
        static const std::regex soundEnum(R"(enum\s+class\s+SoundType\s*\{([^}]*)\})");
        static const std::regex soundField(R"(\bint\s+(\w*(?:[Ss]ound|Music)\w*)\s*=\s*(\d+)\s*;)");
        // Needs a letter in the first column, so void Fox::Bark() { gives Fox, while an indented
        // call inside a body leaves the owner as it is.
        static const std::regex definition(R"(^[A-Za-z][\w:<>,*& ]*?\b(\w+)::~?\w+\()");
        std::ifstream in(file);
        std::string line;
        std::string owner;  // the class whose member function the line is in
        for (int number = 1; std::getline(in, line); number++) {
            // The owner stays until the next definition, so the lines of a body are credited to
            // its class. While it is empty, states are checked but not recorded for the template
            // pass.
            if (std::smatch match; std::regex_search(line, match, definition)) owner = match[1];
            std::string where = fmt::format("{}:{}", shown, number);
            // The matches point into line, so each is used before the next getline overwrites it.
            auto each = [&](const std::regex& pattern, auto&& use) {
                for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it) use(*it);
            };
            each(played, [&](const std::smatch& match) { State(where, match[1]); });
            each(monster, [&](const std::smatch& match) {
                // The literal goes through EnemyAI::AtlasState, and the result is what gets
                // checked and recorded.
                std::string state = EnemyAI::AtlasState(match[1].matched ? match[1].str() : match[2].str());
                State(where, state);
                // Kept for Template, which can ask the stricter question of whether one boss's own
                // controller has the state.
                if (!owner.empty()) bodyStates[owner].push_back({state, where});
            });
            each(soundCall, [&](const std::smatch& match) { Sound(where, std::stoi(match[1])); });
            // A field that starts at 0 holds no sound yet.
            each(soundField, [&](const std::smatch& match) {
                if (int id = std::stoi(match[2]); id > 0) Sound(where, id);
            });
            // Checks the name = number pairs of a list. With all false, the name must match
            // soundName: from "hitSound = 12, hitCount = 3" only 12 is checked. The SoundType enum
            // passes true, as its entries need no such name.
            auto namedIds = [&](const std::string& list, bool all) {
                for (std::sregex_iterator it(list.begin(), list.end(), named), end; it != end; ++it)
                    if (all || std::regex_search((*it)[1].str(), soundName)) Sound(where, std::stoi((*it)[2]));
            };
            each(constants, [&](const std::smatch& match) { namedIds(match[1], false); });
            each(soundEnum, [&](const std::smatch& match) { namedIds(match[1], true); });
        }
    }

private:
    // Goes down the whole tree. Arrays are only passed through, so the rules below see the keys of
    // the objects inside them.
    void Walk(const YamlDocument& doc, const nlohmann::json& node, bool soundTable) {
        if (node.is_array()) {
            for (const nlohmann::json& item : node) Walk(doc, item, soundTable);
            return;
        }
        if (!node.is_object()) return;
        for (auto& [key, value] : node.items()) {
            std::string where = doc.Where(value);
            if (key == "SpriteAnimator" && value.is_object()) {
                // Scenes only: a template's animators are checked as built, with what they extend.
                if (scene && value.contains("controller") && value["controller"].is_string())
                    Animation(where, value["controller"], value.value("state", "idle"));
                // Leaves out the rest of the loop body, so the controller rule below does not
                // check the same animator again as if it started idle.
                continue;
            }
            if (key == "controller" && value.is_string() && !value.get<std::string>().empty())
                Animation(where, value, "idle");  // a skin's frames: every animator starts idle
            // Only whole numbers are taken here. In sounds: [{clip: 5}] the list item is an
            // object, so nothing happens until the walk at the end of the loop reaches the clip
            // key.
            if (SoundKey(key) || (soundTable && key == "id"))
                ForEach(value, [&](const nlohmann::json& item) {
                    if (item.is_number_integer()) Sound(doc.Where(item), item.get<int>());
                });
            if (SpriteKey(key))
                ForEach(value, [&](const nlohmann::json& item) {
                    if (item.is_string()) Sprite(doc.Where(item), item.get<std::string>());
                });
            // Runs after the key's own rules, so nested objects are checked whatever their parent
            // key is called.
            Walk(doc, value, soundTable);
        }
    }
    // Hands over the items of a list one by one, or a single value as it is, so that icon: a and
    // icons: [a, b] share one rule.
    template <class F>
    static void ForEach(const nlohmann::json& value, F&& use) {
        if (value.is_array())
            for (const nlohmann::json& item : value) use(item);
        else
            use(value);
    }

public:
    // Must be set before Document is called for a file; Walk reads it to decide whether animator
    // blocks are checked as written.
    bool scene = false;

    /// A boss's states that a class of its template plays must be in the boss's own frames.
    /// Bosses only: a boss's schedule names states of its own, while monsters and pets share
    /// theirs and play a few only under a flag of one template (the fox's head turn).
    void Template(const std::string& name, const Object& root) {
        std::vector<PhysicalBody*> bodies = root.GetAllInChildren<PhysicalBody>(true);
        // With two bodies, which one a state is for is unclear.
        if (bodies.size() != 1 || !dynamic_cast<BossAI*>(bodies[0])) return;
        // A template may leave the body to find its animator: the first one under it.
        const SpriteAnimator* animator = bodies[0]->animator.Get();
        if (!animator) animator = bodies[0]->GetObject().GetInChildren<SpriteAnimator>(true);
        if (!animator || animator->controller.empty()) return;
        std::set<std::string> classes;
        // A list of objects still to visit takes the place of recursion. The visiting order does
        // not matter, since only a set of class names comes out.
        std::vector<const Object*> open{&root};
        while (!open.empty()) {
            const Object* object = open.back();
            open.pop_back();
            for (const auto& component : object->Components()) classes.insert(component->GetType().name);
            for (const Object* child : object->Children()) open.push_back(child);
        }
        for (const std::string& type : classes) {
            // bodyStates is keyed by the class names found in the source text, so a component is
            // matched only when its registered type name is spelled like its C++ class.
            auto found = bodyStates.find(type);
            if (found == bodyStates.end()) continue;
            for (const auto& [state, where] : found->second)
                if (!atlas.Animation(animator->controller + "_" + state))
                    faults.push_back(fmt::format("template {}: {} plays \"{}\" ({}), which {} has not", name, type,
                                                 state, where, animator->controller));
        }
    }

private:
    const Atlas& atlas;
    const std::set<int>& bank;
    std::set<std::string> states;
    // Class name to pairs of state and file:line, filled by Source and read by Template.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> bodyStates;
};

// A missing folder gives an empty list. Extensions are compared exactly, and sorting makes the
// order independent of the file system.
std::vector<fs::path> Files(const fs::path& folder, std::initializer_list<const char*> extensions) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        for (const char* extension : extensions)
            if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::set<int> AssetCheck::BankIds(const fs::path& bakedFolder) {
    std::set<int> ids;
    std::ifstream file(bakedFolder / "audio" / "sounds.json");
    // Parsing with exceptions off gives a discarded value on bad JSON, and a missing file gives
    // null. Neither is an object, so both end as an empty set.
    nlohmann::json index = file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json();
    if (!index.is_object()) return ids;
    for (const char* kind : {"sounds", "music"})
        if (index.contains(kind) && index[kind].is_object())
            for (auto& [key, entry] : index[kind].items()) {
                int id = 0;
                auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
                // The whole key must be a number: "12" goes in, "12b" and an empty key do not.
                if (error == std::errc() && end == key.data() + key.size()) ids.insert(id);
            }
    return ids;
}

std::vector<std::string> AssetCheck::Faults(const Atlas& atlas, const std::set<int>& bank,
                                            const fs::path& contentFolder, const fs::path& sourceFolder) {
    Checker checker(atlas, bank);
    // Without an atlas each name would count as a fault, so the run ends with this one.
    if (atlas.Empty()) return {"art: no baked atlas to check the names with"};
    // The run goes on, as the art can still be checked; sound ids from 0 up are then reported as
    // well.
    if (bank.empty()) checker.faults.push_back("sound: no baked sound bank to check the ids with");
    for (const char* part : {"templates", "scenes", "data"})
        for (const fs::path& file : Files(contentFolder / part, {".yaml"})) {
            // A file scenes/a.yaml in the content folder is shown as content/scenes/a.yaml,
            // wherever the folder lies on disk.
            std::string shown = (fs::path("content") / fs::relative(file, contentFolder)).string();
            try {
                YamlDocument doc = LoadYaml(file, shown);
                checker.scene = std::string(part) == "scenes";
                // Only tables directly in a folder named audio under data have their "id" keys
                // read as sounds; elsewhere an id may belong to anything.
                checker.Document(doc, std::string(part) == "data" && file.parent_path().filename() == "audio");
            } catch (const YamlError& error) {
                // A file that cannot be read as YAML becomes one fault, and the remaining files
                // are still checked.
                checker.faults.push_back(error.what());
            }
        }
    // Paths are shown relative to the parent, so they keep the source folder's own name, as in
    // src/game/x.cpp.
    fs::path shownRoot = sourceFolder.parent_path();
    for (const fs::path& file : Files(sourceFolder / "game", {".cpp", ".h"}))
        checker.Source(file, fs::relative(file, shownRoot).string());
    // The templates as built, so that an animator's state meets the controller it extends, and
    // a body meets the states that the code of its template's classes plays on it.
    Content& content = App::Current().GetContent();
    for (const std::string& name : content.TemplateNames()) {
        const Object* root = content.Template(name);
        if (!root) continue;
        for (const SpriteAnimator* animator : root->GetAllInChildren<SpriteAnimator>(true))
            if (!animator->controller.empty())
                checker.Animation(fmt::format("template {}: {}", name, animator->GetObject().Name()),
                                  animator->controller, animator->state);
        checker.Template(name, *root);
    }
    // std::unique drops only equal neighbours, so the sort has to come first.
    std::sort(checker.faults.begin(), checker.faults.end());
    checker.faults.erase(std::unique(checker.faults.begin(), checker.faults.end()), checker.faults.end());
    return checker.faults;
}

std::vector<std::string> AssetCheck::CheckContent(fs::path sourceFolder) {
    App& app = App::Current();
    fs::path contentFolder = fs::absolute(Content::FolderFor(app));
    if (sourceFolder.empty()) {
        fs::path folder = contentFolder.lexically_normal();
        // A path with a closing slash has an empty file name: /game/content/ first becomes
        // /game/content, so that the next parent_path gives /game and the sources are sought in
        // /game/src rather than in /game/content/src.
        if (folder.filename().empty()) folder = folder.parent_path();
        sourceFolder = folder.parent_path() / "src";
    }
    // The temporary set from BankIds lives until this full expression ends, which covers the
    // Checker's reference to it inside Faults.
    return Faults(app.Get<Renderer>().GetAtlas(), BankIds(app.Config().bakedFolder), contentFolder, sourceFolder);
}

}  // namespace md
