/*
 * Turns a perk's level numbers into display text. Each text starts as a translated template found
 * through translateKey, and its placeholders are then replaced by coloured numbers. LevelValues
 * does the range check for both description builders, which return the template unfilled when the
 * level it is asked for does not exist.
 */
#include "game/combat/perks/SkillPlayer.h"

#include <fmt/format.h>

#include "game/foundation/text/CorvixLocal.h"
#include "game/foundation/util/ColorUtils.h"

namespace md {

namespace {

constexpr const char* Green = "green";
constexpr const char* Red = "red";
constexpr const char* Arrow = "➔";

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty()) return;
    // The search resumes after the inserted text, so a replacement that contains the pattern, as a
    // coloured "%" may, is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

const SkillPlayer::Values* SkillPlayer::LevelValues(int level) const {
    // Level -1 (not owned) and the level after the last one both give null.
    if (level < 0 || level >= maxLevel()) return nullptr;
    return &(*values)[static_cast<size_t>(level)];
}

std::string SkillPlayer::Placeholder(size_t index) {
    // Doubled braces are fmt's escape for literal ones: index 2 gives "{val2}".
    return index == 0 ? std::string("{val}") : fmt::format("{{val{}}}", index);
}

std::string SkillPlayer::Number(float value) { return fmt::format("{}", value); }

std::string SkillPlayer::GetTranslatedName() const { return CorvixLocal::GetStringData(NameGrid, translateKey); }

std::string SkillPlayer::GetTranlateDes(int level) const {
    std::string text = CorvixLocal::GetStringData(DesGrid, translateKey);
    const Values* now = LevelValues(level);
    if (!now) return text;
    const Values* before = LevelValues(level - 1);
    for (size_t a = 0; a < now->values.size(); a++) {
        std::string fresh = ColorUtils::SetColor(Number(now->values[a]), Green);
        // With 10 at level 0 and 15 at level 1, level 1 reads "(10➔15)". A number that the
        // previous level lacks is shown alone.
        if (level > 0 && before && a < before->values.size()) {
            fresh = fmt::format("({}{}{})", ColorUtils::SetColor(Number(before->values[a]), Red), Arrow, fresh);
        }
        ReplaceAll(text, Placeholder(a), fresh);
    }
    ReplaceAll(text, "%", ColorUtils::SetColor("%", Green));
    return text;
}

std::string SkillPlayer::GetTranslateDesForReview() const {
    std::string text = CorvixLocal::GetStringData(DesGrid, translateKey);
    const Values* first = LevelValues(0);
    if (!first) return text;
    for (size_t a = 0; a < first->values.size(); a++) {
        std::string joined;
        for (const Values& level : *values) {
            if (!joined.empty()) joined += Arrow;
            // A level with fewer numbers shows "0", so the chain keeps one entry per level.
            joined += a < level.values.size() ? Number(level.values[a]) : std::string("0");
        }
        std::string all = "(" + joined + ")";
        ReplaceAll(all, "%", ColorUtils::SetColor("%", Green));
        ReplaceAll(text, Placeholder(a), ColorUtils::SetColor(all, Green));
    }
    return text;
}

}  // namespace md
