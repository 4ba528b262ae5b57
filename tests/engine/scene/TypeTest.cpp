// The type descriptions: reading fields from content, calling methods with JSON arguments, and
// which hooks a type is listed for.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Log.h"
#include "engine/scene/App.h"

namespace md {

enum class Mood { Calm = 0, Angry = 1 };
template <>
struct EnumNames<Mood> {
    // Content names a mood by this text. A name missing from the table, such as "Sad", is a misfit
    // and leaves the field as it was.
    static constexpr std::pair<Mood, std::string_view> names[] = {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
};

/// Has one field of every kind and two callable methods.
class Sample : public Component {
public:
    // The texts are the names that content and method calls use to reach the members. healed and
    // reason are left out, since they only record what the calls did.
    static void Describe(Type<Sample>& type) {
        type.Field("count", &Sample::count)
            .Field("speed", &Sample::speed)
            .Field("flag", &Sample::flag)
            .Field("label", &Sample::label)
            .Field("offset", &Sample::offset)
            .Field("mood", &Sample::mood)
            .Field("steps", &Sample::steps)
            .Field("target", &Sample::target)
            .Field("spawn", &Sample::spawn)
            .Method("Heal", &Sample::Heal)
            .Method("Scale", &Sample::Scale);
    }
    // An empty body is enough: overriding the hook is what puts the type on the frame list.
    void OnFrame() override {}

    void Heal(int amount, std::string why) { healed += amount, reason = why; }
    void Scale(float factor) { speed *= factor; }

    int count = 0;
    // Starts at 1 so that a refused Scale can be seen: a NaN, infinite or huge factor that got
    // through would leave something other than 1.
    float speed = 1;
    bool flag = false;
    std::string label;
    glm::vec2 offset{0, 0};
    Mood mood = Mood::Calm;
    std::vector<int> steps;
    Ref<Object> target;
    TemplateRef spawn;
    // Adds up rather than being replaced, so one call too many shows in the total.
    int healed = 0;
    std::string reason;
};
MD_COMPONENT(Sample);

/// Overrides nothing.
class Plain : public Component {};
MD_COMPONENT(Plain);

namespace {

/// Collects faults, and resolves paths against one object once asked to.
struct FakeLoad : LoadContext {
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, std::function<void(Object*)>>> pending;
    Object* templateObject = nullptr;

