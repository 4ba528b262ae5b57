// playtest monkey: a player with no plan. From the title screen it taps the buttons it sees,
// taps anywhere, drags, works the joysticks, presses the game's keys, types into text fields
// and walks at whatever it can touch in the world, all at random from its seed, for the game
// minutes asked. A screen is the scene with the panel that covers the middle of the canvas; the
// longer one holds the monkey, the more it tries the ways out (Escape and the buttons that close,
// go back or give up). A screen that cannot be left for three game minutes ends it as stuck.
// When the game asks to quit, it is started again on the same data folder. The last line is one
// JSON object, with the screens reached and how often each was entered.
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/App.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Controls.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/player/ControllPlayer.h"
#include "tools/playtest/Command.h"
#include "tools/playtest/Hands.h"
#include "tools/playtest/Session.h"

namespace md::playtest {
namespace {

/// After this long on one screen the monkey leans towards the ways out.
constexpr double RestlessAfter = 45;
constexpr int TapFinger = 3;
constexpr int StickFinger = 4;
/// How far the monkey looks for something in the world to walk at.
constexpr float WanderReach = 2.5f;

/// The keys the game answers to: walking, attack, use, reload, skill, minimap, bag, potion and
/// artifact slots, and the keys of the screens.
constexpr Key GameKeys[] = {Key::W,    Key::A,     Key::S,     Key::D,      Key::Space,     Key::E,
                            Key::C,    Key::F,     Key::Q,     Key::R,      Key::M,         Key::Tab,
                            Key::Num1, Key::Num2,  Key::Num3,  Key::Num4,   Key::Up,        Key::Down,
                            Key::Left, Key::Right, Key::Enter, Key::Escape, Key::Backspace, Key::Backquote};

/// Names of buttons that lead out of a screen.
constexpr std::string_view WaysOut[] = {"close", "back", "exit", "cancel", "giveup", "okay",  "skip",
                                        "leave", "no",   "done", "ok",     "home",   "return"};

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool LeadsOut(const Object& object) {
    std::string name = Lower(object.Name());
    for (std::string_view word : WaysOut)
        if (name.find(word) != std::string::npos) return true;
    return false;
}

Object& RootOf(Object& object) {
    Object* at = &object;
    while (at->Parent()) at = at->Parent();
    return *at;
}

class Monkey {
public:
    Monkey(Session& session, uint64_t seed, double minutes, bool verbose)
        : session(session), hands(session, false), random(seed), seconds(minutes * 60), verbose(verbose) {}

    /// Plays its minutes; "ok", or "stuck" when a screen could not be left.
    std::string Play();

    std::map<std::string, int> screens;  // entered, by name
    std::map<std::string, int> gestures;
    int restarts = 0;
    double played = 0;

private:
    using Step = std::function<void()>;

    App& GetApp() { return session.GetApp(); }
    std::string Screen();
    void Plan();
    void TapButton(bool wayOut);
    void TapAnywhere();
    void Drag();
    void WorkStick();
    void PressKey(bool escape);
    void Type();
    void Wander();
    void Scroll();
    /// Steps that keep a finger down at a window point for `frames`, then lift it.
    void Touch(int finger, glm::vec2 from, glm::vec2 to, int frames);
    void Hold(Key key, bool down);
    void LetGoAll();
    void Note(const std::string& kind, const std::string& detail = "") {
        gestures[kind]++;
        lastGesture = kind + (detail.empty() ? "" : " " + detail);
    }

    std::vector<Button*> VisibleButtons();
    glm::vec2 WindowSize() { return GetApp().Get<UiSystem>().CanvasToWindow(GetApp().Get<UiSystem>().CanvasSize()); }
    glm::vec2 RandomPoint();
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    template <class T>
    T& Pick(std::vector<T>& among) {
        return among[static_cast<size_t>(Between(0, static_cast<int>(among.size()) - 1))];
    }

