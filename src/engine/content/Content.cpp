/*
 * Loads templates, tables and scenes from the content folder and builds objects from them.
 * Templates and tables are read once, on first use, by LoadAll; scene files are merely listed at
 * the start and read when a scene is built or checked. Resolve and ExpandChildren turn definitions
 * that refer to other templates into complete ones, which ContentBuilder then makes into objects.
 * Problems go through Fault, which logs and counts them while the work continues with what is
 * usable.
 */
#include "engine/content/Content.h"

#include <cstdlib>
#include <thread>
#include <variant>

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/content/ContentBuilder.h"
#include "engine/content/ContentLibrary.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Object.h"

namespace md {
namespace {

constexpr unsigned MaxParseThreads = 4;

// A parsed file: a table, or templates as written, with the faults found in them.
struct ParsedFile {
    // Sources in the definitions and faults point to this document. Being held by pointer, it
    // keeps its address when ownership moves on to the library.
    std::unique_ptr<YamlDocument> doc;
    std::vector<ObjectDef> templates;
    std::vector<std::pair<Source, std::string>> faults;  // where, and the line to report
    std::string error;                                   // the file could not be read
};

// Reading and describing files is most of the loading time and files are independent, so they
// are handled on a few threads; everything that touches the App happens on the calling thread.
std::vector<ParsedFile> ParseFiles(const std::vector<std::filesystem::path>& paths,
                                   const std::vector<std::string>& names, size_t templateFiles) {
    std::vector<ParsedFile> results(paths.size());
    std::atomic<size_t> next{0};
    // Each thread claims the next index from the counter, so no file is handled twice, and writes
    // only to that index's result. The vector has its full size beforehand and never moves under
    // the threads.
    auto work = [&] {
        for (size_t i = next++; i < paths.size(); i = next++) {
            ParsedFile& file = results[i];
            try {
                file.doc = std::make_unique<YamlDocument>(LoadYaml(paths[i], names[i]));
            } catch (const YamlError& error) {
                file.error = error.what();
                continue;
            }
            // Template files come first in the list; for the tables after them, reading the YAML
            // is all there is to do.
            if (i >= templateFiles) continue;
            const YamlDocument& doc = *file.doc;
            // Faults are stored here and not reported, because the library's Fault changes shared
            // lists and must run on the calling thread.
            FaultSink sink = [&](const Source& at, const std::string& path, const std::string& message) {
                file.faults.emplace_back(at, path.empty() ? message : fmt::format("{}: {}", path, message));
            };
            // An empty file has a null root, which is accepted and yields no templates.
            if (!doc.root.is_object() && !doc.root.is_null()) {
                sink(Source{&doc, &doc.root}, "", "expects a mapping of template names to objects");
                continue;
            }
            for (auto& [name, node] : doc.OrderedItems(doc.root))
                file.templates.push_back(ParseObject(doc, *node, name, "extends", "", sink));
        }
    };
    // With 10 files and 8 hardware threads this gives 4, with one file 1. hardware_concurrency may
    // return 0 when it does not know, hence the lower bound.
    unsigned threads = std::min<unsigned>(
        {MaxParseThreads, std::max(1u, std::thread::hardware_concurrency()), static_cast<unsigned>(paths.size())});
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread does a share of the work too.
    for (unsigned i = 1; i < threads; i++) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    return results;
}

// For the folder content/data, the path content/data/items/swords.yaml becomes "items/swords",
// with forward slashes on every platform.
std::string NameWithoutExtension(const std::filesystem::path& path, const std::filesystem::path& folder) {
    std::filesystem::path relative = std::filesystem::relative(path, folder);
    relative.replace_extension();
    return relative.generic_string();
}

}  // namespace

std::vector<std::filesystem::path> YamlFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return files;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".yaml") files.push_back(entry.path());
    // Directory order is unspecified. Sorting makes the order of faults, and which of two equally
    // named templates is kept, the same on every run.
    std::sort(files.begin(), files.end());
    return files;
}

// Messages begin with "content" wherever the folder really is, so data/items.yaml below it reads
// content/data/items.yaml.
std::string Content::Library::DisplayName(const std::filesystem::path& path) const {
    return (std::filesystem::path("content") / std::filesystem::relative(path, folder)).generic_string();
}

