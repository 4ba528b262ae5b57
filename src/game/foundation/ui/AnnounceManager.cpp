/*
 * Shows toasts one at a time and fills the scene's single modal window. NotiSlide either starts
 * the ShowToast routine or puts the toast at the front of a queue, and isRunningNotiSlide decides
 * which. When its wait is over, ShowToast clears that flag and passes the front of the queue back
 * to NotiSlide, so the chain runs until the queue is empty. With A on screen and then B and C
 * raised, the order is A, C, B.
 */
#include "game/foundation/ui/AnnounceManager.h"

#include "game/foundation/audio/SoundManager.h"
#include "game/foundation/text/CorvixLocal.h"

#include "base/Log.h"
#include "engine/ui/ModalWindow.h"
#include "engine/ui/UiText.h"
#include "game/foundation/ui/motion/FancyMotion.h"

namespace md {
namespace {

/// A spread of 0 is a plain play; with no sound service (a scene without one) it is silent.
void PlayNotice(int id, float spread) {
    SoundManager* sound = SoundManager::s();
    if (!sound) return;
    if (spread == 0)
        sound->Play(id);
    else
        sound->Play(id, spread);
}

}  // namespace

void AnnounceManager::Describe(Type<AnnounceManager>& type) {
    type.Field("notificate", &AnnounceManager::notificate)
        .Field("notiTit", &AnnounceManager::notiTit)
        .Field("notiDes", &AnnounceManager::notiDes)
        .Field("modalWindow", &AnnounceManager::modalWindow)
        .Method("PlaySound", &AnnounceManager::PlaySound)
        .Method("NotiSlide", &AnnounceManager::NotiSlide);
}

// Only the front of the queue is compared, not the toast on screen. With ("A", "x") in front,
// ("A", "y") is dropped while ("B", "z") goes ahead of it.
void AnnounceManager::NotiSlide(const std::string& tit, const std::string& des) {
    if (!isRunningNotiSlide) {
        // Set before the routine starts, so a toast raised from then on is queued instead of
        // starting a second routine over the same widgets.
        isRunningNotiSlide = true;
        Start(ShowToast(tit, des));
        return;
    }
    // Dropped when its title or its description is that of the toast queued last.
    if (stackNotiSlide.empty() || (tit != stackNotiSlide.front().first && des != stackNotiSlide.front().second))
        stackNotiSlide.emplace_front(tit, des);
}

// Takes its strings by value because a coroutine keeps its parameters in its own frame, while
// references could dangle once the caller has returned.
Routine AnnounceManager::ShowToast(std::string tit, std::string des) {
    Log::Info("{}  ||{}", tit, des);
    PlayNotice(NoticeSound, 0);
    if (UiText* text = notiTit.Get()) text->text = tit;
    if (UiText* text = notiDes.Get()) text->text = des;
    if (FancyMotion* motion = notificate.Get()) motion->Run(BaseMotion::DefaultTag);
    co_await RealSeconds(ToastSeconds);
    // Must be cleared before NotiSlide is called below, which would otherwise queue the toast
    // again and show nothing.
    isRunningNotiSlide = false;
    if (!stackNotiSlide.empty()) {
        // `auto` copies the pair, so both strings survive the pop_front that destroys the list
        // node.
        auto [nextTit, nextDes] = stackNotiSlide.front();
        stackNotiSlide.pop_front();
        NotiSlide(nextTit, nextDes);
    }
}

void AnnounceManager::ModalWindow(const std::string& tit, const std::string& des, std::function<void()> confirm,
                                  std::function<void()> cancel, const std::string& confimText,
                                  const std::string& cancelText) {
    PlayNotice(NoticeSound, 0.8f);
    // The md:: is needed because inside this class the plain name ModalWindow finds the method.
    md::ModalWindow* window = modalWindow.Get();
    if (!window) {
        Log::Error("AnnounceManager: no modal window in the scene for \"{}\"", tit);
        return;
    }
    window->titleText = tit;
    window->descriptionText = des;
    // Replaces what earlier calls added; the buttons' own content bindings stay.
    window->onConfirm = std::move(confirm);
    window->onCancel = std::move(cancel);
    window->confirmText = confimText;
    window->cancelText = cancelText;
    // Opened last, when the texts and both actions are already those of this call.
    window->Open();
}

void AnnounceManager::PurchasedFail() { NotiSlide(CorvixLocal::GetStringData("UI", "Purchasefails"), ""); }

void AnnounceManager::PlaySound(int id) { PlayNotice(id, 0.8f); }

MD_COMPONENT(AnnounceManager);

}  // namespace md
