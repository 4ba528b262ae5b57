// The cloud-save form as a download restores it: the whole input is the downloaded text,
// written into the save store as the game does. A restore writes only what the form may hold,
// in its kind; the store must still commit afterwards.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "game/foundation/store/DataManager.h"
#include "game/online/save/BackendAdapter.h"
#include "support/GameFixture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    md::fuzz::SetUpEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace md;
    static GameFixture* game = new GameFixture();
    App::Scope scope(game->GetApp());
    fuzz::NoExceptions noExceptions;
    BackendAdapter::ConvertJsonToPlayerDataRealtimeDatabase(std::string(fuzz::Text(data, size)));
    Json form = BackendAdapter::ConverPlayerDataToDictionary();
    for (auto& [key, value] : form["keyFloat"].items())
        fuzz::Require(value.is_number() && std::isfinite(value.get<double>()), "a restored number is not finite");
    fuzz::Require(DataManager::Store().Commit(), "the save store cannot commit after a restore");
    return 0;
}