void Content::Library::Fault(const Source& at, const std::string& path, const std::string& message) {
    // A template's node is read again for every scene object made from it.
    if (at.node && !faultsSeen.emplace(at.node, message).second) {
        // A repeated fault is counted but not logged again. BuildScene compares the count, so a
        // scene that meets a known fault still reports failure.
        faultsFound++;
        return;
    }
    std::string file = at.doc ? at.doc->file : "content";
    Fault(path.empty() ? fmt::format("{}:{}: {}", file, at.Line(), message)
                       : fmt::format("{}:{}: {}: {}", file, at.Line(), path, message));
}

void Content::Library::Fault(std::string line) {
    faultsFound++;
    Log::Error("{}", line);
    faults.push_back(std::move(line));
}

void Content::Library::LoadAll() {
    if (loaded) return;
    // Set before the work, so a load that found faults is not tried again.
    loaded = true;
    std::vector<std::filesystem::path> templateFiles = YamlFilesUnder(folder / "templates");
    std::vector<std::filesystem::path> tableFiles = YamlFilesUnder(folder / "data");
    // Templates first, tables after: ParseFiles and the loop below tell them apart by index alone.
    std::vector<std::filesystem::path> paths = templateFiles;
    paths.insert(paths.end(), tableFiles.begin(), tableFiles.end());
    std::vector<std::string> names;
    names.reserve(paths.size());
    for (const auto& path : paths) names.push_back(DisplayName(path));
    std::vector<ParsedFile> parsed = ParseFiles(paths, names, templateFiles.size());

    for (size_t i = 0; i < paths.size(); i++) {
        ParsedFile& file = parsed[i];
        if (!file.doc) {
            Fault(file.error);
            continue;
        }
        for (auto& [at, line] : file.faults) Fault(at, "", line);
        if (i >= templateFiles.size()) {
            tables.emplace(NameWithoutExtension(paths[i], folder / "data"), std::move(file.doc));
            continue;
        }
        for (ObjectDef& def : file.templates) {
            auto existing = ownDefinitions.find(def.name);
            // The first definition is kept, and the fault is placed at the later one and names the
            // earlier.
            if (existing != ownDefinitions.end()) {
                Fault(def.at, def.name,
                      fmt::format("template \"{}\" is also defined at {}:{}", def.name, existing->second.at.doc->file,
                                  existing->second.at.Line()));
                continue;
            }
            // Copied first, since def.name is emptied when def is moved into the map.
            std::string name = def.name;
            ownDefinitions.emplace(std::move(name), std::move(def));
        }
        // The definitions still point into this document for their lines and file name, so it must
        // live as long as they do.
        templateDocuments.push_back(std::move(file.doc));
    }
}

// Returns a template that is already built, builds it otherwise, and gives null for a name nobody
// defined.
Object* Content::Library::BuildTemplate(App& app, std::string_view name) {
    if (auto found = templates.find(name); found != templates.end()) return found->second;
    if (!ownDefinitions.contains(name)) return nullptr;
    ContentBuilder builder(app, *this);
    Object* made = builder.Template(name);
    builder.Finish();
    return made;
}

// Gives the definition with its base and its children's templates worked in, and remembers it.
// Names in progress are held in resolving, which breaks cycles: if A extends B and B extends A,
// resolving A reaches B, which finds A in progress, reports the fault and stands without a base; A
// is then laid over that. Null means the name is unknown or still in progress.
const ObjectDef* Content::Library::Resolve(std::string_view name) {
    if (auto found = resolved.find(name); found != resolved.end()) return &found->second;
    auto own = ownDefinitions.find(name);
    if (own == ownDefinitions.end() || resolving.contains(name)) return nullptr;
    resolving.emplace(name);
    const ObjectDef& def = own->second;
    ObjectDef result;
    if (def.base.empty()) {
        result = def;
    } else if (resolving.contains(def.base)) {
        Fault(def.baseAt, "extends", fmt::format("\"{}\" extends itself through \"{}\"", name, def.base));
        result = def;
    } else if (const ObjectDef* base = Resolve(def.base)) {
        // Starts from a copy of the finished base and lays the own definition over it. The copy
        // also brings the base's name, so the name is set again.
        result = *base;
        result.name = std::string(name);
        Overlay(result, def);
    } else {
        Fault(def.baseAt, "extends", fmt::format("no template \"{}\"", def.base));
        result = def;
    }
    result.base.clear();
    // Must run while the name is still in resolving; that is how a template that holds itself as a
    // child is noticed.
    ExpandChildren(result, "", "extends");
    resolving.erase(resolving.find(name));
    return &resolved.emplace(std::string(name), std::move(result)).first->second;
}

