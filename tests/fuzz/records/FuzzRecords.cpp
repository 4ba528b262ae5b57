// Record files as the game finds them in its data folder: the input's first byte picks a file
// (the player's record, the run statistics, the gift codes, or a key-value store file), the
// rest is its content, and the game reads it as it does at start. A damaged file is reported
// and read as a fresh record; a damaged store is set aside and a fresh one started.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/store/RecordFiles.h"
#include "engine/store/StoreFile.h"
#include "fuzz/FuzzSupport.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/foundation/store/ObsoleteFix.h"
#include "game/foundation/store/PlayerData.h"
#include "game/foundation/store/RecordData.h"
#include "game/online/notices/StoreData.h"
#include "support/GameFixture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    md::fuzz::SetUpEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace md;
    static GameFixture* game = new GameFixture();
    if (size < 1) return 0;
    App::Scope scope(game->GetApp());
    RecordFiles& files = game->GetApp().Get<RecordFiles>();
    std::string_view content = fuzz::Text(data + 1, size - 1);
    fuzz::NoExceptions noExceptions;
    switch (data[0] % 4) {
    case 0:
        files.Save(DataManager::Data<PlayerData>::FileName(PlayerData::RecordName), content);
        PlayerData::Load();
        ObsoleteFix::ConvertPlayerDataToSaveData();
        break;
    case 1:
        files.Save(DataManager::Data<PlayerStatistics>::FileName(PlayerStatistics::RecordName), content);
        PlayerStatistics::s().Load();
        break;
    case 2:
        files.Save(StoreData::FileName, content);
        StoreData::Load();
        break;
    case 3: {
        std::filesystem::path path = files.Folder() / "fuzzed.store";
        std::filesystem::remove(path);
        std::ofstream(path, std::ios::binary) << content;
        StoreFile store(path, "fuzzed");
        for (const std::string& key : store.Keys()) store.Find(key);
        store.Save("probe", 1);
        fuzz::Require(store.Commit(), "a fresh store cannot commit");
        break;
    }
    }
    // The file and whatever was set aside of it, so that the folder stays as small as it began.
    for (const auto& entry : std::filesystem::directory_iterator(files.Folder()))
        if (entry.path().filename().string().starts_with("fuzzed.store")) std::filesystem::remove(entry.path());
    return 0;
}
