// The game's texts: grids of records, each record with one cell per language, read from
// content/text/<code>.yaml (grid -> record id -> text) for every supported language, with the
// service ids and the supported languages in the table "localisation". A cell missing from a
// language's file is filled with the English text when the texts are read. Lookups are by grid
// name and record id in the chosen language; changing the language re-translates the screen.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AppLocal.h"
#include "engine/scene/Type.h"
#include "game/foundation/text/Languages.h"

namespace md {

class UiText;

namespace Corvix {

namespace Internal {

struct Column {
    Column() = default;
    Column(std::string id, std::string text) : columnID(std::move(id)), text(std::move(text)) {}
    std::string columnID;
    std::string text;
};

struct Record {
    /// A copy of the id and the cells; the path is not copied.
    static Record CopyOf(const Record& record) {
        Record copy;
        copy.recordID = record.recordID;
        copy.columns = record.columns;
        return copy;
    }
    std::string recordID;
    std::vector<Column> columns;
    std::string pathTag;
};

struct Grid {
    std::string databaseID;
    std::string nameGrid;
    std::string gridID;
    std::string choesenViewID;
    std::vector<Record> records;

    /// Copies the service ids and the name, not the view or the records.
    void CopyThisBlankGridTo(Grid& grid) const {
        grid.databaseID = databaseID;
        grid.nameGrid = nameGrid;
        grid.gridID = gridID;
    }
    Record* Find(std::string_view recordID);
};

}  // namespace Internal

struct LangSupport {
    Languages languagesSuport = Languages::enUS;
    std::string name;
    /// Draw this language with Unifont first (DejaVu's shapes do not suit it).
    bool unifont = false;
};

class Project {
public:
    std::string ProjectID;
    std::string chosenLangCodeName = "enUS";
    std::vector<Internal::Grid> grids;
    std::vector<LangSupport> langSupports;

    /// The project of the running game, read on first use.
    static Project& singleton();
    /// Reads the project when none is loaded: the table, then every supported language's
    /// texts; the chosen language is the setting "setting.lang".
    static void Init();
    /// Reads a project from a content folder's table and texts; faults are logged. Unfilled, a
    /// record keeps only the cells its files gave it (for checking the translations).
    static std::shared_ptr<Project> Read(bool fillMissing = true);

    /// The chosen language, or the first supported one when it is not supported; null (after
    /// logging "no supported language") when none is.
    const LangSupport* targetLanguage() const;
    void targetLanguage(const LangSupport& language) {
        chosenLangCodeName = std::string(NameOf(language.languagesSuport));
    }
    Internal::Grid* GetGrid(std::string_view name);
    int getIndexChosenLang() const;
    /// Sets the chosen language and re-translates every active Translator; saves nothing.
    void SetChosenLanguageCode(std::string_view langCode);
    void SetChosenLanguageCode(Languages languages) { SetChosenLanguageCode(NameOf(languages)); }
    /// Gives each record a cell of every supported language, the English text where one lacks it.
    void FillMissingCells();

private:
    static inline AppLocal<std::shared_ptr<Project>> loaded{};
};

/// Re-translates itself; what a language change calls on every text.
class TranslareText {
public:
    virtual ~TranslareText() = default;
    virtual void Refesh() = 0;
};

/// Shows the text of (grid, key) in its UI texts in the chosen language, with its font.
class Translator : public Component, public TranslareText {
public:
    static void Describe(Type<Translator>& type);

    Ref<UiText> richLabel;
    Ref<UiText> text;
    std::string grid;
    std::string key;

    void OnEnable() override { Refesh(); }
    void Refesh() override;
};

/// Applies the target language's font choice to the game's one font.
void ApplyLanguageFont(const LangSupport* language);

}  // namespace Corvix

class CorvixLocal {
public:
    /// The record's cell in the chosen language; empty when the grid, the record or the cell is
    /// missing (no other language's cell stands in).
    static std::string GetStringData(std::string_view grid, std::string_view recordID);
};

}  // namespace md