// Replaces each child that names a template by that template with the child's own settings on top,
// then goes down into the result. The baseKey is the word used in the file, so that the fault's
// path matches what was written.
void Content::Library::ExpandChildren(ObjectDef& def, const std::string& path, std::string_view baseKey) {
    for (ObjectDef& child : def.children) {
        std::string childPath = JoinPath(path, child.name);
        if (!child.base.empty()) {
            const ObjectDef* base = resolving.contains(child.base) ? nullptr : Resolve(child.base);
            if (!base) {
                // Resolve gives null for two reasons; a name that is defined can only have failed
                // because it is in progress.
                bool exists = ownDefinitions.contains(child.base);
                Fault(child.baseAt, JoinPath(childPath, baseKey),
                      exists ? fmt::format("\"{}\" contains itself", child.base)
                             : fmt::format("no template \"{}\"", child.base));
                child.base.clear();
            } else {
                // The child's own settings are moved out before the template overwrites them.
                // Their base is cleared so that the overlay cannot bring back a name that has
                // already been applied.
                ObjectDef own = std::move(child);
                child = *base;
                child.name = own.name;
                own.base.clear();
                Overlay(child, own);
            }
        }
        ExpandChildren(child, childPath, baseKey);
    }
}

// The definitions point into doc, so the caller has to keep it until the objects are built.
std::vector<ObjectDef> Content::Library::SceneObjects(const YamlDocument& doc) {
    std::vector<ObjectDef> objects;
    auto add = [&](const nlohmann::json& node, const std::string& name) {
        ObjectDef own = ParseObject(doc, node, name, "template", name, Sink());
        if (own.base.empty()) {
            ExpandChildren(own, own.name, "template");
            objects.push_back(std::move(own));
            return;
        }
        const ObjectDef* base = Resolve(own.base);
        if (!base) {
            Fault(own.baseAt, JoinPath(own.name, "template"), fmt::format("no template \"{}\"", own.base));
            objects.push_back(std::move(own));
            return;
        }
        ObjectDef result = *base;
        Overlay(result, own);
        // An entry without a name takes its template's. This comes before ExpandChildren because
        // the name starts the path in fault messages.
        result.name = own.name.empty() ? own.base : own.name;
        ExpandChildren(result, result.name, "template");
        objects.push_back(std::move(result));
    };
    // A list gives its entries no names, while a mapping gives its keys, in written order. An
    // empty file is a scene without objects.
    if (doc.root.is_array()) {
        for (const nlohmann::json& node : doc.root) add(node, "");
    } else if (doc.root.is_object()) {
        for (auto& [name, node] : doc.OrderedItems(doc.root)) add(*node, name);
    } else if (!doc.root.is_null()) {
        Fault(Source{&doc, &doc.root}, "", "expects a list or a mapping of objects");
    }
    return objects;
}

Content::Content(App& app) : library(std::make_unique<Library>()), app(app) {
    library->folder = FolderFor(app);
    library->dataFolder = app.Config().dataFolder;
    // A folder set in the configuration wins over the platform's.
    if (library->dataFolder.empty() && app.Config().platform) library->dataFolder = app.GetPlatform().DataFolder();
    library->LoadSettings();
    for (const auto& path : YamlFilesUnder(library->folder / "scenes"))
        library->scenes.emplace(NameWithoutExtension(path, library->folder / "scenes"), path);
}

// Defined here, where Library is a complete type, as unique_ptr needs that to delete it.
Content::~Content() = default;

// The configuration comes first, then the environment variable if it is not empty, then "content"
// in the working directory.
std::filesystem::path Content::FolderFor(const App& app) {
    if (!app.Config().contentFolder.empty()) return app.Config().contentFolder;
    if (const char* folder = std::getenv("MORROWDEEP_CONTENT"); folder && *folder) return folder;
    return "content";
}