    void Error(const std::string& message) override { errors.push_back(message); }
    // Only stores the path with its assignment. Nothing is looked up or set until the test runs
    // the stored function, as a loader would once all objects exist.
    void ResolveObject(const std::string& path, std::function<void(Object*)> assign) override {
        pending.emplace_back(path, std::move(assign));
    }
    // Knows the single name "slime". For another name it reports the fault itself and returns
    // null, so the reader of the field need not report it again.
    const Object* FindTemplate(const std::string& name) override {
        if (name == "slime") return templateObject;
        Error("no template \"" + name + "\"");
        return nullptr;
    }
};

}  // namespace

TEST(Type, FieldsReadFromContentAndReferencesWaitUntilResolved) {
    App app({});
    App::Scope scope(app);
    Object* object = app.CreateObject("object");
    Object* other = app.CreateObject("other");
    Sample* sample = object->Add<Sample>();
    FakeLoad load;
    load.templateObject = other;
    Json content = Json::parse(R"({"count": 3, "speed": 2.5, "flag": true, "label": "hi", "offset": [0.5, -1],
        "mood": "Angry", "steps": [1, 2, 3], "target": "../other", "spawn": "slime"})");
    // The found field is used without a null check, so each key in the content has to be a name
    // given in Describe.
    for (auto& [name, value] : content.items()) sample->GetType().FindField(name)->read(*sample, value, load);
    EXPECT_TRUE(load.errors.empty());
    EXPECT_EQ(sample->count, 3);
    EXPECT_FLOAT_EQ(sample->speed, 2.5f);
    EXPECT_TRUE(sample->flag);
    EXPECT_EQ(sample->label, "hi");
    EXPECT_EQ(sample->offset, glm::vec2(0.5f, -1));
    EXPECT_EQ(sample->mood, Mood::Angry);
    EXPECT_EQ(sample->steps, (std::vector<int>{1, 2, 3}));
    // A template is looked up while reading and is set at once, unlike an object path, which stays
    // empty until its pending function is called below.
    EXPECT_EQ(sample->spawn.target, other);
    EXPECT_FALSE(sample->target);
    ASSERT_EQ(load.pending.size(), 1u);
    EXPECT_EQ(load.pending[0].first, "../other");
    load.pending[0].second(other);
    EXPECT_EQ(sample->target, other);
}

TEST(Type, ValuesThatDoNotFitAreReportedAndLeaveTheFieldAlone) {
    App app({});
    App::Scope scope(app);
    Sample* sample = app.CreateObject("object")->Add<Sample>();
    FakeLoad load;
    // Each row fails for its own reason: 2.5 has a fraction, 1e12 is beyond a 32-bit int, 1 is a
    // number and not a flag, and [1] has one coordinate where two are needed. The speed row has to
    // stay last, because its message is checked through errors.back().
    const std::pair<const char*, const char*> misfits[] = {
        {"count", "\"three\""}, {"count", "2.5"},    {"count", "1e12"},   {"flag", "1"},
        {"offset", "[1]"},      {"mood", "\"Sad\""}, {"label", "4"},      {"steps", "5"},
        {"spawn", "\"slim\""},  {"target", "3"},     {"speed", "[1, 2]"},
    };
    for (auto& [field, text] : misfits) sample->GetType().FindField(field)->read(*sample, Json::parse(text), load);
    // Equal counts mean that each misfit is reported exactly once, neither passed over nor
    // reported twice.
    EXPECT_EQ(load.errors.size(), std::size(misfits));
    EXPECT_EQ(sample->count, 0);
    EXPECT_FALSE(sample->flag);
    EXPECT_EQ(load.errors.back(), "expects a number, not [1,2]");
}

TEST(Type, MethodsRejectAWrongCountTypeOrNumberBeforeRunning) {
    App app({});
    App::Scope scope(app);
    Sample* sample = app.CreateObject("object")->Add<Sample>();
    Log::SetEcho(false);
    // Arguments are matched by position: 3 goes to amount and "potion" to why.
    EXPECT_TRUE(app.CallMethod(*sample, "Heal", Json::parse(R"([3, "potion"])")));
    EXPECT_EQ(sample->healed, 3);
    EXPECT_EQ(sample->reason, "potion");
    // Covers too few arguments, a text for a number, a fraction for an int, an object instead of
    // an array, and an unknown method. 1e300 is finite as a double but beyond the largest float,
    // about 3.4e38. NaN and infinity are built in code because JSON text cannot express them.
    const std::pair<const char*, Json> wrong[] = {
        {"Heal", Json::parse("[3]")},
        {"Heal", Json::parse(R"(["3", "potion"])")},
        {"Heal", Json::parse(R"([3.5, "potion"])")},
        {"Heal", Json::parse(R"({"amount": 3})")},
        {"Scale", Json::array({std::numeric_limits<double>::quiet_NaN()})},
        {"Scale", Json::array({std::numeric_limits<double>::infinity()})},
        {"Scale", Json::parse("[1e300]")},
        {"Vanish", Json::array()},
    };
    // The count keeps running across tests, so only its growth is compared: one error for each
    // refused call.
    int errors = Log::ErrorCount();
    for (auto& [method, arguments] : wrong) EXPECT_FALSE(app.CallMethod(*sample, method, arguments)) << arguments;
    Log::SetEcho(true);
    EXPECT_EQ(Log::ErrorCount(), errors + static_cast<int>(std::size(wrong)));
    // Still the 3 from the one good call, so no refused call ran even in part.
    EXPECT_EQ(sample->healed, 3);
    EXPECT_FLOAT_EQ(sample->speed, 1);
    // CallMethod logs and returns false, while Call on the method itself throws. Here 2 is no text
    // for the second argument.
    EXPECT_THROW(TypeOf<Sample>().FindMethod("Heal")->Call(*sample, Json::parse("[1, 2]")), FieldError);
}

TEST(Type, OnlyTheHooksATypeOverridesPutItOnTheirLists) {
    // The whole mask is compared, so a bit set for a hook that Sample does not override would fail
    // too.
    EXPECT_EQ(TypeOf<Sample>().hooks, static_cast<uint32_t>(HookFrame));
    EXPECT_EQ(TypeOf<Plain>().hooks, 0u);
    // Finding by name gives the very same description object as the type does, so the two can be
    // compared by address.
    EXPECT_EQ(TypeInfo::Find("Sample"), &TypeOf<Sample>());
    EXPECT_EQ(TypeInfo::Find("Nothing"), nullptr);
}

}  // namespace md
