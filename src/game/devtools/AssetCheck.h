// The check of the names that code and content give to art and sound: every sprite, animation
// state and sound id named in the templates, scenes and tables, and every animation state and
// sound id that the game's C++ sources pass to the animators and the sound players, must be in
// the baked atlas and sound bank. Each fault names the file and line that names the piece.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace md {

class Atlas;

struct AssetCheck {
    /// The ids of the baked bank (`<baked>/audio/sounds.json`, its sounds and music); empty
    /// without a bank.
    static std::set<int> BankIds(const std::filesystem::path& bakedFolder);
    /// The faults of a content folder and a source folder (`src/`; none is scanned when it does
    /// not exist) against an atlas and a bank.
    static std::vector<std::string> Faults(const Atlas& atlas, const std::set<int>& bank,
                                           const std::filesystem::path& contentFolder,
                                           const std::filesystem::path& sourceFolder);
    /// The running game's content and baked art and sound, with the sources beside the content
    /// folder (`<content>/../src`) unless a folder is given.
    static std::vector<std::string> CheckContent(std::filesystem::path sourceFolder = {});
};

}  // namespace md