void Content::EnsureLoaded() { library->LoadAll(); }

const nlohmann::json& Content::Settings() const { return library->settings; }

// Walks down one dotted part at a time: "video.scale" looks up "video" and then "scale" inside it.
// An empty key gives the whole settings; a missing part, or one below a value that is no object,
// gives null.
const nlohmann::json* Content::FindSetting(std::string_view key) const {
    const nlohmann::json* at = &library->settings;
    while (!key.empty()) {
        size_t dot = key.find('.');
        std::string_view part = key.substr(0, dot);
        key = dot == std::string_view::npos ? std::string_view() : key.substr(dot + 1);
        if (!at->is_object()) return nullptr;
        auto found = at->find(part);
        if (found == at->end()) return nullptr;
        at = &*found;
    }
    return at;
}

const Object* Content::Template(std::string_view name) {
    EnsureLoaded();
    return library->BuildTemplate(app, name);
}

std::vector<std::string> Content::TemplateNames() {
    EnsureLoaded();
    std::vector<std::string> names;
    for (auto& [name, def] : library->ownDefinitions) names.push_back(name);
    return names;
}

const YamlDocument* Content::TableDocument(std::string_view name) {
    EnsureLoaded();
    auto found = library->tables.find(name);
    return found == library->tables.end() ? nullptr : found->second.get();
}

const nlohmann::json* Content::Table(std::string_view name) {
    const YamlDocument* doc = TableDocument(name);
    return doc ? &doc->root : nullptr;
}

std::vector<std::string> Content::TableNames() {
    EnsureLoaded();
    std::vector<std::string> names;
    for (auto& [name, doc] : library->tables) names.push_back(name);
    return names;
}

bool Content::HasScene(std::string_view name) const { return library->scenes.contains(name); }

std::vector<std::string> Content::SceneNames() const {
    std::vector<std::string> names;
    for (auto& [name, path] : library->scenes) names.push_back(name);
    return names;
}

bool Content::BuildScene(std::string_view name) {
    auto found = library->scenes.find(name);
    if (found == library->scenes.end()) {
        library->Fault(fmt::format("content/scenes: no scene \"{}\"", name));
        return false;
    }
    EnsureLoaded();
    // Taken after EnsureLoaded, so faults from loading the templates and tables do not make this
    // scene fail. False does not mean nothing was built: objects with faults are still handed to
    // the builder.
    size_t faultsBefore = library->faultsFound;
    try {
        // The document is declared before the definitions and the builder, and so outlives both.
        YamlDocument doc = LoadYaml(found->second, library->DisplayName(found->second));
        std::vector<ObjectDef> objects = library->SceneObjects(doc);
        App::Building building(app);
        ContentBuilder builder(app, *library);
        for (const ObjectDef& object : objects) builder.Build(object, nullptr, false, object.name);
        builder.Finish();
    } catch (const YamlError& error) {
        library->Fault(error.what());
    }
    return library->faultsFound == faultsBefore;
}

// Builds every template and, on the first call, every scene, to bring their faults to light.
// Returns a copy of all lines gathered so far, including those from earlier loading.
std::vector<std::string> Content::CheckAll() {
    EnsureLoaded();
    {
        ContentBuilder builder(app, *library);
        for (auto& [name, def] : library->ownDefinitions) builder.Template(name);
        builder.Finish();
    }
    if (!library->scenesChecked) {
        library->scenesChecked = true;
        // Built outside the scene, so that nothing runs, then dropped.
        for (auto& [name, path] : library->scenes) {
            try {
                YamlDocument doc = LoadYaml(path, library->DisplayName(path));
                std::vector<ObjectDef> objects = library->SceneObjects(doc);
                ContentBuilder builder(app, *library);
                for (const ObjectDef& object : objects) builder.Build(object, nullptr, true, object.name);
                builder.Finish();
                for (Object* root : builder.Roots()) app.Destroy(root);
            } catch (const YamlError& error) {
                // An unreadable scene is noted and the next one is still checked.
                library->Fault(error.what());
            }
        }
    }
    return library->faults;
}

const std::vector<std::string>& Content::Faults() const { return library->faults; }

}  // namespace md
