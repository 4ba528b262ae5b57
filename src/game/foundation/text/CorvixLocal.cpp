/*
 * Loads the game's texts from YAML files and the "localisation" table into one shared Project and
 * serves them by grid name and record id. Project::singleton loads on first use: Read takes the
 * languages and grids from the table, ReadTexts merges the files' cells into those grids, and
 * FillMissingCells completes the records from English. GetStringData then picks the cell of the
 * language that targetLanguage resolves from the chosen code. Find and GetGrid hand out pointers
 * into vectors, so such a pointer must not be kept across a change to grids or records.
 */
#include "game/foundation/text/CorvixLocal.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/Log.h"
#include "base/Yaml.h"
#include "engine/content/Content.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiText.h"
#include "game/foundation/store/DataManager.h"

namespace md {

namespace Corvix {

namespace Internal {

Record* Grid::Find(std::string_view recordID) {
    for (Record& record : records)
        if (record.recordID == recordID) return &record;
    return nullptr;
}

}  // namespace Internal

namespace {

constexpr std::string_view English = "enUS";

/// Reads content/text/<code>.yaml into the grids, adding grids and records as they appear.
void ReadTexts(Project& project, const std::filesystem::path& file, std::string_view code) {
    if (!std::filesystem::exists(file)) return;
    YamlDocument document;
    try {
        document = LoadYaml(file, "text/" + std::string(code) + ".yaml");
    } catch (const YamlError& error) {
        Log::Error("{}", error.what());
        return;
    }
    if (!document.root.is_object()) return;
    for (auto& [gridName, records] : document.OrderedItems(document.root)) {
        if (!records->is_object()) {
            Log::Error("{}: grid \"{}\" is not a mapping of record ids to texts", document.Where(*records), gridName);
            continue;
        }
        // A grid known from the table or an earlier file is reused, so several files can add to
        // one grid. One created here has no choesenViewID, and SetupDatabases therefore leaves it
        // out of the download.
        Internal::Grid* grid = project.GetGrid(gridName);
        if (!grid) {
            grid = &project.grids.emplace_back();
            grid->nameGrid = gridName;
        }
        for (auto& [recordID, text] : document.OrderedItems(*records)) {
            if (!text->is_string()) {
                Log::Error("{}: {}.{} is not a text", document.Where(*text), gridName, recordID);
                continue;
            }
            Internal::Record* record = grid->Find(recordID);
            if (!record) {
                record = &grid->records.emplace_back();
                record->recordID = recordID;
            }
            // The cell is appended without looking for an earlier one of the same language. If two
            // folders give the same record, both cells stay and GetStringData returns the first,
            // so the root folder's text goes before an area's.
            record->columns.emplace_back(std::string(code), text->get<std::string>());
        }
    }
}

}  // namespace

Project& Project::singleton() {
    Init();
    return **loaded;
}

// The saved code is taken as it is; targetLanguage deals with an unsupported one whenever it is
// asked.
void Project::Init() {
    if (*loaded) return;
    *loaded = Read();
    (*loaded)->chosenLangCodeName = Corvix::Internal::DataManager::Load("setting.lang", "enUS");
}

std::shared_ptr<Project> Project::Read(bool fillMissing) {
    auto project = std::make_shared<Project>();
    App& app = App::Current();
    const nlohmann::json* table = app.GetContent().Table("localisation");
    if (table && table->is_object()) {
        project->ProjectID = table->value("ProjectID", "");
        for (const nlohmann::json& entry : table->value("langSupports", nlohmann::json::array())) {
            // The name must match a code exactly, case included; an entry that does not is
            // dropped.
            std::optional<Languages> language = LanguageFromName(entry.value("languagesSuport", ""));
            if (!language) {
                Log::Error("localisation: no language \"{}\"", entry.value("languagesSuport", ""));
                continue;
            }
            project->langSupports.push_back({*language, entry.value("name", ""), entry.value("unifont", false)});
        }
        for (const nlohmann::json& entry : table->value("grids", nlohmann::json::array())) {
            Internal::Grid& grid = project->grids.emplace_back();
            grid.databaseID = entry.value("databaseID", "");
            grid.nameGrid = entry.value("nameGrid", "");
            grid.gridID = entry.value("gridID", "");
            grid.choesenViewID = entry.value("choesenViewID", "");
        }
    }
    // content/text/<code>.yaml, then content/text/<area>/<code>.yaml for each area in name order:
    // each part of the game keeps its texts in a folder of its own.
    std::filesystem::path root = Content::FolderFor(app) / "text";
    std::vector<std::filesystem::path> folders{root};
    // With an error code, a text folder that cannot be opened gives an empty loop rather than an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error))
        if (entry.is_directory()) folders.push_back(entry.path());
    // Sorting starts after the first element to keep the root in front. directory_iterator
    // promises no order, and the order decides which of two duplicate cells is found first.
    std::sort(folders.begin() + 1, folders.end());
    for (const std::filesystem::path& folder : folders) {
        // English is read even when the table does not list it, because FillMissingCells copies
        // from it. The loop below skips it so that its cells are not added twice.
        ReadTexts(*project, folder / (std::string(English) + ".yaml"), English);
        for (const LangSupport& language : project->langSupports)
            if (NameOf(language.languagesSuport) != English)
                ReadTexts(*project, folder / (std::string(NameOf(language.languagesSuport)) + ".yaml"),
                          NameOf(language.languagesSuport));
    }
    if (fillMissing) project->FillMissingCells();
    return project;
}

// With enUS, frFR and deDE supported, a record holding enUS "Play" and frFR "Jouer" gains deDE
// "Play". A record without an English cell is left alone. A second run adds nothing, which lets
// FinishGrid call this on the whole project.
void Project::FillMissingCells() {
    for (Internal::Grid& grid : grids) {
        for (Internal::Record& record : grid.records) {
            const Internal::Column* english = nullptr;
            for (const Internal::Column& column : record.columns)
                if (column.columnID == English) english = &column;
            if (!english) continue;
            // The text is copied because emplace_back below can move the columns to new storage
            // and leave the english pointer dangling.
            std::string text = english->text;
            for (const LangSupport& language : langSupports) {
                std::string_view code = NameOf(language.languagesSuport);
                bool present = false;
                for (const Internal::Column& column : record.columns) present = present || column.columnID == code;
                if (!present) record.columns.emplace_back(std::string(code), text);
            }
        }
    }
}

const LangSupport* Project::targetLanguage() const {
    for (const LangSupport& language : langSupports)
        if (NameOf(language.languagesSuport) == chosenLangCodeName) return &language;
    if (langSupports.empty()) {
        Log::Error("no supported language");
        return nullptr;
    }
    return &langSupports.front();
}

Internal::Grid* Project::GetGrid(std::string_view name) {
    for (Internal::Grid& grid : grids)
        if (grid.nameGrid == name) return &grid;
    return nullptr;
}

// An unsupported code gives 0, the same entry targetLanguage falls back to. With no supported
// languages the result is also 0, though it then names no entry.
int Project::getIndexChosenLang() const {
    for (size_t i = 0; i < langSupports.size(); i++)
        if (NameOf(langSupports[i].languagesSuport) == chosenLangCodeName) return static_cast<int>(i);
    return 0;
}

void Project::SetChosenLanguageCode(std::string_view langCode) {
    // The code must be stored first, as the font choice and the Translators both read it through
    // targetLanguage.
    chosenLangCodeName = std::string(langCode);
    ApplyLanguageFont(targetLanguage());
    for (Translator* translator : App::Current().FindAll<Translator>()) translator->Refesh();
}

void ApplyLanguageFont(const LangSupport* language) {
    if (!language) return;
    if (auto* renderer = App::Current().Find<Renderer>())
        if (Font* font = renderer->GetFont()) font->SetFallbackFirst(language->unifont);
}

void Translator::Describe(Type<Translator>& type) {
    type.Field("richLabel", &Translator::richLabel)
        .Field("text", &Translator::text)
        .Field("grid", &Translator::grid)
        .Field("key", &Translator::key)
        .Method("Refesh", &Translator::Refesh);
}

void Translator::Refesh() {
    if (!richLabel && !text) {
        Log::Warn("text,richLabel fields is empty {}", GetObject().Name());
        return;
    }
    // A missing text comes back empty and replaces what the labels showed.
    std::string value = CorvixLocal::GetStringData(grid, key);
    // The font is set here too, so a Translator enabled without any language change still applies
    // the right choice.
    ApplyLanguageFont(Project::singleton().targetLanguage());
    if (richLabel) richLabel->text = value;
    if (text) text->text = value;
}

MD_COMPONENT(Translator);

}  // namespace Corvix

std::string CorvixLocal::GetStringData(std::string_view grid, std::string_view recordID) {
    Corvix::Project& project = Corvix::Project::singleton();
    Corvix::Internal::Grid* found = project.GetGrid(grid);
    if (!found) return "";
    Corvix::Internal::Record* record = found->Find(recordID);
    if (!record) return "";
    const Corvix::LangSupport* language = project.targetLanguage();
    if (!language) return "";
    std::string_view code = Corvix::NameOf(language->languagesSuport);
    for (const Corvix::Internal::Column& column : record->columns)
        if (column.columnID == code) return column.text;
    return "";
}

}  // namespace md
