// The game-wide messenger: a toast (a title and a description that slide in for 2.5 s) and the
// one modal window with a confirm and a cancel action. Toasts raised while one shows wait,
// newest first.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <utility>

#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "game/foundation/core/Singleton.h"

namespace md {

class FancyMotion;
class UiText;
class ModalWindow;

/// A toast that arrives from the backend, under its key there.
struct NotiSlideMess {
    std::string key, tit, des;
    NotiSlideMess(std::string key, std::string tit, std::string des)
        : key(std::move(key)), tit(std::move(tit)), des(std::move(des)) {}
};

/// A dialog that arrives from the backend; "invite" is a co-op invitation.
struct ModalWindowMess {
    std::string key, type, nameHost, nameRoom;
    ModalWindowMess(std::string key, std::string type, std::string hostName, std::string roomName)
        : key(std::move(key)), type(std::move(type)), nameHost(std::move(hostName)), nameRoom(std::move(roomName)) {}
};

class AnnounceManager : public Singleton<AnnounceManager> {
public:
    static void Describe(Type<AnnounceManager>& type);

    static constexpr int NoticeSound = 22;
    static constexpr float ToastSeconds = 2.5f;

    Ref<FancyMotion> notificate;
    Ref<UiText> notiTit;
    Ref<UiText> notiDes;
    Ref<ModalWindow> modalWindow;
    std::list<std::pair<std::string, std::string>> stackNotiSlide;
    bool isRunningNotiSlide = false;

    /// Shows a toast, or queues it while one is on screen.
    void NotiSlide(const std::string& tit, const std::string& des);
    /// Opens the modal window; a call while it is open replaces its texts and actions.
    void ModalWindow(const std::string& tit, const std::string& des, std::function<void()> confirm,
                     std::function<void()> cancel, const std::string& confimText, const std::string& cancelText);
    /// A purchase with the game's own currencies failed.
    void PurchasedFail();
    /// For buttons bound in content.
    void PlaySound(int id);

private:
    Routine ShowToast(std::string tit, std::string des);
};

}  // namespace md
