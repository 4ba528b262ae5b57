/*
 * Runs developer commands typed as text and shows them on screen together with the game's log. A
 * line goes from the text field through Submit to Execute, which splits it into words, looks for a
 * command of that name whose parameters fit, and runs its function. Guarded commands must first
 * pass CommandAllow, which depends on the entered code or on the editor setting. Log lines come
 * back through a sink, wait in a list behind a lock and reach the text view in a later OnFrame, so
 * a command reports simply by logging.
 */
#include "game/devtools/DevConsole.h"

#include "game/devtools/TestGameAuto.h"

#include <charconv>
#include <cstdlib>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/online/Realtime.h"
#include "engine/scene/Object.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Choosers.h"
#include "engine/ui/UiText.h"
#include "game/combat/attack/PlayerAttack.h"
#include "game/combat/perks/SkillSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "game/combat/player/PlayerSystem.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/combat/weapons/WeaponPref.h"
#include "game/coop/MultiplayerSession.h"
#include "game/dungeon/bosses/BossAI.h"
#include "game/dungeon/monsters/MonsterSystem.h"
#include "game/dungeon/run/Dung.h"
#include "game/dungeon/run/PlatManager.h"
#include "game/dungeon/run/Portal.h"
#include "game/foundation/balance/GamePlay.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/store/PlayerData.h"
#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/text/Encrypt.h"
#include "game/foundation/ui/AnnounceManager.h"
#include "game/items/bag/MyBag.h"
#include "game/items/catalogue/ItemManager.h"
#include "game/items/enchant/DataList.h"
#include "game/screens/death/ContinutPanel.h"
#include "game/screens/loading/Loading.h"

