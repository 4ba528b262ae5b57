/*
 * Turns device requests into lines of text, written to the log and kept in a list, with just
 * enough state to answer for them later: pending notifications, the clipboard text and the last
 * kept image. The methods that record do so before they touch that state, so a call is listed even
 * when the work after it fails. Nothing is passed on to the system here.
 */
#include "engine/platform/RecordingDevice.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "base/Log.h"

namespace md {

void RecordingDevice::Record(std::string call) {
    // Logged before the move, which leaves the text in an unspecified state.
    Log::Info("device: {}", call);
    calls.push_back(std::move(call));
}

void RecordingDevice::Haptic(int kind) { Record(fmt::format("Haptic {}", kind)); }

void RecordingDevice::ScheduleNotification(const Notification& notification) {
    Record(fmt::format("ScheduleNotification {} at {}: {}", notification.id, notification.fireAtMillis,
                       notification.title));
    // Scheduling an id again replaces the earlier entry and moves it to the end: ids 1, 2, then 1
    // again leave 2, 1.
    std::erase_if(pending, [&](const Notification& n) { return n.id == notification.id; });
    pending.push_back(notification);
}

void RecordingDevice::CancelNotification(int id) {
    Record(fmt::format("CancelNotification {}", id));
    std::erase_if(pending, [&](const Notification& n) { return n.id == id; });
}

void RecordingDevice::Share(const std::filesystem::path& image, const std::string& message,
                            const std::string& subject) {
    Record(fmt::format("Share {}: {}", subject, message));
    if (image.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    // The number rises before the copy, so a failed copy leaves a gap and lastShared still names
    // the previous image. Counting restarts with each object, hence the overwriting of files kept
    // by an earlier run.
    auto kept = dataFolder / fmt::format("shared-{}.png", ++sharedCount);
    std::filesystem::copy_file(image, kept, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        Log::Warn("device: could not keep the shared image {}: {}", image.string(), error.message());
        return;
    }
    lastShared = kept;
}

void RecordingDevice::RequestReview() { Record("RequestReview"); }

bool RecordingDevice::IsWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool web = lower.starts_with("https://") || lower.starts_with("http://");
    // A control character or a leading dash could be read as something other than an address.
    bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return web && clean && url.size() > 8;
}

void RecordingDevice::OpenUrl(const std::string& url) { Record("OpenUrl " + url); }

void RecordingDevice::SetClipboard(const std::string& text) {
    Record(fmt::format("SetClipboard {} bytes", text.size()));
    clipboard = text;
}

std::string RecordingDevice::Clipboard() { return clipboard; }

void RecordingDevice::KeepScreenOn(bool on) { Record(fmt::format("KeepScreenOn {}", on)); }

void RecordingDevice::SetOrientation(bool landscape) {
    Record(fmt::format("SetOrientation {}", landscape ? "landscape" : "portrait"));
}

}  // namespace md
