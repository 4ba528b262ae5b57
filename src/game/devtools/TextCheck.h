// The check of the translated texts: every English record in every supported language, with the
// same placeholders ({0}, {val}, %s), and every character drawn by one of the fonts.
#pragma once

#include <string>
#include <vector>

namespace md {

class Font;
namespace Corvix {
class Project;
}

struct TextCheck {
    /// One line per fault: "text deDE: Settings.Title is missing". Without a font the characters
    /// are not checked.
    static std::vector<std::string> Faults(const Corvix::Project& project, Font* font);
    /// The texts of the running game's content, read again without filling gaps, against the
    /// system's fonts.
    static std::vector<std::string> CheckContent();
};

}  // namespace md
