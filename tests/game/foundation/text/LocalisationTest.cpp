/*
 * Checks how a text is found by grid and key in the chosen language, and how labels keep up with
 * that choice. Most tests build a small content folder with TwoLanguages, start a game on it,
 * change the language through the Project singleton and look texts up through CorvixLocal. The
 * later ones follow the same texts into Translator components, into the font's measurements and
 * into the game's own content.
 */
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/ui/UiText.h"
#include "game/foundation/store/DataManager.h"
#include "game/foundation/text/CorvixLocal.h"
#include "support/GameFixture.h"

namespace md {
namespace {

using Corvix::Project;

// Two supported languages, French first, and a German file that the project does not list.
ContentFolder TwoLanguages(std::string languages = "[{languagesSuport: frFR, name: frFR}, {languagesSuport: enUS}]") {
    // The argument goes unchanged into the project file's language list, so a test can replace the
    // list while the text files stay the same. The file name gives each text's language, and the
    // key "only" is left out of the French file to test the fallback.
    return ContentFolder{
        {"data/localisation.yaml", "langSupports: " + languages + "\ngrids: [{nameGrid: UI, choesenViewID: v1}]\n"},
        {"text/enUS.yaml", "UI:\n  hello: Hello\n  bye: Bye\n  only: English only\n"},
        {"text/frFR.yaml", "UI:\n  hello: Bonjour\n  bye: Au revoir\n"},
        {"text/deDE.yaml", "UI:\n  hello: Hallo\n"},
    };
}

TEST(Localisation, LooksUpTheChosenLanguageAndFillsMissingCellsWithEnglish) {
    ContentFolder content = TwoLanguages();
    GameFixture game(GameOptions().WithContent(content.Path()));
    Project& project = Project::singleton();
    // English is the choice at a fresh start although French is first in the list.
    EXPECT_EQ(project.chosenLangCodeName, "enUS");
    EXPECT_EQ(CorvixLocal::GetStringData("UI", "hello"), "Hello");
    project.SetChosenLanguageCode(Corvix::Languages::frFR);
    EXPECT_EQ(CorvixLocal::GetStringData("UI", "hello"), "Bonjour");
    // The French file has no such key, so the English text fills the cell.
    EXPECT_EQ(CorvixLocal::GetStringData("UI", "only"), "English only");
    // Grid and key names are matched by case: "ui" and "Hello" find nothing. A miss gives empty
    // text, not the key and not an error.
    EXPECT_EQ(CorvixLocal::GetStringData("ui", "hello"), "");
    EXPECT_EQ(CorvixLocal::GetStringData("UI", "Hello"), "");
    EXPECT_EQ(CorvixLocal::GetStringData("Missing", "hello"), "");
    EXPECT_EQ(project.GetGrid("UI")->choesenViewID, "v1");
}

TEST(Localisation, AnAreasFilesMergeIntoTheSameGrids) {
    ContentFolder content = TwoLanguages();
    // A folder below text/ adds to the grids already there: "door" joins the existing UI grid,
    // while Rooms is a new grid that has English text only.
    content.Write("text/dungeon/enUS.yaml", "UI:\n  door: Door\nRooms:\n  cleared: Cleared\n");
    content.Write("text/dungeon/frFR.yaml", "UI:\n  door: Porte\n");
    GameFixture game(GameOptions().WithContent(content.Path()));
    Project::singleton().SetChosenLanguageCode(Corvix::Languages::frFR);
    EXPECT_EQ(CorvixLocal::GetStringData("UI", "hello"), "Bonjour");
    EXPECT_EQ(CorvixLocal::GetStringData("UI", "door"), "Porte");
    // The fallback to English also works for a grid that no French file mentions.
    EXPECT_EQ(CorvixLocal::GetStringData("Rooms", "cleared"), "Cleared");
}

TEST(Localisation, AnUnsupportedCodeCountsAsTheFirstSupportedLanguage) {
    ContentFolder content = TwoLanguages();
    GameFixture game(GameOptions().WithContent(content.Path()));
    Project& project = Project::singleton();
    // German has a text file but is not in the project's list. The list decides, so index 0,
    // French, is used and not "Hallo".
    project.SetChosenLanguageCode("deDE");
    EXPECT_EQ(CorvixLocal::GetStringData("UI", "hello"), "Bonjour") << "German is not supported";
    EXPECT_EQ(project.getIndexChosenLang(), 0);
    project.SetChosenLanguageCode("enUS");
    // The index is the place in the project's list, where English is second.
    EXPECT_EQ(project.getIndexChosenLang(), 1);
}

TEST(Localisation, WithoutASupportedLanguageEveryLookupIsEmptyAndLogged) {
    ContentFolder content = TwoLanguages("[]");
    GameFixture game(GameOptions().WithContent(content.Path()));
    std::vector<std::string> errors;
    // Added once the game is running, so lines logged at its start are not counted and the lookup
    // must account for the one error.
    int sink = Log::AddSink([&](const LogLine& line) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    });
    EXPECT_EQ(CorvixLocal::GetStringData("UI", "hello"), "");
    Log::RemoveSink(sink);
    EXPECT_EQ(errors, std::vector<std::string>{"no supported language"});
}

TEST(Localisation, TheChosenLanguageIsTheStoredSetting) {
    ContentFolder content = TwoLanguages();
    GameFixture game(GameOptions().WithContent(content.Path()));
    // Stored through the settings' own DataManager. No language is set by code after the restart,
    // so the French text can come only from this saved value.
    Corvix::Internal::DataManager::Save("setting.lang", "frFR");
    game.Frame();
    game.Restart();
    EXPECT_EQ(CorvixLocal::GetStringData("UI", "bye"), "Au revoir");
}

TEST(Localisation, TranslatorsFollowALanguageChangeAndHiddenOnesCatchUpWhenShown) {
    ContentFolder content = TwoLanguages();
    GameFixture game(GameOptions().WithContent(content.Path()));
    App& app = game.GetApp();
    // Builds an object whose translator writes into the text component beside it. The fields are
    // set after Add, so Refesh is called by hand to show the first text.
    auto makeLabel = [&](const char* name) {
        Object* object = app.CreateObject(name);
        auto* text = object->Add<UiText>();
        auto* translator = object->Add<Corvix::Translator>();
        translator->text = Ref<UiText>(text);
        translator->grid = "UI";
        translator->key = "hello";
        translator->Refesh();
        return text;
    };
    UiText* shown = makeLabel("shown");
    UiText* hidden = makeLabel("hidden");
    EXPECT_EQ(shown->text, "Hello");
    // Hidden before the change of language, so this translator misses it: its text stays "Hello"
    // until the object is active again.
    hidden->GetObject().SetActive(false);
    Project::singleton().SetChosenLanguageCode("frFR");
    EXPECT_EQ(shown->text, "Bonjour");
    EXPECT_EQ(hidden->text, "Hello");
    hidden->GetObject().SetActive(true);
    // Becoming active is enough to bring the label up to date; the test calls no Refesh here.
    EXPECT_EQ(hidden->text, "Bonjour");
}

TEST(Localisation, ATranslatedLabelFromContentShowsItsTextWhenSpawned) {
    ContentFolder content = TwoLanguages();
    // In the template "text: ." points at the UiText of the same object, so a label made from
    // content needs no code to link the two.
    content.Write("templates/label.yaml",
                  "label:\n  UiRect: {}\n  UiText: {}\n  Translator: {text: ., grid: UI, key: bye}\n");
    GameFixture game(GameOptions().WithContent(content.Path()));
    Object* label = game.Spawn("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Get<UiText>()->text, "Bye");
    // The whole content folder must also pass its check, which covers the reference and the fields
    // in this template.
    EXPECT_TRUE(game.GetContent().CheckAll().empty());
}

TEST(Localisation, VietnameseIsDrawnWithUnifontFirst) {
    GameFixture game;
    Font* font = game.GetApp().Get<Renderer>().GetFont();
    if (!font) GTEST_SKIP() << "no system fonts";
    // The same word is measured under each language, so a difference in height can come only from
    // the font that draws it.
    int latin = font->Measure("Hello").y;
    Corvix::Project::singleton().SetChosenLanguageCode(Corvix::Languages::viVN);
    int vietnamese = font->Measure("Hello").y;
    Corvix::Project::singleton().SetChosenLanguageCode(Corvix::Languages::frFR);
    EXPECT_NE(latin, vietnamese);
    // Leaving Vietnamese must undo the change of font, or every later language would keep the
    // other height.
    EXPECT_EQ(font->Measure("Hello").y, latin);
}

TEST(Localisation, TheGamesOwnTextsLoadWithEveryGridAndEveryLanguage) {
    GameFixture game;
    Project& project = Project::singleton();
    // Runs on the game's real content, so adding or removing a language means changing this number
    // too.
    EXPECT_EQ(project.langSupports.size(), 12u);
    for (const char* grid : {"UI", "noti", "Notification", "Achivements", "Enchantments", "ItemTitle", "ItemDes",
                             "PlayerSkill", "PlayerSkillDes"})
        EXPECT_NE(project.GetGrid(grid), nullptr) << grid;
    project.SetChosenLanguageCode(Corvix::Languages::jaJP);
    std::string japanese = CorvixLocal::GetStringData("UI", "fullBag");
    EXPECT_FALSE(japanese.empty());
    // Text that is merely not empty proves little, since a missing Japanese cell would be filled
    // with the English one. Comparing with the English text rules that out.
    EXPECT_NE(japanese, "Your bag is full") << "Japanese has its own text";
}

}  // namespace
}  // namespace md