    Session& session;
    Hands hands;
    std::mt19937_64 random;
    double seconds;
    bool verbose;
    std::deque<Step> plan;
    std::map<Key, bool> held;
    std::string screen;
    double screenSince = 0;
    static constexpr size_t TraceLength = 30;
    std::deque<std::string> trace;  // the last gestures, told when stuck
    std::string lastGesture;
};

std::string Monkey::Play() {
    GetApp().LoadScene("StartScreen");
    for (; played < seconds; played += Frame) {
        if (plan.empty()) Plan();
        Step next = std::move(plan.front());
        plan.pop_front();
        next();
        hands.Step();
        if (GetApp().QuitRequested()) {
            // The player left the game and comes back to it.
            plan.clear();
            held.clear();
            session.Restart();
            GetApp().LoadScene("StartScreen");
            restarts++;
            gestures["restart"]++;
        }
        std::string now = Screen();
        if (now != screen) {
            if (verbose)
                std::fprintf(stderr, "%.1f %s (time scale %.2f) after %s\n", played, now.c_str(),
                             GetApp().Time().TimeScale(), lastGesture.c_str());
            screen = now;
            screenSince = played;
            screens[now]++;
        } else if (played - screenSince > StuckSeconds) {
            std::fprintf(stderr, "playtest monkey: stuck on %s at %.1f s (time scale %.2f); the last gestures:\n",
                         screen.c_str(), played, GetApp().Time().TimeScale());
            for (const std::string& line : trace) std::fprintf(stderr, "  %s\n", line.c_str());
            return "stuck";
        }
    }
    LetGoAll();
    return "ok";
}

/// The scene, and the root of the panel under the middle of the canvas when one is there.
std::string Monkey::Screen() {
    UiSystem& ui = GetApp().Get<UiSystem>();
    ui.Layout();  // the frame's layout is of the scene before a switch
    std::string name = GetApp().SceneName();
    if (UiRect* middle = ui.HitTest(ui.CanvasSize() * 0.5f)) name += "/" + RootOf(middle->GetObject()).Name();
    return name;
}

/// The next gesture, by weight: buttons most, then the world and the keys; a restless monkey
/// tries the ways out.
void Monkey::Plan() {
    bool restless = played - screenSince > RestlessAfter;
    bool typing = session.Platform().TextInputOn();
    bool world = ControllPlayer::s() != nullptr;
    std::vector<std::pair<int, std::function<void()>>> choices = {
        {40, [this] { TapButton(false); }},
        {restless ? 30 : 3, [this] { TapButton(true); }},
        {restless ? 10 : 1, [this] { PressKey(true); }},
        {8, [this] { TapAnywhere(); }},
        {8, [this] { Drag(); }},
        {3, [this] { Scroll(); }},
        {world ? 15 : 1, [this] { WorkStick(); }},
        {world ? 25 : 6, [this] { PressKey(false); }},
        {world ? 15 : 0, [this] { Wander(); }},
        {typing ? 20 : 0, [this] { Type(); }},
        {4, [this] { plan.insert(plan.end(), static_cast<size_t>(Between(1, 30)), [] {}); }},
    };
    int total = 0;
    for (auto& [weight, gesture] : choices) total += weight;
    lastGesture = "wait";
    int roll = Between(0, total - 1);
    for (auto& [weight, gesture] : choices) {
        if (roll < weight) {
            gesture();
            break;
        }
        roll -= weight;
    }
    trace.push_back(fmt::format("{:.1f} {} {}", played, screen, lastGesture));
    if (trace.size() > TraceLength) trace.pop_front();
    if (plan.empty()) plan.push_back([] {});
}

/// Buttons that are shown, can be pressed, and are not covered by something else.
std::vector<Button*> Monkey::VisibleButtons() {
    UiSystem& ui = GetApp().Get<UiSystem>();
    std::vector<Button*> found;
    for (Button* button : GetApp().FindAll<Button>()) {
        auto* rect = button->Get<UiRect>();
        if (!rect || !button->interactable || !button->IsEnabled()) continue;
        UiRect* top = ui.HitTest(rect->CanvasBounds().Centre());
        for (Object* at = top ? &top->GetObject() : nullptr; at; at = at->Parent())
            if (at == &button->GetObject()) {
                found.push_back(button);
                break;
            }
    }
    return found;
}

void Monkey::TapButton(bool wayOut) {
    std::vector<Button*> buttons = VisibleButtons();
    if (wayOut) std::erase_if(buttons, [](Button* button) { return !LeadsOut(button->GetObject()); });
    if (buttons.empty()) return TapAnywhere();
    Button* button = Pick(buttons);
    Note(wayOut ? "wayOut" : "button", button->GetObject().Name());
    UiSystem& ui = GetApp().Get<UiSystem>();
    Rect bounds = button->Get<UiRect>()->CanvasBounds();
    // Anywhere on the button, not only its middle; now and then held down a while.
    glm::vec2 canvas{Uniform(0.3f, 0.7f), Uniform(0.3f, 0.7f)};
    glm::vec2 at = ui.CanvasToWindow(bounds.min + canvas * bounds.Size());
    Touch(TapFinger, at, at, Between(0, 5) == 0 ? Between(20, 90) : 1);
}

glm::vec2 Monkey::RandomPoint() {
    glm::vec2 size = WindowSize();
    return {Uniform(0, size.x), Uniform(0, size.y)};
}

void Monkey::TapAnywhere() {
    Note("tap");
    glm::vec2 at = RandomPoint();
    Touch(TapFinger, at, at, 1);
}

void Monkey::Drag() {
    Note("drag");
    Touch(TapFinger, RandomPoint(), RandomPoint(), Between(4, 40));
}

/// A finger on a joystick that is shown, pushed some way in some direction and held.
void Monkey::WorkStick() {
    UiSystem& ui = GetApp().Get<UiSystem>();
    std::vector<Joystick*> sticks;
    for (Joystick* stick : GetApp().FindAll<Joystick>())
        if (stick->IsEnabled() && stick->Get<UiRect>()) sticks.push_back(stick);
    if (sticks.empty()) return PressKey(false);
    Note("joystick");
    Joystick* stick = Pick(sticks);
    UiRect* area = stick->base.Get() && !stick->floating ? stick->base.Get() : stick->Get<UiRect>();
    Rect bounds = area->CanvasBounds();
    glm::vec2 from = bounds.min + glm::vec2(Uniform(0.3f, 0.7f), Uniform(0.3f, 0.7f)) * bounds.Size();
    float angle = Uniform(0, 6.2832f), reach = stick->radius * Uniform(0.2f, 1.5f);
    glm::vec2 to = from + reach * glm::vec2(std::cos(angle), std::sin(angle));
    Touch(StickFinger, ui.CanvasToWindow(from), ui.CanvasToWindow(to), Between(10, 180));
}

void Monkey::PressKey(bool escape) {
    Key key = escape ? Key::Escape : GameKeys[Between(0, static_cast<int>(std::size(GameKeys)) - 1)];
    Note(escape ? "escape" : "key", std::to_string(static_cast<int>(key)));
    bool walking = key == Key::W || key == Key::A || key == Key::S || key == Key::D || key == Key::Space;
    int frames = walking ? Between(6, 150) : Between(1, 4);
    plan.push_back([this, key] { Hold(key, true); });
    // Another key is held with it now and then: walking while attacking, two directions.
    Key also = Key::Unknown;
    if (walking && Between(0, 2) == 0) also = GameKeys[Between(0, 4)];
    if (also != Key::Unknown) plan.push_back([this, also] { Hold(also, true); });
    plan.insert(plan.end(), static_cast<size_t>(frames), [] {});
    plan.push_back([this, key, also] {
        Hold(key, false);
        if (also != Key::Unknown) Hold(also, false);
    });
}

/// Text into the field that has the keyboard: letters, digits, marks and now and then a
/// character from another script, a deletion or Enter.
void Monkey::Type() {
    Note("type");
    static const std::vector<std::string> Pieces = {"a",  "Z", "7",  "@", ".",  " ",   "é", "ж",  "字",
                                                    "😀", "'", "\"", "%", "\\", "<b>", "{", "-1", "1e300"};
    int count = Between(1, 12);
    for (int i = 0; i < count; i++) {
        int roll = Between(0, 9);
        if (roll == 0) {
            plan.push_back([this] { session.Platform().PressKey(Key::Backspace); });
            plan.push_back([this] { session.Platform().ReleaseKey(Key::Backspace); });
        } else {
            const std::string& piece = Pieces[static_cast<size_t>(Between(0, static_cast<int>(Pieces.size()) - 1))];
            plan.push_back([this, piece] {
                InputEvent typed{};
                typed.kind = InputEvent::Kind::Text;
                typed.text = piece;
                session.Platform().Inject(typed);
            });
        }
    }
    if (Between(0, 3) == 0) {
        plan.push_back([this] { session.Platform().PressKey(Key::Enter); });
        plan.push_back([this] { session.Platform().ReleaseKey(Key::Enter); });
    }
}

void Monkey::Scroll() {
    Note("wheel");
    glm::vec2 at = RandomPoint();
    float lines = Uniform(-5, 5);
    plan.push_back([this, at] { session.Platform().Touch(TapFinger, TouchPhase::Moved, at); });
    plan.push_back([this, lines] {
        InputEvent wheel{};
        wheel.kind = InputEvent::Kind::Wheel;
        wheel.wheel = lines;
        session.Platform().Inject(wheel);
    });
}

/// Walks with the arrow keys at something in the world that a touch sets off (a door, a
/// person of the hub, a chest, a portal, an item), for a few seconds at most.
void Monkey::Wander() {
    ControllPlayer* avatar = ControllPlayer::s();
    if (!avatar) return PressKey(false);
    glm::vec2 from = avatar->GetObject().Position();
    std::vector<Object*> near;
    for (Collider* collider : GetApp().FindAll<Collider>())
        if (Object& object = collider->GetObject(); collider->trigger && collider->IsEnabled() &&
                                                    &object != &avatar->GetObject() &&
                                                    glm::distance(object.Position(), from) < WanderReach)
            near.push_back(&object);
    if (near.empty()) return PressKey(false);
    Note("wander");
    Ref<Object> target(Pick(near));
    int frames = Between(60, 300);
    for (int i = 0; i < frames; i++)
        plan.push_back([this, target] {
            ControllPlayer* walker = ControllPlayer::s();
            Object* goal = target.Get();
            glm::vec2 way = walker && goal ? goal->Position() - walker->GetObject().Position() : glm::vec2(0, 0);
            if (glm::length(way) < 0.04f) way = {0, 0};
            constexpr float Share = 0.38f;
            float length = glm::length(way);
            glm::vec2 unit = length > 0 ? way / length : way;
            Hold(Key::D, unit.x > Share);
            Hold(Key::A, unit.x < -Share);
            Hold(Key::W, unit.y > Share);
            Hold(Key::S, unit.y < -Share);
        });
    plan.push_back([this] {
        for (Key key : {Key::W, Key::A, Key::S, Key::D}) Hold(key, false);
        // What is reached is used.
        Hold(Key::E, true);
    });
    plan.push_back([this] { Hold(Key::E, false); });
}

void Monkey::Touch(int finger, glm::vec2 from, glm::vec2 to, int frames) {
    plan.push_back([this, finger, from] { session.Platform().Touch(finger, TouchPhase::Began, from); });
    for (int i = 1; i <= frames; i++) {
        glm::vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
        plan.push_back([this, finger, at] { session.Platform().Touch(finger, TouchPhase::Moved, at); });
    }
    plan.push_back([this, finger, to] { session.Platform().Touch(finger, TouchPhase::Ended, to); });
}

void Monkey::Hold(Key key, bool down) {
    bool& now = held[key];
    if (now == down) return;
    now = down;
    if (down)
        session.Platform().PressKey(key);
    else
        session.Platform().ReleaseKey(key);
}

void Monkey::LetGoAll() {
    for (auto& [key, down] : held)
        if (down) session.Platform().ReleaseKey(key);
    held.clear();
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace
}  // namespace md::playtest

PLAYTEST_COMMAND(monkey, "--seed N --minutes M [--verbose] [--data DIR]   random taps, drags and keys", "verbose") {
    using namespace md;
    using namespace md::playtest;
    uint64_t seed = 1;
    double minutes = 0;
    try {
        seed = std::stoull(arguments.Get("seed", "1"));
        minutes = std::stod(arguments.Get("minutes", "5"));
    } catch (const std::exception&) {
        std::fputs("playtest monkey: --seed and --minutes take a number\n", stderr);
        return 2;
    }
    if (!(minutes > 0 && minutes <= 24 * 60)) {
        std::fputs("playtest monkey: --minutes from above 0 to a day\n", stderr);
        return 2;
    }
    Log::SetEcho(false);
    auto cpuStart = std::chrono::steady_clock::now();
    std::vector<std::string> exceptionLines, errorLines;
    bool verbose = arguments.Has("verbose");
    int sink = Log::AddSink([&](const LogLine& line) {
        if (verbose && line.level >= LogLevel::Error) std::fprintf(stderr, "  logged: %s\n", line.text.c_str());
        if (line.level == LogLevel::Exception && exceptionLines.size() < 20) exceptionLines.push_back(line.text);
        if (line.level == LogLevel::Error && errorLines.size() < 20) errorLines.push_back(line.text);
    });
    int exceptionsAtStart = Log::ExceptionCount(), errorsAtStart = Log::ErrorCount();
    std::string result;
    std::map<std::string, int> screens, gestures;
    int restarts = 0;
    double played = 0;
    {
        Session session(arguments);
        session.SetCalendarFromSeed();
        Monkey monkey(session, seed, minutes, verbose);
        result = monkey.Play();
        screens = monkey.screens;
        gestures = monkey.gestures;
        restarts = monkey.restarts;
        played = monkey.played;
    }
    Log::RemoveSink(sink);
    int exceptions = Log::ExceptionCount() - exceptionsAtStart;
    for (const std::string& line : exceptionLines) std::fprintf(stderr, "exception: %s\n", line.c_str());
    for (const std::string& line : errorLines) std::fprintf(stderr, "error: %s\n", line.c_str());
    double cpu = std::chrono::duration<double>(std::chrono::steady_clock::now() - cpuStart).count();
    std::string screenList, gestureList;
    for (const auto& [name, count] : screens)
        screenList += fmt::format("{}{}:{}", screenList.empty() ? "" : ",", Quoted(name), count);
    for (const auto& [name, count] : gestures)
        gestureList += fmt::format("{}{}:{}", gestureList.empty() ? "" : ",", Quoted(name), count);
    std::printf(
        "{\"result\":\"%s\",\"seed\":%llu,\"gameSeconds\":%.1f,\"cpuSeconds\":%.1f,\"exceptions\":%d,\"errors\":%d,"
        "\"restarts\":%d,\"gestures\":{%s},\"screens\":{%s}}\n",
        result.c_str(), static_cast<unsigned long long>(seed), played, cpu, exceptions,
        Log::ErrorCount() - errorsAtStart, restarts, gestureList.c_str(), screenList.c_str());
    return result == "stuck" || exceptions > 0 ? 1 : 0;
}
