// The typed save store: several named files in the data folder ("save" unless another is
// named), each a StoreFile. Every write of a frame is committed in one transaction per file at
// the end of the frame, so that a purchase and its payment land together.
//     app.Get<SaveStore>().Save("playerdata.gem", gems);
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/App.h"
#include "engine/store/StoreFile.h"

namespace md {

class SaveStore : public Service {
public:
    static constexpr std::string_view DefaultFile = "save";

    explicit SaveStore(App& app);
    /// A store on a folder of its own, without an App.
    explicit SaveStore(std::filesystem::path folder);
    ~SaveStore() override;

    /// The named file, opened on first use; throws std::invalid_argument for a name that is
    /// not a plain file name.
    StoreFile& File(std::string_view name = DefaultFile);

    template <class T>
    void Save(std::string_view key, const T& value) {
        File().Save(key, value);
    }
    template <class T>
    T Load(std::string_view key, T fallback) {
        return File().Load(key, std::move(fallback));
    }
    std::string Load(std::string_view key, const char* fallback) { return Load<std::string>(key, fallback); }
    template <class T>
    std::optional<T> Read(std::string_view key) {
        return File().Read<T>(key);
    }
    bool Exists(std::string_view key) { return File().Exists(key); }
    void Delete(std::string_view key) { File().Delete(key); }

    /// Commits every file; false when any of them could not be written.
    bool Commit();
    void OnFrameCommit() override { Commit(); }

private:
    std::filesystem::path folder;
    std::map<std::string, std::unique_ptr<StoreFile>, std::less<>> files;
};

/// The preference store: ints, floats and strings by key, in a file of its own, committed with
/// the frame like the save store.
class Preferences : public Service {
public:
    static constexpr std::string_view FileName = "preferences";

    explicit Preferences(App& app);
    explicit Preferences(const std::filesystem::path& folder);

    void Save(std::string_view key, int value) { file.Save(key, value); }
    void Save(std::string_view key, float value) { file.Save(key, value); }
    void Save(std::string_view key, std::string_view value) { file.Save(key, std::string(value)); }
    int Load(std::string_view key, int fallback) const { return file.Load(key, fallback); }
    float Load(std::string_view key, float fallback) const { return file.Load(key, fallback); }
    std::string Load(std::string_view key, std::string fallback) const { return file.Load(key, std::move(fallback)); }
    std::string Load(std::string_view key, const char* fallback) const { return Load(key, std::string(fallback)); }
    bool Exists(std::string_view key) const { return file.Exists(key); }
    void Delete(std::string_view key) { file.Delete(key); }

    bool Commit() { return file.Commit(); }
    void OnFrameCommit() override { Commit(); }
    StoreFile& File() { return file; }

private:
    StoreFile file;
};

/// The data folder that an App's stores use: the App's configured one, else the platform's.
std::filesystem::path StoreFolder(App& app);

}  // namespace md
