// The cloud save: the form of the player's progress copied up to "playerData" and back.
#include "base/Log.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/online/backend/BackendLayout.h"
#include "game/online/backend/BackendManager.h"
#include "game/online/save/BackendAdapter.h"

namespace md {

namespace {

void Toast(const std::string& title, const std::string& description) { BackendManager::Notice(title, description); }

}  // namespace

// Without a login this returns before anything is sent and done is not run. After that done runs
// on success only, while a failure ends in a toast.
void BackendManager::Upload(Action done) {
    if (!IsLogin()) {
        Log::Info("curUser is null");
        return;
    }
    // The form is built at the moment of the call, so progress made while the upload is under way
    // is not in it.
    Json form = BackendAdapter::ConverPlayerDataToDictionary();
    Log::Info("uploading the save of {}", email());
    Client()
        .Set(BackendLayout::PlayerData(email()), std::move(form))
        .Then([done = std::move(done)](const BackendResult& r) {
            if (!r.ok) {
                Log::Warn("the upload failed: {}", r.error);
                Toast("Error", r.Unanswered() ? Offline() : r.error);
                return;
            }
            Log::Info("success");
            Toast("Finish Uploading", "");
            if (done) done();
        });
}

// done runs both after a save was loaded and when the account has none; only a failed read leaves
// it out.
void BackendManager::Download(Action done) {
    std::string key = email();
    Log::Info("start download data from: player/{}playerData", key);
    Client().Read(BackendLayout::PlayerData(key)).Then([done = std::move(done)](const BackendResult& result) {
        if (!result.ok) {
            Log::Warn("the download failed: {}", result.error);
            Toast("Error", result.Unanswered() ? Offline() : result.error);
            return;
        }
        // A successful read that holds null means no save is stored for this account. Both
        // balances are then set to 0, and other local progress is not touched here.
        if (result.value.is_null()) {
            Toast("data is not exit", "");
            SaveData::gem(0);
            SaveData::ethernal(0);
        } else {
            // The adapter takes text, so the parsed answer is turned back into a string.
            std::string text = result.value.dump();
            Log::Info("{}", text);
            BackendAdapter::ConvertJsonToPlayerDataRealtimeDatabase(text);
            Toast("Dowloaded", "");
            Log::Info("success");
        }
        if (done) done();
    });
}

}  // namespace md
