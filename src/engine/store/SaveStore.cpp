/*
 * Picks the data folder and keeps one StoreFile per name, created when File first asks for it.
 * Commit visits the files opened so far, while Preferences wraps a single StoreFile with a fixed
 * name.
 */
#include "engine/store/SaveStore.h"

#include <stdexcept>

#include "engine/platform/Platform.h"

namespace md {

std::filesystem::path StoreFolder(App& app) {
    if (!app.Config().dataFolder.empty()) return app.Config().dataFolder;
    return app.GetPlatform().DataFolder();
}

SaveStore::SaveStore(App& app) : SaveStore(StoreFolder(app)) {}
SaveStore::SaveStore(std::filesystem::path folder) : folder(std::move(folder)) {}
SaveStore::~SaveStore() = default;  // each file commits what is pending as it closes

StoreFile& SaveStore::File(std::string_view name) {
    auto found = files.find(name);
    if (found != files.end()) return *found->second;
    if (!IsPlainFileName(name)) throw std::invalid_argument(fmt::format("not a store name: \"{}\"", name));
    std::string fileName = fmt::format("{}.db", name);
    auto file = std::make_unique<StoreFile>(folder / fileName, fileName);
    // The map holds pointers, so the returned reference stays valid while other files are added.
    return *files.emplace(std::string(name), std::move(file)).first->second;
}

bool SaveStore::Commit() {
    bool allSaved = true;
    // The file's Commit stands before the && so that it runs even after another file has failed.
    for (auto& [name, file] : files) allSaved = file->Commit() && allSaved;
    return allSaved;
}

Preferences::Preferences(App& app) : Preferences(StoreFolder(app)) {}
Preferences::Preferences(const std::filesystem::path& folder)
    : file(folder / fmt::format("{}.db", FileName), fmt::format("{}.db", FileName)) {}

}  // namespace md
