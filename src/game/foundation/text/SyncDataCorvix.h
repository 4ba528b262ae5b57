// Refreshes the texts from the spreadsheet service at run time. Each grid with a view id is
// fetched page by page over HTTPS, two pages at a time: whenever the second page of a pair comes
// back full, the next pair follows. A grid's records are replaced only once all of its pages
// have arrived, so a failed download leaves the texts as they were. The download is off until
// the settings give the service's address and key; the key is never logged.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"
#include "engine/scene/AppLocal.h"
#include "engine/scene/Signal.h"
#include "engine/scene/Type.h"
#include "engine/ui/UiAction.h"
#include "game/foundation/text/CorvixLocal.h"

namespace md {

class UiImage;
class UiText;

class CorvixUtility {
public:
    /// Logs the text in bold, cut to its first 600 characters.
    static void Print(std::string_view text);
    static void Print(std::string_view object, std::string_view text);
    /// False, after logging "Something is wrong. Please check your key again", for an empty reply.
    static bool CheckOutput(std::string_view output);
};

class CorvixFunction {
public:
    static inline AppLocal<int> step{1000};  // records per page
    static inline AppLocal<int> dowloadedTotal{0};
    static inline AppLocal<int> dowloadn{0};

    std::function<void()> finishAction;
    std::function<void()> doneOneProcess;

    static bool isDowloading() { return *dowloadn < *dowloadedTotal; }
    static void RefeshDowloadTotal() {
        *dowloadn = 0;
        *dowloadedTotal = 0;
    }

    /// Resets the counters and requests the first two pages of every grid with a view id.
    void SetupDatabases();
    /// Requests pages `page` and `page` + 1, the second with continuation.
    void SetupRecords(Corvix::Internal::Grid& grid, int page);
    /// Requests one page; a full page with continuation requests the next pair.
    void SetupRecords(Corvix::Internal::Grid& grid, int page, bool autoDowload);
    /// The request URL of page i of a view, after logging the range it covers.
    static std::string GetRecordPage(std::string_view viewID, int i);
    /// The records of one reply; nothing when the reply is not a JSON array of records.
    static std::optional<std::vector<Corvix::Internal::Record>> ParseRecords(std::string_view reply);

    /// Pages answered so far with a failure, in this download.
    int Failures() const { return failures; }

private:
    struct GridDownload {
        std::map<int, std::vector<Corvix::Internal::Record>> pages;
        int outstanding = 0;
        bool failed = false;
    };
    void Handle(const std::string& gridName, int page, bool autoDowload, const HttpResponse& response);
    void FinishGrid(const std::string& gridName);

    std::map<std::string, GridDownload> downloads;
    int failures = 0;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // answers after the end go nowhere
};

class SyncDataCorvix : public Component {
public:
    static void Describe(Type<SyncDataCorvix>& type);

    bool syncOnAwake = true;
    std::vector<UiAction> onDowloadComplete;
    /// Fires with onDowloadComplete, for code rather than content.
    Signal<> completed;

    static SyncDataCorvix* singleton() { return held->Get(); }

    void OnCreate() override;
    void OnDestroy() override;
    void StartSync();
    void Finish();

    /// Answered over issued requests; 0 while nothing has been issued.
    static float process() {
        int total = *CorvixFunction::dowloadedTotal;
        return total == 0 ? 0 : static_cast<float>(*CorvixFunction::dowloadn) / static_cast<float>(total);
    }
    static int processNumberTotal() { return *CorvixFunction::dowloadedTotal; }
    static int processDone() { return *CorvixFunction::dowloadn; }

    CorvixFunction& Worker() { return *worker; }

private:
    static inline AppLocal<Ref<SyncDataCorvix>> held{};
    std::unique_ptr<CorvixFunction> worker = std::make_unique<CorvixFunction>();
};

/// Shows the download's progress: the numbers, a percentage and a fill.
class ShowProcessDowloadToScreen : public Component {
public:
    static void Describe(Type<ShowProcessDowloadToScreen>& type);

    Ref<UiText> process;
    Ref<UiText> numberOfProces;
    Ref<Object> downloadingFromServer;
    Ref<UiImage> image;
    bool isFinish = false;

    void OnFrame() override;
    void Finish();
};

}  // namespace md
