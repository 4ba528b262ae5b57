// Which hooks run, and in which order, as objects are loaded, copied, switched on and off, and
// destroyed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/App.h"

namespace md {

namespace {
// Shared by all recorders and tests in this program, so it has to be emptied between cases. Cases
// also push their own markers into it, to show what ran before and after a call.
std::vector<std::string> heard;
}

/// Writes every hook it receives as "Name.Hook".
class Recorder : public Component {
public:
    static void Describe(Type<Recorder>& type) { type.Field("peer", &Recorder::peer); }

    // Tells whether the reference was already set when creation ran. When a recorder is added to
    // an active object, the hook runs inside Add, before the caller can assign peer, and plain
    // "Create" is heard.
    void OnCreate() override { Note(peer ? "Create(peer)" : "Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnFirstFrame() override { Note("First"); }
    void OnPhysicsStep() override { Note("Physics"); }
    void OnFrame() override { Note("Frame"); }
    void OnLateFrame() override { Note("Late"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }

    Ref<Object> peer;

private:
    void Note(const char* hook) { heard.push_back(GetObject().Name() + "." + hook); }
};
MD_COMPONENT(Recorder);

namespace {

// Joins the lines with single spaces and empties the list, so a second call returns only what came
// after the first. Nothing heard gives an empty string, which is what a case expecting no hooks
// compares with.
std::string Joined() {
    std::string result;
    for (const std::string& line : heard) result += (result.empty() ? "" : " ") + line;
    heard.clear();
    return result;
}

struct LifecycleCase {
    const char* story;
    // Builds a parent A with a child B, both recording, and acts on them.
    std::function<void(App&, Object*& a)> act;
    const char* expected;
};

// Creates both objects before adding a recorder, and gives A its recorder first, which puts A
// ahead of B in the expected lists. A template root passed in is used as A, so the caller has to
// name it "A" for the texts to match.
Object* MakePair(App& app, Object* templateRoot = nullptr) {
    Object* a = templateRoot ? templateRoot : app.CreateObject("A");
    Object* b = app.CreateObject("B", a);
    a->Add<Recorder>()->peer = b;
    b->Add<Recorder>()->peer = a;
    return a;
}

const LifecycleCase cases[] = {
    {"loading sets references before any OnCreate, and creates all before enabling",
     [](App& app, Object*&) {
         // Holds the hooks back until it goes out of scope at the end of this lambda. Both peers
         // are assigned by then, and Joined runs only afterwards, so the hooks are in the list.
         App::Building building(app);
         MakePair(app);
     },
     "A.Create(peer) B.Create(peer) A.Enable B.Enable"},
    {"adding to an active object runs OnCreate and OnEnable at once", [](App& app, Object*&) { MakePair(app); },
     "A.Create A.Enable B.Create B.Enable"},
    {"instantiating an active copy has run OnCreate and OnEnable when it returns",
     [](App& app, Object*& a) {
         // Recorders on a template are not heard themselves: the expected text holds one A.Create,
         // and it comes from the copy.
         Object* source = MakePair(app, app.CreateTemplate("A"));
         a = app.Instantiate(*source);
         heard.push_back("returned");
     },
     "A.Create(peer) B.Create(peer) A.Enable B.Enable returned"},
    {"an inactive copy waits for its first activation",
     [](App& app, Object*& a) {
         Object* source = MakePair(app, app.CreateTemplate("A"));
         // Switched off before copying, so the copy starts inactive as well and no hook comes
         // before "returned".
         source->SetActive(false);
         a = app.Instantiate(*source);
         heard.push_back("returned");
         a->SetActive(true);
     },
     "returned A.Create(peer) B.Create(peer) A.Enable B.Enable"},
    {"deactivating runs OnDisable down the subtree, parents first, and activating OnEnable",
     [](App& app, Object*& a) {
         a = MakePair(app);
         // Drops the hooks of creation, so that only those of the calls below are compared.
         heard.clear();
         a->SetActive(false);
         a->SetActive(true);
     },
     "A.Disable B.Disable A.Enable B.Enable"},
    {"a child switched off alone is the only one disabled",
     [](App& app, Object*& a) {
         a = MakePair(app);
         heard.clear();
         // B is already off when A follows, so switching A off must not disable B a second time.
         a->Children()[0]->SetActive(false);
         a->SetActive(false);
     },
     "B.Disable A.Disable"},
    {"a disabled component gets OnDisable and no frame hooks",
     [](App& app, Object*& a) {
         a = MakePair(app);
         heard.clear();
         // Only the component is switched off, not its object, so B below it keeps getting its
         // frame hooks.
         a->Get<Recorder>()->SetEnabled(false);
         app.Step();
     },
     "A.Disable B.First B.Frame B.Late"},
    {"frames run first-frame, physics (every 0.02 s), frame and late hooks in creation order",
     [](App& app, Object*& a) {
         a = MakePair(app);
         heard.clear();
         app.Step();
         // Divides the two frames. OnFirstFrame is heard only before the bar, and a physics step
         // only after it.
         heard.push_back("|");
         app.Step();
     },
     "A.First B.First A.Frame B.Frame A.Late B.Late | A.Physics B.Physics A.Frame B.Frame A.Late B.Late"},
    {"a destroyed object is skipped at once and ends at the end of the frame",
     [](App& app, Object*& a) {
         a = MakePair(app);
         heard.clear();
         // Only marks the object. Disable and Destroy come after "marked", during the step, and no
         // First or Frame is heard from either object in that step.
         app.Destroy(a);
         heard.push_back("marked");
         app.Step();
     },
     "marked A.Disable B.Disable A.Destroy B.Destroy"},
    {"an inactive object that never ran OnCreate gets no OnDestroy",
     [](App& app, Object*& a) {
         Object* source = MakePair(app, app.CreateTemplate("A"));
         source->SetActive(false);
         a = app.Instantiate(*source);
         app.Destroy(a);
         app.Step();
     },
     ""},
};

}  // namespace

class Lifecycle : public testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, RunsHooksInOrder) {
    App app({});
    App::Scope scope(app);
    // The App of the previous case ends after its Joined call, so whatever is heard while it shuts
    // down must not count for this case.
    heard.clear();
    Object* a = nullptr;
    GetParam().act(app, a);
    EXPECT_EQ(Joined(), GetParam().expected) << GetParam().story;
}

INSTANTIATE_TEST_SUITE_P(Stories, Lifecycle, testing::ValuesIn(cases));

}  // namespace md