namespace md {

namespace {

constexpr int PlayerIdConsole = -10;

const char* TypeName(ArgType type) {
    switch (type) {
    case ArgType::Int: return "int";
    case ArgType::Float: return "float";
    case ArgType::Text: return "string";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new ArgType lacks its case.
    return "";
}

// Turns one word into an argument of the wanted type. It returns false unless the entire word
// fits, and writes out only on success. The variant then holds exactly the declared type, which
// the accessors I, F and S depend on.
bool Parse(ArgType type, const std::string& word, ConsoleArg& out) {
    if (type == ArgType::Text) {
        out = word;
        return true;
    }
    if (type == ArgType::Int) {
        int value = 0;
        auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The number must fill the word and fit an int: "12" and "-3" pass, while "12x", "+5", an
        // empty word and 3000000000 do not.
        if (error != std::errc() || end != word.data() + word.size()) return false;
        out = value;
        return true;
    }
    // For an empty word strtof stops where it began, which is also the word's end, so the test
    // below would let it through as 0. Such a word comes from a pair of quotes with nothing
    // between them.
    if (word.empty()) return false;
    char* end = nullptr;
    float value = std::strtof(word.c_str(), &end);
    // Besides words with leftover characters, this turns away "inf", "nan" and numbers too large
    // for a float, such as 1e50.
    if (end != word.c_str() + word.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// The three accessors use std::get, which throws when the variant holds another type. A command's
// function must therefore read each argument with the accessor that matches its declared
// parameter.
int I(const std::vector<ConsoleArg>& args, size_t i) { return std::get<int>(args[i]); }
float F(const std::vector<ConsoleArg>& args, size_t i) { return std::get<float>(args[i]); }
const std::string& S(const std::vector<ConsoleArg>& args, size_t i) { return std::get<std::string>(args[i]); }

/// A command whose target is missing stops with an error in the log; the game goes on.
void Missing(std::string_view command, std::string_view what) { Log::Error("{}: {}", command, what); }

// Logs the error itself when there is no avatar, so a command can fetch and test it in a single
// if.
ControllPlayer* Avatar(std::string_view command) {
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) Missing(command, "no avatar in the scene");
    return avatar;
}

// In multiplayer the number goes unused and the portal in the scene is clicked instead. Otherwise
// the level is set one lower than the number given, before ChangeNewDung is called: EnterBossRoom
// passes 4, so SetLevel gets 3.
void SetLevelDung(int i) {
    if (*GamePlay::isMultiplay) {
        Portal* portal = App::Current().FindAny<Portal>();
        if (!portal) {
            Missing("setLevelDung", "no portal in the scene");
            return;
        }
        portal->Click();
        return;
    }
    PlatManager::SetLevel(i - 1);
    PlatManager::ChangeNewDung();
}

// Each entry holds a name, the typed parameters, whether CommandAllow must agree, and the function
// to run. A name may appear more than once with different parameters, as AddItem and PassBackend
// do; Execute takes the first entry that fits. It checks the number and types of the words
// beforehand, so the functions read their arguments without testing them.
std::vector<ConsoleCommand> MakeCommands() {
    using A = std::vector<ConsoleArg>;
    constexpr ArgType Int = ArgType::Int;
    constexpr ArgType Float = ArgType::Float;
    constexpr ArgType Text = ArgType::Text;
    return {
        {"PassBackend", {{Text, "email"}}, true, [](const A& a) { DevConsole::PassBackend(S(a, 0)); }},
        {"SetEthernal", {{Int, "t"}}, true, [](const A& a) { SaveData::ethernal(I(a, 0)); }},
        {"DeleteKey",
         {{Text, "key"}},
         false,
         [](const A& a) {
             DataManager::DestroyPPKeyIfExit(S(a, 0));
             if (DataManager::Store().Exists(S(a, 0))) DataManager::Store().Delete(S(a, 0));
         }},
        {"SetClock", {{Int, "num"}}, true, [](const A& a) { SaveData::clock(I(a, 0)); }},
        {"JoinLobby", {}, false, [](const A&) { App::Current().Get<Realtime>().JoinLobby(); }},
        {"TakeDamage",
         {{Int, "dame"}},
         true,
         [](const A& a) {
             if (ControllPlayer* avatar = Avatar("TakeDamage"))
                 avatar->Damage(static_cast<float>(I(a, 0)), false, PlayerIdConsole);
         }},
        {"ConnectToServer", {}, false, [](const A&) { MultiplayerSession::Connect(); }},
        {"PassBackend", {}, true, [](const A&) { DevConsole::PassBackend(DevConsole::DeveloperAddress()); }},
        {"SetHardMode", {}, false, [](const A&) { PlatManager::SetMode(PlatManager::HardMode::Hard); }},
        {"AddRewardChest",
         {{Int, "lv"}},
         true,
         [](const A& a) {
             // The hook is a function that may not be set, so it is tested before the call;
             // AchievementUnlock does the same with its own hook.
             if (*DevConsole::addRewardChest)
                 (*DevConsole::addRewardChest)(I(a, 0));
             else
                 Missing("AddRewardChest", "no reward chests in this game");
         }},
        {"CurScene", {}, false, [](const A&) { Log::Info("{}", Loading::curScene()); }},
        {"setLevelDung", {{Int, "i"}}, true, [](const A& a) { SetLevelDung(I(a, 0)); }},
        {"exitPortal",
         {},
         true,
         [](const A&) {
             // Any error here is ignored: the portal may not be there.
             if (*GamePlay::isMultiplay)
                 MultiplayerSession::CmdEnterPortal();
             else if (App::Current().FindAny<Portal>())
                 Portal::Enter();
         }},
        {"EnterBossRoom", {}, true, [](const A&) { SetLevelDung(4); }},
        {"DameBoss",
         {{Float, "atk"}},
         true,
         [](const A& a) {
             BossAI* boss = App::Current().FindAny<BossAI>();
             if (!boss) {
                 Missing("DameBoss", "no boss in the scene");
                 return;
             }
             boss->Damage(F(a, 0), false, PlayerIdConsole);
         }},
        {"CheckPrefBool",
         {{Text, "key"}},
         false,
         [](const A& a) {
             const std::string& key = S(a, 0);
             // Preferences is asked for the key as Encrypt::Enrypt returns it, while Load gets the
             // plain key. Load falls back to false, so hasKey is what tells a missing key from a
             // stored false.
             bool has = App::Current().Get<Preferences>().Exists(Encrypt::Enrypt(key));
             Log::Info("Input: {} hasKey:{} {}", key, has, Corvix::Internal::DataManager::Load(key, false));
         }},
        {"DestroyAllMons",
         {},
         true,
         [](const A&) {
             if (Dung* room = PlatManager::currentDung())
                 room->DestroyAllMonster();
             else
                 Missing("DestroyAllMons", "not in a room");
         }},
        {"ClearBag",
         {},
         true,
         [](const A&) {
             if (MyBag* bag = MyBag::s())
                 bag->ClearAllItem();
             else
                 Missing("ClearBag", "no bag");
         }},
        {"AddEnergy", {}, true, [](const A&) { DevConsole::AddEnergy(); }},
        {"AddBuff", {{Int, "id"}}, false, [](const A& a) { SkillSystem::AddEnchantment(I(a, 0)); }},
        {"SetHeath", {{Int, "i"}}, true, [](const A& a) { PlayerInfo::s().Heath(static_cast<float>(I(a, 0))); }},
        {"AddItem", {{Int, "id"}}, true, [](const A& a) { DevConsole::AddItem(I(a, 0)); }},
        {"AddItem", {{Int, "id"}, {Int, "amount"}}, true, [](const A& a) { DevConsole::AddItem(I(a, 0), I(a, 1)); }},
        {"AddBulet",
         {},
         true,
         [](const A&) {
             // Each step passes a null on to the next, so the single test below covers no attack
             // component, no weapon and a weapon that is not a gun.
             PlayerAttack* attack = PlayerAttack::s();
             WeaponPref* weapon = attack ? attack->weaponInUse() : nullptr;
             ItemShootImediate* gun = weapon ? weapon->gun() : nullptr;
             if (!gun) {
                 Missing("AddBulet", "no gun in hand");
                 return;
             }
             gun->AddFullBullet();
         }},
        {"AddItemEn",
         {{Int, "id"}, {Int, "EnId"}},
         true,
         [](const A& a) {
             // Tested before anything changes, so an unknown item id adds no enchantment and
             // leaves the stones alone.
             if (!ItemManager::GetItem(I(a, 0))) {
                 Missing("AddItemEn", fmt::format("no item {}", I(a, 0)));
                 return;
             }
             ItemManager::AddItemToBag(I(a, 0));
             SkillSystem::AddEnchantment(I(a, 1));
             DevConsole::SetElementStone(99);
         }},
        {"DropItem", {{Int, "qual"}}, true, [](const A& a) { MonsterSystem::DropRareItem(I(a, 0)); }},
        {"PrintEnchantment",
         {},
         false,
         [](const A&) {
             if (DataList* list = DataList::singleton())
                 for (const auto& enchantment : list->enchantments)
                     Log::Info("{} lv: {}", enchantment.Name, enchantment.lv());
         }},
        {"SetElementStone", {{Int, "i"}}, true, [](const A& a) { DevConsole::SetElementStone(I(a, 0)); }},
        {"SetGem", {{Int, "i"}}, true, [](const A& a) { PlayerInfo::Gem(I(a, 0)); }},
        {"PrintMoney",
         {},
         false,
         [](const A&) {
             // The load comes first, so the amounts printed are those after a load; the command
             // does more than read.
             PlayerData::Load();
             Log::Info("Gem {}", PlayerInfo::Gem());
             Log::Info("Ethernal {}", PlayerInfo::Ethernal());
         }},
        {"SetCoint", {{Int, "i"}}, true, [](const A& a) { PlayerInfo::s().Money(I(a, 0)); }},
        {"TestAnnouce",
         {{Text, "tit"}, {Text, "con"}},
         false,
         [](const A& a) {
             if (AnnounceManager* announce = AnnounceManager::s())
                 announce->NotiSlide(S(a, 0), S(a, 1));
             else
                 Missing("TestAnnouce", "no announcements here");
         }},
        {"AchievementUnlock",
         {{Int, "id"}, {Int, "lv"}},
         true,
         [](const A& a) {
             if (*DevConsole::achievementUnlock)
                 (*DevConsole::achievementUnlock)(I(a, 0), I(a, 1));
             else
                 Missing("AchievementUnlock", "no achievements in this game");
         }},
        {"TurnOnContinute",
         {},
         true,
         [](const A&) {
             if (ContinutPanel* panel = ContinutPanel::s())
                 panel->SetPanel(true);
             else
                 Missing("TurnOnContinute", "no death panel in the scene");
         }},
        {"Save", {}, true, [](const A&) { PlayerData::Save(); }},
        {"Load", {}, true, [](const A&) { PlayerData::Load(); }},
        {"ClearPref",
         {},
         true,
         [](const A&) {
             // Works on the keys as they stand in the file, so none has to pass through
             // Encrypt::Enrypt as in ResetKey.
             StoreFile& file = App::Current().Get<Preferences>().File();
             for (const std::string& key : file.Keys()) file.Delete(key);
         }},
        {"PrintPlayerList",
         {},
         false,
         [](const A&) {
             // A reference in the list may be empty, so each one is tested before its name is
             // read.
             for (const Ref<Object>& body : *PlayerSystem::player)
                 if (body) Log::Info("{}", body->Name());
         }},
        {"PrintMonList",
         {},
         false,
         [](const A&) {
             for (const Ref<Object>& body : *MonsterSystem::monster)
                 if (body) Log::Info("{} name: ", body->Name());
         }},
        {"PrintEnList",
         {},
         false,
         [](const A&) {
             if (DataList* list = DataList::singleton())
                 for (const auto& enchantment : list->enchantments)
                     if (!enchantment.Name.empty()) Log::Info("{}", enchantment.Name);
         }},
        {"ResetKey",
         {{Text, "key"}},
         true,
         [](const A& a) {
             auto& preferences = App::Current().Get<Preferences>();
             std::string stored = Encrypt::Enrypt(S(a, 0));
             if (preferences.Exists(stored)) preferences.Delete(stored);
         }},
        {"KillMe",
         {},
         true,
         [](const A&) {
             if (ControllPlayer* avatar = Avatar("KillMe")) avatar->Damage(500, true, PlayerIdConsole);
         }},
        {"TestItem",
         {{Int, "id"}},
         true,
         [](const A& a) {
             MyBag* bag = MyBag::s();
             // Both conditions are tested before the bag is emptied, so an unknown id leaves its
             // contents alone.
             if (!bag || !ItemManager::GetItem(I(a, 0))) {
                 Missing("TestItem", bag ? fmt::format("no item {}", I(a, 0)) : "no bag");
                 return;
             }
             bag->ClearAllItem();
             ItemManager::AddItemToBag(I(a, 0));
             // Called after the item is in the bag, so that the weapon refresh comes after the
             // change.
             if (PlayerAttack* attack = PlayerAttack::s()) attack->RefeshWeapon();
         }},
        {"UnlockAllSpell",
         {},
         true,
         [](const A&) {
             if (DataList* list = DataList::singleton())
                 for (const auto& enchantment : list->enchantments) enchantment.isUnlock(true);
         }},
        {"LockAllSpell",
         {},
         true,
         [](const A&) {
             if (DataList* list = DataList::singleton())
                 for (const auto& enchantment : list->enchantments) enchantment.isUnlock(false);
         }},
        {"SetSecCode", {{Int, "code"}}, false, [](const A& a) { *DevConsole::secCode = I(a, 0); }},
        // The developers' test area, inside the editor only.
        {"TestArea", {}, false, [](const A&) { TestGameAuto::Open(); }},
    };
}

}  // namespace

// For the two-parameter AddItem this gives "usage: AddItem <int id> <int amount>".
std::string ConsoleCommand::Usage() const {
    std::string text = "usage: " + name;
    for (const auto& [type, label] : params) text += fmt::format(" <{} {}>", TypeName(type), label);
    return text;
}

std::string DevConsole::CodeWord() { return App::Current().GetContent().Setting<std::string>("devtools.codeWord", ""); }
// A missing setting gives 0, which CommandAllow takes as having no code at all.
int DevConsole::AccessCode() { return App::Current().GetContent().Setting<int>("devtools.accessCode", 0); }
std::string DevConsole::DeveloperAddress() {
    return App::Current().GetContent().Setting<std::string>("devtools.developerAddress", "");
}
std::string DevConsole::EmulatorAddress() {
    return App::Current().GetContent().Setting<std::string>("devtools.emulatorAddress", "");
}

// The code is tried first, so a matching one opens the guard even while Disable is set. Without
// it, only the editor setting helps, and there Disable decides; a refusal of that kind returns
// without the log message. SetSecCode is itself unguarded, since a guarded one could not be used
// to open the guard.
bool DevConsole::CommandAllow() {
    int access = AccessCode();
    // An empty access code setting never opens the guard.
    if (access != 0 && *secCode == access) return true;
    if (App::Current().GetContent().Setting<bool>("editor", false)) return !*Disable;
    Log::Info("you are not allow to use this command");
    return false;
}

const std::vector<ConsoleCommand>& DevConsole::Commands() {
    // Built once, on the first call, and constant afterwards, so the pointers that Execute takes
    // into the list stay valid.
    static const std::vector<ConsoleCommand> commands = MakeCommands();
    return commands;
}

// Cuts a line at blanks and tabs outside quotes. The quotes are dropped and may open in the middle
// of a word, so a"b c"d gives the one word ab cd. A quote that is not closed runs to the end of
// the line.
std::vector<std::string> DevConsole::Split(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    // any records that a word has begun, even one without characters. TestAnnouce "Big news" ""
    // thus gives three words, the last of them empty.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            // Several blanks in a row produce no empty words, because any is false after the
            // first.
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    // The last word has no blank after it to end it.
    if (any) words.push_back(word);
    return words;
}

// Returns true only when a command was run. An empty line, an unknown name, words that fit no
// parameter list and a refused guard all give false.
bool DevConsole::Execute(const std::string& line) {
    std::vector<std::string> words = Split(line);
    if (words.empty()) return false;
    const std::string& name = words[0];
    std::vector<const ConsoleCommand*> named;
    for (const ConsoleCommand& command : Commands())
        if (command.name == name) named.push_back(&command);
    if (named.empty()) {
        Log::Warn("unknown command \"{}\"", name);
        return false;
    }
    size_t count = words.size() - 1;
    for (const ConsoleCommand* command : named) {
        // Entries of the same name are told apart by their count first: "AddItem 5 3" passes over
        // the one-parameter entry and runs the second.
        if (command->params.size() != count) continue;
        std::vector<ConsoleArg> args(count);
        bool typed = true;
        // Stops at the first word that does not parse; the next entry of that name then starts
        // with fresh arguments.
        for (size_t i = 0; i < count && typed; i++) typed = Parse(command->params[i].first, words[i + 1], args[i]);
        if (!typed) continue;
        // Asked only once the words fit, so a mistyped guarded command still shows its usage. A
        // refusal ends the search without trying further entries.
        if (command->guarded && !CommandAllow()) return false;
        command->run(args);
        return true;
    }
    // No entry fitted, so the usage of each one with this name is shown: "AddItem five" lists both
    // forms.
    for (const ConsoleCommand* command : named) Log::Warn("{}", command->Usage());
    return false;
}

// Each call flips the switch, so a second one turns it off again. The address is stored either
// way.
void DevConsole::PassBackend(const std::string& email) {
    *emailTest = email;
    *passBackend = !*passBackend;
}

void DevConsole::SetElementStone(int i) { PlayerInfo::s().UpdateRock(i); }

void DevConsole::AddItem(int id) {
    SetElementStone(99);
    if (!ItemManager::GetItem(id)) {
        Missing("AddItem", fmt::format("no item {}", id));
        return;
    }
    if (!MyBag::s()) {
        Missing("AddItem", "no bag");
        return;
    }
    ItemManager::AddItemToBag(id);
}

void DevConsole::AddItem(int id, int amount) {
    // An amount of 0 or less adds nothing. The checks of the single AddItem run again on each
    // round, so an unknown id is logged once per round.
    for (int i = 0; i < amount; i++) AddItem(id);
}

// Reads the current energy and writes it back 100 higher: 30 becomes 130.
void DevConsole::AddEnergy() { PlayerInfo::s().Energy(PlayerInfo::s().Energy() + 100); }

void DevConsole::SetKillBossTotal(int value) { SaveData::bossKillTotal(value); }

// The console on screen.

void DevConsoleControl::Describe(Type<DevConsoleControl>& type) {
    type.Field("input", &DevConsoleControl::input)
        .Field("logView", &DevConsoleControl::logView)
        .Field("keepLines", &DevConsoleControl::keepLines);
}
MD_COMPONENT(DevConsoleControl);

void DevConsoleControl::SetEnable(bool isOn) {
    DevConsoleControl* control = s();
    if (!control) {
        Log::Warn("{}", "no developer console in the scene");
        return;
    }
    // Only the first child is switched. The component's own object stays as it is, so hiding the
    // panel does not switch off the console itself.
    auto children = control->GetObject().Children();
    if (!children.empty()) children.front()->SetActive(isOn);
}

bool DevConsoleControl::IsShown() const {
    auto children = GetObject().Children();
    return !children.empty() && children.front()->IsActive();
}

void DevConsoleControl::OnCreate() {
    SetS(this);
    // A sink below 0 means that none is registered, which keeps a second call from adding another.
    if (sink < 0) {
        // The log may be written from any thread: lines are queued here and shown in the frame.
        sink = Log::AddSink([this](const LogLine& line) {
            // Indexed by the numeric value of the log level, so the order and number of names must
            // follow that enum.
            static const char* names[] = {"Log", "Warning", "Error", "Exception"};
            Append(fmt::format("[{}] {}", names[static_cast<int>(line.level)], line.text));
        });
    }
    if (TextField* field = input.Get()) {
        field->placeholder = CorvixLocal::GetStringData("Devtools", "Prompt");
        // The handler holds a Ref instead of this, so a submit that arrives after the component is
        // gone finds null and does nothing.
        Ref<DevConsoleControl> self(this);
        connections.push_back(field->submitted.Connect([self](const std::string& line) {
            if (DevConsoleControl* control = self.Get()) control->Submit(line);
        }));
    }
}

void DevConsoleControl::OnDestroy() {
    // The sink's function captured this, so it has to be removed before the object goes away.
    // Resetting sink to -1 lets a later OnCreate register a new one.
    if (sink >= 0) Log::RemoveSink(sink);
    sink = -1;
    connections.clear();
}

// Called by the log sink and by Submit. Nothing in here may write to the log, since that would
// lead through the sink back into this method while the lock is held. A keepLines below 1 counts
// as 1, so the newest line is always kept.
void DevConsoleControl::Append(const std::string& line) {
    std::lock_guard guard(lock);
    lines.push_back(line);
    while (static_cast<int>(lines.size()) > std::max(1, keepLines)) lines.pop_front();
    dirty = true;
}

// Takes the lock itself, so the caller must not be holding it.
std::string DevConsoleControl::LogText() const {
    std::lock_guard guard(lock);
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

void DevConsoleControl::Submit(const std::string& line) {
    // A line of nothing but blanks and tabs is neither run nor put into the history.
    if (line.find_first_not_of(" \t") == std::string::npos) return;
    history.push_back(line);
    // Back to 0, so the next press of Up brings the line just sent.
    recalled = 0;
    // Echoed before it is run, so the command's own log lines appear below it.
    Append("> " + line);
    DevConsole::Execute(line);
    if (TextField* field = input.Get()) {
        // The field is emptied and focused again, so the next command can be typed at once.
        field->SetText("");
        field->Focus();
    }
}

// Steps count back from the newest line and 0 means an empty field. With three lines in the
// history, 1 gives index 2 and 3 gives index 0; 4 is cut to 3, and -1 to 0.
void DevConsoleControl::Recall(int steps) {
    if (history.empty()) return;
    recalled = std::clamp(steps, 0, static_cast<int>(history.size()));
    std::string line = recalled == 0 ? "" : history[history.size() - static_cast<size_t>(recalled)];
    if (TextField* field = input.Get()) field->SetText(line);
}

void DevConsoleControl::OnFrame() {
    // The arrow keys are read only while the field has the focus, so elsewhere they do not touch
    // the history.
    if (TextField* field = input.Get(); field && field->IsFocused()) {
        Input& keys = GetApp().Get<Input>();
        if (keys.KeyPressed(Key::Up)) Recall(recalled + 1);
        if (keys.KeyPressed(Key::Down)) Recall(recalled - 1);
    }
    bool changed = false;
    {
        // The flag is copied and cleared under the lock, which is released before LogText takes it
        // again. A line that another thread adds in between sets the flag once more and is shown
        // by the next frame at the latest.
        std::lock_guard guard(lock);
        changed = dirty;
        dirty = false;
    }
    // The text is joined anew only after a change, not on each frame.
    if (changed && logView) logView->text = LogText();
}

}  // namespace md
