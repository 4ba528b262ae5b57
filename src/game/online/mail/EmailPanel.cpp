/*
 * Lists the mails of a shared mailbox, displays the one that is touched and pays out its rewards.
 * Opening the panel rebuilds the rows from the mailbox; a touched row marks its mail read and
 * hands it to the panel through the singleton, which fills in the texts and reward icons.
 * Collecting then works on the mail last handed over. Whether a mail is read or collected is kept
 * in the save store under the mail's key, so two mails must not share a key.
 */
#include "game/online/mail/EmailPanel.h"

#include "base/Log.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/run/PlayerInfo.h"
#include "game/foundation/store/DataManager.h"
#include "game/items/catalogue/ItemManager.h"

namespace md::EmailSys {

// A mail with the key "m1" uses the entries "m1.readed" and "m1.collected"; an entry never saved
// reads as false, so a new mail starts unread and uncollected.
bool EmailGame::readed() const { return DataManager::Load(key + ".readed", false); }
void EmailGame::readed(bool value) const { DataManager::Save(key + ".readed", value); }
bool EmailGame::collected() const { return DataManager::Load(key + ".collected", false); }
void EmailGame::collected(bool value) const { DataManager::Save(key + ".collected", value); }

void HeadMailbar::Describe(Type<HeadMailbar>& type) {
    type.Field("head", &HeadMailbar::head)
        .Field("content", &HeadMailbar::content)
        .Field("readDot", &HeadMailbar::readDot)
        .Method("Touch", &HeadMailbar::Touch);
}
MD_COMPONENT(HeadMailbar);

void HeadMailbar::Set(std::shared_ptr<EmailGame> emailGame) {
    Log::Info("seted email {}", emailGame ? "False" : "True");
    email = std::move(emailGame);
    // A null mail empties the row's pointer but leaves the texts and the dot as they were.
    if (!email) return;
    if (head) head->text = email->title;
    if (content) content->text = email->content;
    if (readDot) readDot->SetActive(!email->readed());
}

void HeadMailbar::Touch() {
    if (readDot) readDot->SetActive(false);
    if (email) email->readed(true);
    // Without a panel the mail is still marked read; it is just not displayed.
    if (EmailPanel* panel = EmailPanel::s()) panel->SetMail(email);
}

void RewardEmail::Describe(Type<RewardEmail>& type) {
    type.Field("icon", &RewardEmail::icon).Field("numText", &RewardEmail::numText);
}
MD_COMPONENT(RewardEmail);

// Ids 800 and 801 are answered without the catalogue. For example, id 800 with 50 shows "icon_gem"
// and the text "50".
void RewardEmail::Init(int idReward, int num) {
    // The two currencies have icons of their own; an id the catalogue lacks keeps the template's.
    std::string sprite = idReward == 800    ? "icon_gem"
                         : idReward == 801  ? "icon_ethernal"
                         : ItemManager::s() ? ItemManager::GetSprite(idReward)
                                            : "";
    if (icon && !sprite.empty()) icon->image = sprite;
    if (numText) numText->text = std::to_string(num);
}

void EmailPanel::Describe(Type<EmailPanel>& type) {
    type.Field("panel", &EmailPanel::panel)
        .Field("sideBarPref", &EmailPanel::sideBarPref)
        .Field("sideBarPoint", &EmailPanel::sideBarPoint)
        .Field("rewardEmail", &EmailPanel::rewardEmail)
        .Field("rewardPoint", &EmailPanel::rewardPoint)
        .Field("collectButton", &EmailPanel::collectButton)
        .Field("tit", &EmailPanel::tit)
        .Field("con", &EmailPanel::con)
        .Method("SetPanel", &EmailPanel::SetPanel)
        .Method("Collect", &EmailPanel::Collect);
}
MD_COMPONENT(EmailPanel);

void EmailPanel::SetPanel(bool ison) {
    if (!*initData) {
        *initData = true;
        Log::Info("added mail");
    }
    if (panel) panel->SetActive(ison);
    if (!ison || !sideBarPoint || !sideBarPref) return;
    App& app = GetApp();
    // The children are copied first, so that the loop does not walk a list that destroying rows
    // may change. The template is spared because the new rows are made from it.
    std::vector<Object*> old(sideBarPoint->Children().begin(), sideBarPoint->Children().end());
    for (Object* row : old)
        if (row != sideBarPref.Get()) app.Destroy(row);
    for (const auto& mail : *emailGames) {
        // A mail held back here stays in the mailbox and gets its row at the next opening after
        // the flag is set.
        if (!mail->allowToRead) continue;
        Object* row = app.Instantiate(*sideBarPref, sideBarPoint.Get());
        if (!row) continue;
        row->SetActive(true);
        if (auto* bar = row->Get<HeadMailbar>()) bar->Set(mail);
    }
}

void EmailPanel::SetMail(std::shared_ptr<EmailGame> emailGame) {
    curMail = std::move(emailGame);
    // The old mail has been let go by now, so Collect does nothing until another mail is set.
    if (!curMail) {
        Log::Info("currmail is null!!");
        return;
    }
    if (tit) tit->text = curMail->title;
    if (con) con->text = curMail->content;
    if (rewardPoint && rewardEmail) {
        App& app = GetApp();
        // Icons of the mail shown before must go first, or the rewards of both would stand side by
        // side.
        std::vector<Object*> old(rewardPoint->Children().begin(), rewardPoint->Children().end());
        for (Object* icon : old)
            if (icon != rewardEmail.Get()) app.Destroy(icon);
        for (auto [id, amount] : curMail->reward) {
            Object* icon = app.Instantiate(*rewardEmail, rewardPoint.Get());
            if (!icon) continue;
            icon->SetActive(true);
            if (auto* reward = icon->Get<RewardEmail>()) reward->Init(id, amount);
        }
    }
    // The saved flag decides, so the button stays hidden for a collected mail after a restart too.
    if (collectButton) collectButton->SetActive(curMail->haveReward() && !curMail->collected());
}

void EmailPanel::Collect() {
    if (!curMail || curMail->collected()) return;
    if (collectButton) collectButton->SetActive(false);
    // Saved before the rewards are added, so a repeated call for this mail ends at the check at
    // the top.
    curMail->collected(true);
    for (auto [id, amount] : curMail->reward) PlayerInfo::s().Add(id, amount);
}

}  // namespace md::EmailSys
