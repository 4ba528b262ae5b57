// Device services for a machine that has none of a phone's: every call is logged and recorded
// for tests to observe. A shared screenshot is kept as a PNG in the data folder. The desktop
// platform adds the clipboard and opening addresses; the test platform keeps it as it is.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace md {

class RecordingDevice : public DeviceServices {
public:
    explicit RecordingDevice(std::filesystem::path dataFolder) : dataFolder(std::move(dataFolder)) {}

    void Haptic(int kind) override;
    void ScheduleNotification(const Notification& notification) override;
    void CancelNotification(int id) override;
    void Share(const std::filesystem::path& image, const std::string& message, const std::string& subject) override;
    void RequestReview() override;
    void OpenUrl(const std::string& url) override;
    void SetClipboard(const std::string& text) override;
    std::string Clipboard() override;
    void KeepScreenOn(bool on) override;
    void SetOrientation(bool landscape) override;
    const std::vector<std::string>& Calls() const override { return calls; }

    /// The notifications scheduled and not cancelled, in the order they were scheduled.
    const std::vector<Notification>& Pending() const { return pending; }
    /// Where the last shared screenshot was kept; empty before any.
    const std::filesystem::path& LastShared() const { return lastShared; }

    /// Whether an address may be handed to the system: only http and https, so a link from
    /// content or a server cannot start a program or open a local file.
    static bool IsWebAddress(const std::string& url);

protected:
    void Record(std::string call);
    std::string clipboard;

private:
    std::filesystem::path dataFolder;
    std::vector<std::string> calls;
    std::vector<Notification> pending;
    std::filesystem::path lastShared;
    int sharedCount = 0;
};

}  // namespace md
