// One key-value file of the stores: a SQLite database in WAL mode, mirrored in memory. Values
// keep the kind they were saved with (int, float, bool, string or a JSON record); writes wait
// for Commit, which lands them all in one transaction, so that killed at any moment a file
// holds every commit whole or not at all. A damaged file is set aside as NAME.damaged-<n> and
// a fresh one started; a failed write (a full disk) is reported and retried at the next commit
// while everything committed before stays as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace md {

class SqliteDatabase;

/// The kinds in the order of StoreValue's alternatives.
enum class StoreKind { Int, Float, Bool, String, Record };
using StoreValue = std::variant<int64_t, double, bool, std::string, nlohmann::json>;

/// A value read as another kind than it was saved with.
class StoreKindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A file name that stays inside its folder: letters, digits, '_', '-' and '.', not starting
/// with a dot. Store and record names are checked with it, since a name may come from a peer.
bool IsPlainFileName(std::string_view name);

class StoreFile {
public:
    /// Opens or creates the file; displayName names it in messages.
    StoreFile(std::filesystem::path path, std::string displayName);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    template <class T>
    void Save(std::string_view key, const T& value) {
        Set(std::string(key), ToValue(value));
    }
    /// The value under key, or fallback when it is absent or was saved as another kind.
    template <class T>
    T Load(std::string_view key, T fallback) const {
        const StoreValue* value = Find(key);
        if (!value) return fallback;
        std::optional<T> converted = FromValue<T>(*value);
        return converted ? std::move(*converted) : fallback;
    }
    /// The value under key; nothing when absent; throws StoreKindError for another kind.
    template <class T>
    std::optional<T> Read(std::string_view key) const {
        const StoreValue* value = Find(key);
        if (!value) return std::nullopt;
        std::optional<T> converted = FromValue<T>(*value);
        if (!converted) throw StoreKindError(fmt::format("{}: \"{}\" holds another kind", displayName, key));
        return converted;
    }
    bool Exists(std::string_view key) const { return Find(key) != nullptr; }
    void Delete(std::string_view key);
    const StoreValue* Find(std::string_view key) const;
    void Set(std::string key, StoreValue value);
    std::vector<std::string> Keys() const;

    /// Writes what changed since the last commit in one transaction. False when the write
    /// failed; the changes stay pending for the next commit and the error is logged once.
    bool Commit();
    size_t PendingCount() const { return pending.size(); }
    /// The last commit failed.
    bool Failing() const { return failing; }
    const std::filesystem::path& Path() const { return path; }

private:
    void OpenOrSetAside();
    void Open();
    void SetAside();
    void WriteAll();

    template <class T>
    static StoreValue ToValue(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            return value;
        else if constexpr (std::is_enum_v<T>)
            return static_cast<int64_t>(value);
        else if constexpr (std::is_integral_v<T>)
            return static_cast<int64_t>(value);
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<double>(value);
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(value));
        else
            return nlohmann::json(value);
    }

    template <class T>
    static std::optional<T> FromValue(const StoreValue& value) {
        if constexpr (std::is_same_v<T, bool>) {
            if (auto* held = std::get_if<bool>(&value)) return *held;
        } else if constexpr (std::is_enum_v<T>) {
            if (auto* held = std::get_if<int64_t>(&value)) return static_cast<T>(*held);
        } else if constexpr (std::is_integral_v<T>) {
            if (auto* held = std::get_if<int64_t>(&value))
                if (std::in_range<T>(*held)) return static_cast<T>(*held);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (auto* held = std::get_if<double>(&value)) return static_cast<T>(*held);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (auto* held = std::get_if<std::string>(&value)) return *held;
        } else {
            if (auto* held = std::get_if<nlohmann::json>(&value)) {
                try {
                    return held->template get<T>();
                } catch (const nlohmann::json::exception&) {
                    return std::nullopt;
                }
            }
        }
        return std::nullopt;
    }

    std::filesystem::path path;
    std::string displayName;
    std::unique_ptr<SqliteDatabase> db;
    std::map<std::string, StoreValue, std::less<>> values;
    std::map<std::string, std::optional<StoreValue>, std::less<>> pending;  // nothing: deleted
    bool failing = false;
};

}  // namespace md
