#include "game/combat/player/PlayerRunLink.h"

#include "engine/scene/App.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/run/PlayerStatistics.h"
#include "game/items/model/ItemSeams.h"

namespace md {

namespace {

class RunRecord final : public IPlayerRun {
public:
    float Heath() override { return PlayerInfo::s().Heath(); }
    void SetHeath(float value) override { PlayerInfo::s().Heath(value); }
    float MaxHeath() override { return PlayerInfo::MaxHeath(); }
    float Energy() override { return PlayerInfo::s().Energy(); }
    void SetEnergy(float value) override { PlayerInfo::s().Energy(value); }
    float MaxEnergy() override { return PlayerInfo::MaxEnergy(); }
    float atk() override { return PlayerInfo::s().atk; }
    float speed() override { return PlayerInfo::s().speed; }
    void SetSpeed(float value) override { PlayerInfo::s().speed = value; }
    void TakeDame(float dame) override { PlayerInfo::s().TakeDame(dame); }
    std::string PlayerName() override { return PlayerInfo::PlayerName(); }
};

struct Links {
    Connection lowHeath, remoteHeath, remoteEnergy, remoteAtk, dameTaken;
};
AppLocal<std::shared_ptr<Links>> links{};

}  // namespace

// The record holds no state of its own, so one serves every App; a value kept in an AppLocal
// would move when the App's slots grow.
IPlayerRun& PlayerRunLink::Record() {
    static RunRecord record;
    return record;
}

void PlayerRunLink::Install() {
    if (!*links) *links = std::make_shared<Links>();
    Links& held = **links;
    *RunSeams::localViewId = [] { return ControllPlayer::getMainPlayerViewId(); };
    held.lowHeath = RunSeams::lowHeathWarning->Connect([](bool on) {
        if (ControllPlayer* avatar = ControllPlayer::s()) avatar->SetWarningHeathLow(on);
    });
    // The record tells its amounts; the bars over a copy take fractions of the maxima.
    held.remoteHeath = RunSeams::remoteHeath->Connect([](float heath) {
        float max = PlayerInfo::MaxHeath();
        if (ControllPlayer* avatar = ControllPlayer::s()) avatar->CmdRefeshHeathUI(max > 0 ? heath / max : 0);
    });
    held.remoteEnergy = RunSeams::remoteEnergy->Connect([](float energy) {
        float max = PlayerInfo::MaxEnergy();
        if (ControllPlayer* avatar = ControllPlayer::s()) avatar->CmdRefeshEnergyUI(max > 0 ? energy / max : 0);
    });
    held.remoteAtk = RunSeams::remoteAtk->Connect([](float value) {
        if (ControllPlayer* avatar = ControllPlayer::s()) avatar->CmdUpdatePlayerAtk(value);
    });
    // Only the avatar this client owns takes damage here, so the run's figure is its own.
    held.dameTaken = PlayerSeams::dameTaken->Connect([](int dame) { PlayerStatistics::s().dameTaken += dame; });
    *ItemSeams::pickUp = [](ItemPref& item) {
        ControllPlayer* avatar = ControllPlayer::s();
        return avatar && avatar->PickUp(item);
    };
    *ItemSeams::playerPosition = [](glm::vec2& at) {
        ControllPlayer* avatar = ControllPlayer::s();
        if (avatar) at = avatar->thisPos();
        return avatar != nullptr;
    };
    *ItemSeams::setCursed = [] {
        if (ControllPlayer* avatar = ControllPlayer::s()) avatar->SetCursed();
    };
}

}  // namespace md
