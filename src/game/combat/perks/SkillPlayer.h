// A perk: either an entry of the perk catalogue or a player's owned copy of one. A level is a
// short list of numbers that the combat code reads; the texts are the translated name and a
// description with the level's numbers filled in.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace md {

class SkillPlayer {
public:
    /// The numbers of one level.
    struct Values {
        std::vector<float> values;
    };

    std::string name;
    std::string translateKey;
    int id = 0;
    std::string sprite;
    /// One entry per level; shared by a catalogue entry and every copy made from it.
    std::shared_ptr<const std::vector<Values>> values = std::make_shared<const std::vector<Values>>();

    /// 0-based level; -1: not owned (every catalogue entry).
    int curLevel() const { return _curLevel; }
    void curLevel(int level) { _curLevel = level; }
    int maxLevel() const { return static_cast<int>(values->size()); }
    bool isMaxLevel() const { return _curLevel == maxLevel() - 1; }
    /// The numbers of the current level; null outside the level range.
    const Values* getCurValues() const { return LevelValues(_curLevel); }
    const Values* LevelValues(int level) const;

    /// A copy with the same name, key, id, sprite, level and the same (shared) numbers.
    std::unique_ptr<SkillPlayer> Clone() const { return std::make_unique<SkillPlayer>(*this); }

    std::string GetTranslatedName() const;
    /// The description of a level: each number coloured green, at a level above the first as
    /// "(previous ➔ new)" with the previous number red.
    std::string GetTranlateDes(int level) const;
    std::string GetTranslatedDes() const { return GetTranlateDes(_curLevel); }
    std::string GetTranslatedDesNextLevel() const { return GetTranlateDes(_curLevel + 1); }
    /// The description with every level's numbers, "(a➔b➔c)".
    std::string GetTranslateDesForReview() const;

    static constexpr const char* NameGrid = "PlayerSkill";
    static constexpr const char* DesGrid = "PlayerSkillDes";
    /// "{val}" for the first number, "{val1}", "{val2}"... for the next.
    static std::string Placeholder(size_t index);
    /// A number in its default short form: 25, 0.5, 1.25.
    static std::string Number(float value);

private:
    int _curLevel = -1;
};

}  // namespace md
