/*
 * Loads templates, scenes and tables from YAML written into a temporary content folder, and checks
 * the objects and faults that result. Three small components stand in for a game's own; their
 * Describe functions name the fields that YAML can set. Templates are looked up through Content,
 * while scenes and spawned copies are reached through GameFixture. CheckAll gathers the faults of
 * the whole folder, so a test of sound content expects it to return none.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/content/Content.h"
#include "engine/scene/Type.h"
#include "support/GameFixture.h"

namespace md {

struct Health : Component {
    float max = 10;
    float armour = 0;
    static void Describe(Type<Health>& type) { type.Field("max", &Health::max).Field("armour", &Health::armour); }
};
struct Weapon : Component {
    int damage = 1;
    static void Describe(Type<Weapon>& type) { type.Field("damage", &Weapon::damage); }
};
// Has one field of each kind of reference: to an object, to a component and to a template.
// targetSetAtCreate is left out of Describe, as it is a result for the test to read and not a
// setting.
struct Chaser : Component {
    float speed = 1;
    Ref<Object> target;
    Ref<Weapon> hand;
    TemplateRef spawnDeath;
    bool targetSetAtCreate = false;
    static void Describe(Type<Chaser>& type) {
        type.Field("speed", &Chaser::speed)
            .Field("target", &Chaser::target)
            .Field("hand", &Chaser::hand)
            .Field("spawnDeath", &Chaser::spawnDeath);
    }
    // Notes whether the reference was already filled in when the component was created; looking at
    // target later could not show that.
    void OnCreate() override { targetSetAtCreate = static_cast<bool>(target); }
};
MD_COMPONENT(Health);
MD_COMPONENT(Weapon);
MD_COMPONENT(Chaser);

namespace {

const char* MonsterBase = R"(
monster:
  tag: enemy
  layer: 7
  Health: {max: 10, armour: 0.5}
  children:
    hand:
      position: [0.1, 0]
      Weapon: {damage: 2}
    shadow:
      scale: 0.5
)";

// slime names slime_small as its spawnDeath while slime_small extends slime. The loop is allowed
// because a reference to a template, unlike extends, does not need the other one's content.
const char* Slime = R"(
slime:
  extends: monster
  Health: {max: 30}
  Chaser: {speed: 0.6, hand: ./hand, spawnDeath: slime_small}
  children:
    hand:
      Weapon: {damage: 5}
    eye: {position: [0, 0.05]}
slime_small:
  extends: slime
  scale: 0.5
)";

}  // namespace

TEST(Content, ATemplateExtendsAnotherAndOverridesAChildsField) {
    ContentFolder content{{"templates/monsters/base.yaml", MonsterBase}, {"templates/monsters/slime.yaml", Slime}};
    GameFixture game(GameOptions().WithContent(content.Path()));
    Content& library = game.GetContent();
    // Compared with an empty list rather than by size, so that a failure prints the faults.
    EXPECT_EQ(library.CheckAll(), std::vector<std::string>{});

    const Object* slime = library.Template("slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_FALSE(slime->IsActive());
    EXPECT_EQ(game.GetApp().Roots().size(), 0u) << "templates stay outside the scene";
    EXPECT_EQ(slime->Tag(), "enemy");
    EXPECT_EQ(slime->Layer(), 7);
    // Fields are merged one by one: slime sets max to 30 and still has the base's armour of 0.5.
    EXPECT_EQ(slime->Get<Health>()->max, 30);
    EXPECT_EQ(slime->Get<Health>()->armour, 0.5f);
    // The base's children come first and in their order, then the new one; the hand that slime
    // changes keeps its place.
    ASSERT_EQ(slime->Children().size(), 3u);
    EXPECT_EQ(slime->Children()[0]->Name(), "hand");
    EXPECT_EQ(slime->Children()[1]->Name(), "shadow");
    EXPECT_EQ(slime->Children()[2]->Name(), "eye");
    const Object* hand = slime->Children()[0];
    EXPECT_EQ(hand->Get<Weapon>()->damage, 5);
    // slime's hand sets only the damage, so the position is still the base's.
    EXPECT_EQ(hand->LocalPosition(), glm::vec2(0.1f, 0));
    const Chaser* chaser = slime->Get<Chaser>();
    // "./hand" is written as the path of an object, but the field refers to a Weapon, so it leads
    // to that object's component. It has to be slime's own hand and not the one of monster.
    EXPECT_EQ(chaser->hand.Get(), hand->Get<Weapon>());
    EXPECT_EQ(chaser->spawnDeath.target, library.Template("slime_small"));

    // Extending must work on a copy; a shared child would show 5 here.
    EXPECT_EQ(library.Template("monster")->Children()[0]->Get<Weapon>()->damage, 2) << "the base is unchanged";
    // A single number for scale applies to both axes.
    EXPECT_EQ(library.Template("slime_small")->Local().scale, glm::vec2(0.5f));
    // Inherited over two steps: monster gives 2, slime makes it 5, and slime_small leaves it
    // alone.
    EXPECT_EQ(library.Template("slime_small")->Children()[0]->Get<Weapon>()->damage, 5);
}

TEST(Content, AChildCanBeMadeFromATemplate) {
    ContentFolder content{
        {"templates/weapons.yaml", "sword:\n  Weapon: {damage: 4}\n  children: {blade: {scale: 2}}\n"},
        {"templates/knight.yaml", R"(
knight:
  Health: {max: 50}
  children:
    hand:
      extends: sword
      Weapon: {damage: 6}
      position: [0.1, 0]
squire:
  extends: knight
  children:
    hand: {extends: sword}
)"},
        {"scenes/yard.yaml", R"(
- name: Guard
  Health: {max: 5}
  children:
    spear: {template: sword}
)"},
    };
    GameFixture game(GameOptions().WithContent(content.Path()).WithScene("yard"));
    EXPECT_EQ(game.GetContent().CheckAll(), std::vector<std::string>{});
    // The hand takes the sword's blade, replaces its damage of 4 with 6 and adds a position of its
    // own.
    const Object* hand = game.GetContent().Template("knight")->Find("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->Get<Weapon>()->damage, 6);
    EXPECT_EQ(hand->LocalPosition(), glm::vec2(0.1f, 0));
    EXPECT_NE(hand->Find("blade"), nullptr);
    const Object* squireHand = game.GetContent().Template("squire")->Find("hand");
    // Without the extends in squire's hand, this would be the knight's hand with damage 6 at (0.1,
    // 0).
    EXPECT_EQ(squireHand->Get<Weapon>()->damage, 4) << "a child that names a template starts again from it";
    EXPECT_EQ(squireHand->LocalPosition(), glm::vec2(0, 0));
    // In a scene a child names its template with `template`, where the templates above use
    // `extends`.
    Object* spear = game.FindByName("Guard")->Find("spear");
    ASSERT_NE(spear, nullptr);
    EXPECT_EQ(spear->Get<Weapon>()->damage, 4);
}

TEST(Content, ACopyOfATemplateIsLiveAndPointsIntoItself) {
    ContentFolder content{{"templates/monsters/base.yaml", MonsterBase}, {"templates/monsters/slime.yaml", Slime}};
    GameFixture game(GameOptions().WithContent(content.Path()));
    Object* slime = game.Spawn("slime", {1, 2});
    ASSERT_NE(slime, nullptr);
    // The template itself is inactive, as the test above shows; its copy must not be.
    EXPECT_TRUE(slime->IsActive());
    EXPECT_EQ(slime->Position(), glm::vec2(1, 2));
    // The reference has to be turned to the copy's own hand. If it still led into the template,
    // this slime would hold the weapon of an object outside the scene.
    EXPECT_EQ(slime->Get<Chaser>()->hand.Get(), slime->Children()[0]->Get<Weapon>());
    // Lets the copy live for a while in the running game; nothing is compared afterwards.
    game.Run(0.5s);
}

TEST(Content, EveryFaultNamesFileLineAndPath) {
    ContentFolder content{
        {"templates/monsters/base.yaml", MonsterBase},
        {"templates/monsters/slime.yaml", R"(
slime:
  extends: monster
  Chaser:
    speed: fast
    spawnDeath: slime_smal
    target: ./nowhere
  Helth: {max: 3}
  Health: {maximum: 3}
  colour: green
  children:
    hand: {Weapon: {damage: 1.5}}
ghost:
  extends: spectre
monster:
  Health: {}
chicken: {extends: egg}
egg: {extends: chicken}
box: {children: {inner: {extends: box}}}
)"},
        {"templates/broken.yaml", "bat:\n  Health: {max: [1, 2}\n"},
        {"scenes/crypt.yaml", R"(
- name: Boss
  template: slime_king
- template: slime
  position: [1]
- name: Tomb
  children:
    lid: {template: nope}
)"},
    };
    GameFixture game(GameOptions().WithContent(content.Path()));
    // One call has to find everything: the file that does not parse and the templates with faults
    // must not hide the faults of the others.
    std::vector<std::string> faults = game.GetContent().CheckAll();
    const std::string file = "content/templates/monsters/slime.yaml";
    std::vector<std::string> expected = {
        "content/templates/monsters/slime.yaml:16: monster: template \"monster\" is also defined at "
        "content/templates/monsters/base.yaml:3",
        file + ":8: Helth: no component \"Helth\"",
        file + ":9: Health.maximum: no field \"maximum\"",
        file + ":10: colour: unknown property",
        file + ":14: extends: no template \"spectre\"",
        file + ":18: extends: \"egg\" extends itself through \"chicken\"",
        file + ":5: Chaser.speed: expects a number, not \"fast\"",
        file + ":6: Chaser.spawnDeath: no template \"slime_smal\"",
        file + ":12: hand/Weapon.damage: expects a whole number, not 1.5",
        file + ":7: Chaser.target: no object \"./nowhere\"",
        "content/templates/broken.yaml:2: ",
        file + ":19: inner/extends: \"box\" contains itself",
        "content/scenes/crypt.yaml:8: Tomb/lid/template: no template \"nope\"",
        "content/scenes/crypt.yaml:3: Boss/template: no template \"slime_king\"",
        "content/scenes/crypt.yaml:5: slime/position: expects 2 numbers",
    };
    // Each fault once, in whatever order the loader found them.
    ASSERT_EQ(faults.size(), expected.size()) << ::testing::PrintToString(faults);
    // Both lists are sorted as text, where ":10:" comes before ":5:". That does no harm, since the
    // two are sorted alike and only have to line up.
    std::sort(faults.begin(), faults.end());
    std::sort(expected.begin(), expected.end());
    // The sizes were found equal above, so the index fits both lists. Only the beginning of each
    // fault is compared.
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(faults[i].substr(0, expected[i].size()), expected[i]) << faults[i];
}

TEST(Content, ASceneHasItsReferencesSetBeforeAnythingIsCreated) {
    ContentFolder content{
        {"templates/monsters/base.yaml", MonsterBase},
        {"templates/monsters/slime.yaml", Slime},
        {"scenes/crypt.yaml", R"(
Player:
  tag: Player
  position: [0, 1]
Slime:
  template: slime
  Chaser: {target: /Player, speed: 2}
Sleeper:
  active: false
  Chaser: {target: Player}
)"},
    };
    // This scene is a mapping whose keys name the objects, where the other scenes here are lists
    // with a `name`. Its two chasers write the target in two ways, "/Player" and "Player".
    GameFixture game(GameOptions().WithContent(content.Path()).WithScene("crypt"));
    Object* slime = game.FindByName("Slime");
    ASSERT_NE(slime, nullptr);
    Chaser* chaser = slime->Get<Chaser>();
    EXPECT_EQ(chaser->target.Get(), game.FindByName("Player"));
    // Player and Slime are created with the same scene, so this holds only if the references are
    // filled in before the first OnCreate.
    EXPECT_TRUE(chaser->targetSetAtCreate);
    // The scene's 2 replaces the template's 0.6.
    EXPECT_EQ(chaser->speed, 2);
    EXPECT_EQ(slime->Get<Health>()->max, 30) << "the template's own fields stay";
    Chaser* sleeper = game.Find<Chaser>(true);
    ASSERT_NE(sleeper, nullptr);
    // The scene has two chasers, but Sleeper is inactive and is not counted.
    EXPECT_EQ(game.FindAll<Chaser>().size(), 1u);
    EXPECT_TRUE(game.GetContent().Faults().empty());
}

TEST(Content, TablesAreReadByTheirPath) {
    ContentFolder content{{"data/loot/chests.yaml", "wooden: {gems: 3}\niron: {gems: 9}\n"}};
    GameFixture game(GameOptions().WithContent(content.Path()));
    // A table's name is its path below data, without the extension.
    const nlohmann::json* chests = game.GetContent().Table("loot/chests");
    ASSERT_NE(chests, nullptr);
    EXPECT_EQ((*chests)["iron"]["gems"], 9);
    // The document is kept beside the values, so that code reading a table can name the line of a
    // bad entry.
    EXPECT_EQ(game.GetContent().TableDocument("loot/chests")->LineOf((*chests)["iron"]), 2);
    // A table that does not exist is a null pointer, not an exception.
    EXPECT_EQ(game.GetContent().Table("loot/none"), nullptr);
}

TEST(Content, AMegabyteAndAHalfOfTemplatesLoadsAndChecksClean) {
    ContentFolder content;
    size_t bytes = 0;
    // A file gets 200 templates, some 40 kB, so a few dozen files are written. File and index
    // together make each name unique, as a name defined twice would be a fault. Each template
    // refers to the first one of its file, so references are resolved as well as values read.
    for (int file = 0; bytes < 1'500'000; file++) {
        std::string text;
        for (int i = 0; i < 200; i++)
            text += fmt::format(
                "monster_{0}_{1}:\n  tag: enemy\n  Health:\n    max: {2}\n    armour: 0.5\n"
                "  Chaser: {{speed: 0.6, hand: ./hand, spawnDeath: monster_{0}_0}}\n"
                "  children:\n    hand:\n      position: [0.1, -0.2]\n      Weapon: {{damage: {1}}}\n",
                file, i, i * 3);
        bytes += text.size();
        content.Write(fmt::format("templates/generated/part{}.yaml", file), text);
    }
    // Timed by the processor time that the loading takes on all its threads, so that a machine
    // busy with other work does not fail the test. It takes about 0.2 s, which is 0.05 to 0.06 s
    // of waiting on four threads; twice that fails.
    auto cpuSeconds = [] {
        timespec now;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        // Seconds and nanoseconds joined into one number; only differences of it are used.
        return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
    };
    using Timer = std::chrono::steady_clock;
    GameFixture game(GameOptions().WithContent(content.Path()));
    auto start = Timer::now();
    double cpuStart = cpuSeconds();
    // Asks for a single template, so the first two times cover whatever this call needs to load.
    EXPECT_NE(game.GetContent().Template("monster_3_7"), nullptr);
    double loadingCpu = cpuSeconds() - cpuStart;
    double loading = std::chrono::duration<double>(Timer::now() - start).count();
    std::vector<std::string> faults = game.GetContent().CheckAll();
    // Counted from the same start, so this time includes the loading.
    double checking = std::chrono::duration<double>(Timer::now() - start).count();
    // The message is evaluated only when the assertion fails, and then faults has a first element.
    ASSERT_TRUE(faults.empty()) << faults.front();
    // How fast it is belongs to the benchmarks; here it is only reported.
    std::printf("%zu bytes of templates: %.3f s to load (%.3f s of processor), %.3f s to build and check all\n", bytes,
                loading, loadingCpu, checking);
}

}  // namespace md
