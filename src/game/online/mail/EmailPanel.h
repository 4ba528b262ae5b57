// The mail panel: in-game mails listed as rows, each marked read when opened, whose attached
// rewards are collected once. The mailbox starts empty; whoever has mails puts them in.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class UiImage;
class UiText;

namespace EmailSys {

struct EmailGame {
    std::string key, title, content;
    bool allowToRead = true;
    std::vector<std::pair<int, int>> reward;  // (currency or item id, amount)

    bool haveReward() const { return !reward.empty(); }
    bool readed() const;
    void readed(bool value) const;
    bool collected() const;
    void collected(bool value) const;
};

/// One row of the list.
class HeadMailbar : public Component {
public:
    static void Describe(Type<HeadMailbar>& type);
    Ref<UiText> head, content;
    Ref<Object> readDot;
    std::shared_ptr<EmailGame> email;

    void Set(std::shared_ptr<EmailGame> emailGame);
    void Touch();
};

/// One reward icon of the mail on display.
class RewardEmail : public Component {
public:
    static void Describe(Type<RewardEmail>& type);
    Ref<UiImage> icon;
    Ref<UiText> numText;
    void Init(int idReward, int num);
};

class EmailPanel : public Singleton<EmailPanel> {
public:
    static void Describe(Type<EmailPanel>& type);

    static inline AppLocal<std::vector<std::shared_ptr<EmailGame>>> emailGames{};
    static inline AppLocal<bool> initData{false};

    Ref<Object> panel, sideBarPref, sideBarPoint, rewardEmail, rewardPoint, collectButton;
    Ref<UiText> tit, con;
    std::shared_ptr<EmailGame> curMail;

    void SetPanel(bool ison);
    void SetMail(std::shared_ptr<EmailGame> emailGame);
    void Collect();
};

}  // namespace EmailSys

}  // namespace md
