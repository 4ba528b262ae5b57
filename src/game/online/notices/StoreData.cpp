/*
 * Keeps one record of two code sets per app and reads or writes it as a JSON file. Load only
 * returns what the file holds; the record in use changes when the result is passed to SetS, which
 * also writes the file.
 */
#include "game/online/notices/StoreData.h"

#include "engine/scene/App.h"
#include "engine/store/RecordFiles.h"

namespace md {

namespace {

AppLocal<StoreData> current{};

}  // namespace

StoreData& StoreData::s() { return *current; }

void StoreData::SetS(StoreData value) {
    *current = std::move(value);
    current->Save();
}

void StoreData::Save() const {
    App::Current().Get<RecordFiles>().SaveJson(FileName, {{"secretCodes", secretCodes}, {"clamedCodes", clamedCodes}});
}

StoreData StoreData::Load() {
    StoreData record;
    auto saved = App::Current().Get<RecordFiles>().LoadJson(FileName);
    // A missing file or a value that is not an object gives the empty record.
    if (!saved || !saved->is_object()) return record;
    for (const char* member : {"secretCodes", "clamedCodes"}) {
        auto& into = std::string_view(member) == "secretCodes" ? record.secretCodes : record.clamedCodes;
        auto found = saved->find(member);
        // Each set is read by itself: if one is missing or not an array, the other still loads.
        // Entries that are not strings are dropped below.
        if (found == saved->end() || !found->is_array()) continue;
        for (const auto& code : *found)
            if (code.is_string()) into.insert(code.get<std::string>());
    }
    return record;
}

}  // namespace md
