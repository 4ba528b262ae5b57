// playtest content: loads every content file, builds every template and scene outside the
// scene, checks every text in every language (records, placeholders, characters the fonts
// have), checks that every sprite, animation state and sound that code and content name is in
// the baked art and sound, and prints each fault; exits 1 on any.
#include <cstdio>

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/content/Content.h"
#include "game/devtools/AssetCheck.h"
#include "game/devtools/TextCheck.h"
#include "game/dungeon/rooms/Platform.h"
#include "tools/playtest/Command.h"
#include "tools/playtest/Session.h"

PLAYTEST_COMMAND(content,
                 "[--content DIR] [--baked DIR] [--data DIR] [--sources DIR]   load and cross-check all content") {
    // Faults are printed here, once each; the log would repeat them.
    md::Log::SetEcho(false);
    md::playtest::Session session(arguments);
    std::vector<std::string> faults = session.GetApp().GetContent().CheckAll();
    for (std::string& fault : md::MapGenerate::Platform::CheckAll()) faults.push_back(std::move(fault));
    for (std::string& fault : md::TextCheck::CheckContent()) faults.push_back(std::move(fault));
    // The sources that name animation states and sounds sit beside the content by default.
    for (std::string& fault : md::AssetCheck::CheckContent(arguments.Get("sources", "")))
        faults.push_back(std::move(fault));
    int exceptions = md::Log::ExceptionCount();
    for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
    bool sound = faults.empty() && exceptions == 0;
    std::printf("{\"result\":\"%s\",\"faults\":%zu,\"exceptions\":%d}\n", sound ? "ok" : "faults", faults.size(),
                exceptions);
    return sound ? 0 : 1;
}
