// The test area as a developer opens it: the game's content with the `editor` setting on, the
// title screen first, then the console's TestArea. Everything logged from then on is kept.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "game/devtools/DevConsole.h"
#include "support/GameFixture.h"

namespace md {

class EditorContent : public ContentOverlay {
public:
    explicit EditorContent(std::initializer_list<std::pair<std::string, std::string>> files = {})
        : ContentOverlay(files) {
        std::ifstream in(Path() / "settings.yaml");
        std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        settings.replace(settings.find("editor: false"), 13, "editor: true");
        Write("settings.yaml", settings);
    }
};

struct TestArea {
    EditorContent content;
    GameFixture game;
    std::vector<LogLine> logged;
    int sink = 0;

    explicit TestArea(GameOptions options = {})
        : game(std::move(options.WithContent(content.Path()).WithScene("StartScreen"))) {
        game.Frames(2);
        DevConsole::Execute("TestArea");
        game.Frames(3);
        sink = Log::AddSink([this](const LogLine& line) { logged.push_back(line); });
    }
    ~TestArea() { Log::RemoveSink(sink); }

    /// The lines logged since the last call.
    std::vector<std::string> Said() {
        std::vector<std::string> lines;
        for (const LogLine& line : logged) lines.push_back(line.text);
        logged.clear();
        return lines;
    }
    bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

}  // namespace md
