// Whole records as files of their own in the data folder, one per record type: the file of key
// K is "K.brelmoxtane", K being the record type's name unless a caller names another. A record
// class R implements MyData<R> (getInstance gives what to write, setInstance adopts what was
// read, both on a throw-away instance over shared state) and converts to and from JSON. Files
// are replaced atomically by the engine's RecordFiles.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/scene/App.h"
#include "engine/store/RecordFiles.h"
#include "game/foundation/store/DataManager.h"

namespace md {

template <class T>
class MyData {
public:
    virtual ~MyData() = default;
    virtual T getInstance() = 0;
    virtual void setInstance(T NewData) = 0;
};

/// A record file that exists but cannot be read back as its record.
class DamagedRecord : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view RecordExtension = ".brelmoxtane";

template <class T>
class DataManager::Data {
public:
    static std::string FileName(std::string_view key) { return std::string(key) + std::string(RecordExtension); }

    static void Save() { Save(T::RecordName); }
    static void Save(std::string_view key) { Save(key, T().getInstance()); }
    /// Creates or replaces the file; false (logged by the store) when it could not be written,
    /// and then the old file is as it was.
    static bool Save(std::string_view key, const T& instance) {
        return Files().SaveJson(FileName(key), nlohmann::json(instance));
    }

    static void Load() { Load(T::RecordName); }
    /// Hands the file's record to setInstance, or a fresh record when there is no file (after
    /// logging "cant find player data"). Throws DamagedRecord for a file that cannot be read.
    static void Load(std::string_view key) { T().setInstance(Read(key)); }
    /// The file's record without adopting it; a fresh one (logged) when there is none.
    static T Read(std::string_view key) {
        RecordFiles& files = Files();
        std::string name = FileName(key);
        if (!files.Exists(name)) {
            Log::Info("cant find player data");
            return T();
        }
        std::optional<nlohmann::json> json = files.LoadJson(name);
        if (!json) throw DamagedRecord(name + ": not a record");
        // The conversion narrows numbers unchecked: a fraction or a number beyond a whole-number
        // member would be cut or undefined, so such a member makes the file damaged.
        const nlohmann::json shape = T();
        if (std::string member = FractionInWholeMember(*json, shape); !member.empty())
            throw DamagedRecord(name + ": \"" + member + "\" is not a whole number");
        try {
            T record = json->template get<T>();
            if (std::string member = ChangedWholeMember(*json, record); !member.empty())
                throw DamagedRecord(name + ": \"" + member + "\" is out of range");
            return record;
        } catch (const nlohmann::json::exception& error) {
            throw DamagedRecord(name + ": " + error.what());
        }
    }

    static bool ExitSaveFile() { return ExitSaveFile(T::RecordName); }
    static bool ExitSaveFile(std::string_view key) { return Files().Exists(FileName(key)); }
    static void DeleteFileSave() { DeleteSaveFile(T::RecordName); }
    static void DeleteSaveFile(std::string_view key) { Files().Delete(FileName(key)); }
    static std::filesystem::path dataPath() { return Files().Folder(); }

private:
    static RecordFiles& Files() { return App::Current().Get<RecordFiles>(); }

    /// The first member that the record holds as a whole number and the file as a fraction.
    static std::string FractionInWholeMember(const nlohmann::json& file, const nlohmann::json& shape) {
        if (!file.is_object() || !shape.is_object()) return {};
        for (auto& [member, value] : shape.items())
            if (auto found = file.find(member);
                value.is_number_integer() && found != file.end() && found->is_number_float())
                return member;
        return {};
    }
    /// The first whole-number member that did not survive the conversion unchanged (compared as
    /// text: JSON's own equality takes 2^64 - 1 and -1 for the same number).
    static std::string ChangedWholeMember(const nlohmann::json& file, const T& record) {
        if (!file.is_object()) return {};
        const nlohmann::json read = record;
        for (auto& [member, value] : read.items())
            if (auto found = file.find(member);
                value.is_number_integer() && found != file.end() && found->dump() != value.dump())
                return member;
        return {};
    }
};

}  // namespace md
