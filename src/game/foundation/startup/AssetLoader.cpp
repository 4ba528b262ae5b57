/*
 * Sets up the objects that outlive a scene, then the local avatar, guarding each against a second
 * copy. A loader's OnCreate makes the keep-alive root first, then the core data and the co-op hub,
 * and leaves the avatar to the next frame. The guards are static references shared by successive
 * loaders; they read as empty once their object is gone, so a later loader can make it again.
 */
#include "game/foundation/startup/AssetLoader.h"

#include "base/Log.h"
#include "engine/online/Realtime.h"
#include "engine/scene/Object.h"
#include "game/coop/MultiplayerSession.h"
#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/balance/GamePlay.h"

namespace md {

MD_COMPONENT(DontDestroyOnLoadThis);
MD_COMPONENT(CoreData);

void DontDestroyOnLoadThis::OnCreate() {
    if (!held->Get()) {
        *held = Ref<DontDestroyOnLoadThis>(this);
        GetApp().KeepAcrossLoads(&GetObject());
        return;
    }
    if (held->Get() == this) return;
    // A second root is switched off before it is destroyed, so it is inactive from here on,
    // whenever the destruction takes effect.
    GetObject().SetActive(false);
    GetApp().Destroy(&GetObject());
}

void DontDestroyOnLoadThis::SetActive(bool isOn) {
    if (DontDestroyOnLoadThis* root = held->Get()) root->GetObject().SetActive(isOn);
}

// The reference is emptied at once, so s() returns null straight after this call and does not
// depend on when the object really goes.
void DontDestroyOnLoadThis::DestroyAll() {
    if (DontDestroyOnLoadThis* root = held->Get()) App::Current().Destroy(&root->GetObject());
    *held = {};
}

void AssetLoader::Describe(Type<AssetLoader>& type) {
    type.Field("autoInit", &AssetLoader::autoInit)
        .Field("dontDestroyonLoad", &AssetLoader::dontDestroyonLoad)
        .Field("player", &AssetLoader::player)
        .Field("multiplaySession", &AssetLoader::multiplaySession)
        .Field("coreData", &AssetLoader::coreData)
        .Method("Init", &AssetLoader::Init)
        .Method("InitPlayer", &AssetLoader::InitPlayer)
        .Method("InitSound", &AssetLoader::InitSound);
}
MD_COMPONENT(AssetLoader);

// autoInit governs only the root and the avatar; core data and the hub are made either way. The
// hub check belongs here because InitMultiplaySession makes one without looking.
void AssetLoader::OnCreate() {
    if (autoInit) {
        Init();
        // On the next frame, once every object of the scene exists.
        Delay(0, [this] { InitPlayer(); });
    }
    InitCoreData();
    if (!CoopHubExists()) InitMultiplaySession();
}

void AssetLoader::Init() {
    if (!dontDestroyonLoad) return;
    if (DontDestroyOnLoadThis* root = DontDestroyOnLoadThis::s()) {
        if (!root->GetObject().IsActiveSelf()) root->GetObject().SetActive(true);
        return;
    }
    // A root of this scene that has not registered yet registers itself when it is created.
    if (GetApp().FindAny<DontDestroyOnLoadThis>()) return;
    GetApp().Instantiate(*dontDestroyonLoad.target);
}

void AssetLoader::InitCoreData() {
    // The flag alone is not enough, since it stays true after the object is destroyed; the
    // reference tells whether it still lives. A failed Instantiate leaves the reference as it was,
    // so the next loader tries again.
    if (*coreDataInited && coreDataObject->Get()) return;
    if (!coreData) {
        Log::Error("{}: the loader has no core-data template", GetObject().Name());
        return;
    }
    *coreDataInited = true;
    Object* made = GetApp().Instantiate(*coreData.target);
    if (!made) return;
    GetApp().KeepAcrossLoads(made);
    *coreDataObject = Ref<Object>(made);
}

void AssetLoader::InitSound() {
    if (SoundManager::s() || GetApp().FindAny<SoundManager>(true) || !coreData) return;
    if (Object* made = GetApp().Instantiate(*coreData.target)) {
        GetApp().KeepAcrossLoads(made);
        *coreDataObject = Ref<Object>(made);
    }
}

bool AssetLoader::CoopHubExists() { return MultiplayerSession::Hub() != nullptr; }

void AssetLoader::InitMultiplaySession() {
    Object* made = multiplaySession ? GetApp().Instantiate(*multiplaySession.target) : nullptr;
    if (made)
        *coopHub = Ref<Object>(made);
    else
        Log::Warn("cant init multiplay session");
    Log::Info("inited mul session");
}

namespace {
// A co-op game runs and this client is in its room.
bool InCoopSession() { return *GamePlay::isMultiplay && App::Current().Get<Realtime>().InRoom(); }
}  // namespace

void AssetLoader::InitPlayer() {
    // Repeated calls do nothing while the avatar lives. A loader without a player template spawns
    // nothing in co-op either, although that branch does not use the template. If a spawn yields
    // null, avatar stays empty and a later call can try again.
    if (!player || avatar->Get()) return;
    if (InCoopSession()) {
        // The co-op hub spawns the networked avatar at this loader's place on every client of
        // the room.
        if (Object* made = MultiplayerSession::SpawnPlayer(GetObject().Position())) *avatar = Ref<Object>(made);
        Log::Info("spawned Player");
        return;
    }
    Log::Info("spawn init");
    if (Object* made = GetApp().Instantiate(*player.target)) *avatar = Ref<Object>(made);
}

}  // namespace md
