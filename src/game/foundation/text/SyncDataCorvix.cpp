/*
 * Downloads grid records page by page, swaps them into the shared Project and reports progress.
 * SyncDataCorvix checks the settings and starts its CorvixFunction, whose SetupRecords sends one
 * request per page; each answer arrives in Handle, which stores the page, may request the next
 * pair, and calls FinishGrid once the grid has nothing outstanding. The end of the download is
 * found by comparing two shared counters, requests issued and requests answered, so both must be
 * kept exact. ShowProcessDowloadToScreen reads the same counters on each frame.
 */
#include "game/foundation/text/SyncDataCorvix.h"

#include <fmt/format.h>

#include "base/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/foundation/store/DataManager.h"

namespace md {

using Corvix::Internal::Grid;
using Corvix::Internal::Record;
using Corvix::Internal::UserData;

void CorvixUtility::Print(std::string_view text) {
    // A text of exactly 600 bytes is still logged whole.
    if (text.size() > 600) return Log::Info("<b>{}...</b>", text.substr(0, 600));
    Log::Info("<b>{}</b>", text);
}

void CorvixUtility::Print(std::string_view object, std::string_view text) { Log::Info("{} <b>{}</b>", text, object); }

bool CorvixUtility::CheckOutput(std::string_view output) {
    if (!output.empty()) return true;
    Log::Error("Something is wrong. Please check your key again");
    return false;
}

void CorvixFunction::SetupDatabases() {
    RefeshDowloadTotal();
    downloads.clear();
    failures = 0;
    for (Grid& grid : Corvix::Project::singleton().grids) {
        if (grid.choesenViewID.empty()) continue;  // not kept in the service
        SetupRecords(grid, 0, false);
        SetupRecords(grid, 1, true);
    }
}

// Only the second page of a pair continues, so the next pair is requested once. With 1000 records
// a page, a view of 2500 fills pages 0 and 1; page 1 triggers 2 and 3, which return 500 and 0
// records, and the chain stops.
void CorvixFunction::SetupRecords(Grid& grid, int page) {
    SetupRecords(grid, page, false);
    SetupRecords(grid, page + 1, true);
}

std::string CorvixFunction::GetRecordPage(std::string_view viewID, int i) {
    Log::Info("get record from {} to: {}", i * *step, (i + 1) * *step);
    // The query is percent-encoded JSON: page 2 at 1000 a page asks for offset 2000 and limit
    // 1000.
    return fmt::format("{}/v1/views/{}/records?page=%7B%22offset%22%3A+{}%2C+%22limit%22%3A+{}%7D", UserData::address(),
                       viewID, i * *step, *step);
}

void CorvixFunction::SetupRecords(Grid& grid, int page, bool autoDowload) {
    CorvixUtility::Print("Setting up record for " + grid.nameGrid);
    *dowloadedTotal += 1;
    // Both counts go up before the request is sent, so its answer cannot be counted ahead of it.
    downloads[grid.nameGrid].outstanding++;
    HttpRequest request;
    request.url = GetRecordPage(grid.choesenViewID, page);
    request.headers.emplace_back("Authorization", "ApiKey " + UserData::keyAPI());
    // The name is captured instead of the Grid, which may have moved by the time the answer comes;
    // Handle looks it up again.
    std::string gridName = grid.nameGrid;
    // alive dies with this object, so an expired pointer tells the callback that its captured this
    // is gone.
    std::weak_ptr<bool> living = alive;
    App::Current().GetPlatform().Http(std::move(request),
                                      [this, living, gridName, page, autoDowload](const HttpResponse& response) {
                                          if (living.expired()) return;
                                          Handle(gridName, page, autoDowload, response);
                                      });
}

std::optional<std::vector<Record>> CorvixFunction::ParseRecords(std::string_view reply) {
    nlohmann::json parsed = nlohmann::json::parse(reply, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return std::nullopt;
    std::vector<Record> records;
    for (const nlohmann::json& element : parsed) {
        // An empty or non-object element ends the list. The count then falls below a full page, so
        // Handle requests nothing after it.
        if (!element.is_object() || element.empty()) break;
        Record& record = records.emplace_back();
        record.recordID = element.value("id", "");
        record.pathTag = element.value("path", "");
        for (const nlohmann::json& cell : element.value("cells", nlohmann::json::array())) {
            if (!cell.is_object() || cell.empty()) break;
            const nlohmann::json& value = cell.contains("value") ? cell["value"] : nlohmann::json("");
            std::string text;
            if (value.is_array()) {
                for (size_t i = 0; i < value.size(); i++) {
                    if (i > 0) text += ";";
                    // The array ["a", 7] becomes "a;7".
                    text += value[i].is_string() ? value[i].get<std::string>() : value[i].dump();
                }
            } else {
                text = value.is_string() ? value.get<std::string>() : value.dump();
            }
            // GetStringData finds a cell only if its columnId equals a language code such as
            // "enUS".
            record.columns.emplace_back(cell.value("columnId", ""), std::move(text));
        }
    }
    return records;
}

// Failed answers are counted too; otherwise the totals would never meet and finishAction would not
// run.
void CorvixFunction::Handle(const std::string& gridName, int page, bool autoDowload, const HttpResponse& response) {
    *dowloadn += 1;
    GridDownload& download = downloads[gridName];
    download.outstanding--;
    if (UserData::showServerMess()) Log::Info("Server Message: {}", response.body);
    std::optional<std::vector<Record>> records;
    if (response.status != 200) {
        Log::Error("text service: page {} of {} failed: {}", page, gridName,
                   response.status == 0 ? response.error : fmt::format("status {}", response.status));
    } else if (CorvixUtility::CheckOutput(response.body)) {
        records = ParseRecords(response.body);
        if (!records) Log::Error("text service: page {} of {} is not a list of records", page, gridName);
    }
    if (!records) {
        download.failed = true;
        failures++;
    } else {
        // The size must be read before the records are moved out on the next line.
        bool full = static_cast<int>(records->size()) == *step;
        // Answers can arrive in any order; keying by page lets FinishGrid join them in page order.
        download.pages[page] = std::move(*records);
        if (full) {
            if (doneOneProcess) doneOneProcess();
            // The next pair must be requested before the checks below. It raises outstanding and
            // dowloadedTotal, without which the grid and the whole download would count as
            // finished too early.
            if (autoDowload && !download.failed)
                if (Grid* grid = Corvix::Project::singleton().GetGrid(gridName)) SetupRecords(*grid, page + 1);
        }
    }
    if (download.outstanding == 0) FinishGrid(gridName);
    if (*dowloadn == *dowloadedTotal) {
        if (failures == 0)
            CorvixUtility::Print("Finished downloading");
        else
            Log::Error("text download ended with {} failed pages; the texts of those grids are kept", failures);
        if (doneOneProcess) doneOneProcess();
        if (finishAction) finishAction();
    }
}

void CorvixFunction::FinishGrid(const std::string& gridName) {
    GridDownload& download = downloads[gridName];
    Grid* grid = Corvix::Project::singleton().GetGrid(gridName);
    if (download.failed || !grid) return;
    // The download replaces the whole grid: a record from the YAML files that the service does not
    // return is gone afterwards.
    grid->records.clear();
    for (auto& [page, records] : download.pages)
        for (Record& record : records) grid->records.push_back(std::move(record));
    download.pages.clear();
    // Downloaded records have just the cells the service sent, so gaps are filled from English
    // again.
    Corvix::Project::singleton().FillMissingCells();
}

void SyncDataCorvix::Describe(Type<SyncDataCorvix>& type) {
    type.Field("syncOnAwake", &SyncDataCorvix::syncOnAwake)
        .Field("onDowloadComplete", &SyncDataCorvix::onDowloadComplete)
        .Method("StartSync", &SyncDataCorvix::StartSync);
}
MD_COMPONENT(SyncDataCorvix);

void SyncDataCorvix::OnCreate() {
    // The first instance stays; a later one destroys its own object and starts no download.
    if (SyncDataCorvix* other = held->Get(); other && other != this) {
        GetApp().Destroy(&GetObject());
        return;
    }
    *held = Ref<SyncDataCorvix>(this);
    if (syncOnAwake) StartSync();
}

void SyncDataCorvix::OnDestroy() {
    // A rejected duplicate is destroyed as well and must not clear the reference to the first
    // instance.
    if (held->Get() == this) *held = Ref<SyncDataCorvix>();
}

void SyncDataCorvix::StartSync() {
    // Without a key or an address this returns early, and neither onDowloadComplete nor completed
    // fires.
    if (UserData::keyAPI().empty()) {
        Log::Info("Please enter yout api key to use this feature");
        return;
    }
    if (UserData::address().empty()) {
        Log::Info("the text service has no address: the texts stay as shipped");
        return;
    }
    // Capturing this is sound because the component owns the worker and so outlives it.
    worker->finishAction = [this] { Finish(); };
    worker->SetupDatabases();
}

void SyncDataCorvix::Finish() {
    InvokeAll(onDowloadComplete);
    completed.Emit();
}

void ShowProcessDowloadToScreen::Describe(Type<ShowProcessDowloadToScreen>& type) {
    type.Field("process", &ShowProcessDowloadToScreen::process)
        .Field("numberOfProces", &ShowProcessDowloadToScreen::numberOfProces)
        .Field("downloadingFromServer", &ShowProcessDowloadToScreen::downloadingFromServer)
        .Field("image", &ShowProcessDowloadToScreen::image)
        .Method("Finish", &ShowProcessDowloadToScreen::Finish);
}
MD_COMPONENT(ShowProcessDowloadToScreen);

void ShowProcessDowloadToScreen::OnFrame() {
    // Progress can go backwards, as full pages add requests: 3 of 4 answered shows 75%, and if the
    // fourth adds a pair, 4 of 6 shows 66%, the fraction being cut off.
    float progress = SyncDataCorvix::process();
    if (numberOfProces)
        numberOfProces->text =
            fmt::format("{}/{}", SyncDataCorvix::processDone(), SyncDataCorvix::processNumberTotal());
    if (process) process->text = isFinish ? "Finish" : fmt::format("{}%", static_cast<int>(progress * 100));
    if (image) image->fillAmount = progress;
}

void ShowProcessDowloadToScreen::Finish() {
    isFinish = true;
    if (downloadingFromServer) downloadingFromServer->SetActive(false);
}

}  // namespace md
