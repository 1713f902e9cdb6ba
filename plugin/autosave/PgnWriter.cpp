#include "plugin/autosave/PgnWriter.h"

#include <chrono>
#include <utility>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/filesystem.hpp>
#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "base/GameCore.h"
#include "base/GameData.h"
#include "base/GameDataList.h"
#include "base/LogMessage.h"
#include "base/NotatorOptions.h"
#include "base/SimpleLog.h"
#include "plugin/autosave/SafeFileWriter.h"
#include "wxtools/HubEventTypes.h"

using zanthmerlow::base::ApplicationException;
using zanthmerlow::base::Debug;
using zanthmerlow::base::GameDataListValHandle;
using zanthmerlow::base::GameDataSettings;
using zanthmerlow::base::IoException;
using zanthmerlow::base::LogMessage;
using zanthmerlow::base::NotatorOptions;
using zanthmerlow::base::SimpleLog;

namespace {

constexpr int SENDER_ID = PgnWriter::ID_PGN_WRITER;
const char* const SENDER_NAME = "PgnWriter";
const char* const STOP_SENDER_NAME = "PgnWriter::stopWorker";
constexpr std::chrono::milliseconds JOIN_TIME(500);

void log(int level, const std::string& text, const char* senderName, int typeId,
         const char* typeName) {
    SimpleLog::writeAtLevel(level, LogMessage(text, SENDER_ID, senderName, typeId, typeName));
}

// Everything the game list holds except the memory dumps and the scan list; the notes of the
// reconstruction only when the log is that detailed too.
NotatorOptions autosaveOptions() {
    const bool notes = Debug::getLevel() > 4;
    return NotatorOptions(false, false, false, false, notes, notes, notes, true, true, 1, true,
                          true, true, true, false);
}

std::string extensionOf(const GameDataListValHandle& list) {
    const auto& games = list->getGames();
    return games.empty() ? "pgn" : games.begin()->second->getGameCore()->getDefaultExtension();
}

// Any entry counts as taken; a path the system cannot test ends the search.
bool isFree(const std::string& path) {
    boost::system::error_code error;
    const auto status = boost::filesystem::symlink_status(path, error);
    if (status.type() == boost::filesystem::file_not_found) {
        return true;
    }
    if (error) {
        throw IoException(
            str(boost::format("PgnWriter::makeUniqueFileName : cannot test %1%: %2%") % path %
                error.message()));
    }
    return false;
}

}  // namespace

PgnWriter::PgnWriter(EventSink sink, std::chrono::milliseconds retryInterval)
    : sink_(std::move(sink)), retryInterval_(retryInterval) {
    startWorker();
}

PgnWriter::~PgnWriter() {
    if (worker_.joinable()) {
        stopWorker();
        // After a time-out the worker is still saving; it must end before its members go.
        if (worker_.joinable()) {
            worker_.join();
        }
    }
}

void PgnWriter::setGameDataList(GameDataListValHandle list) {
    std::lock_guard<std::mutex> lock(mutex_);
    pendingList_ = list;
    changePending_ = true;
    changed_.notify_all();
}

void PgnWriter::setGameDataSettings(const GameDataSettings& settings) {
    std::lock_guard<std::mutex> lock(mutex_);
    pendingSettings_ = settings;
    changePending_ = true;
    changed_.notify_all();
}

std::string PgnWriter::makeFileName(const std::string& directory,
                                    const boost::gregorian::date& date, int counter,
                                    const std::string& extension) {
    const bool hasSeparator =
        !directory.empty() && (directory.back() == '/' || directory.back() == '\\');
    std::string path = directory + (hasSeparator ? "" : "/") + "MerlowPlugin_" +
                       str(boost::format("%1%-%2$02d-%3$02d") % static_cast<int>(date.year()) %
                           static_cast<int>(date.month()) % static_cast<int>(date.day()));
    if (counter > 0) {
        path += "_" + std::to_string(counter);
    }
    return path + "." + extension;
}

std::string PgnWriter::makeUniqueFileName(const std::string& directory,
                                          const std::string& extension) {
    const boost::gregorian::date today = boost::gregorian::day_clock::local_day();
    for (int counter = 0;; ++counter) {
        const std::string path = makeFileName(directory, today, counter, extension);
        if (isFree(path)) {
            return path;
        }
    }
}

void PgnWriter::startWorker() {
    while (worker_.joinable()) {
        log(4, "PgnWriter worker thread still joinable, stopping it first.", SENDER_NAME, 1,
            "startWorker");
        stopWorker();
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopRequested_ = false;
        workerEnded_ = false;
    }
    worker_ = std::thread(&PgnWriter::run, this);
}

void PgnWriter::stopWorker() {
    if (!worker_.joinable()) {
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    stopRequested_ = true;
    changed_.notify_all();
    log(4, "PgnWriter worker thread interrupted, waiting to join (max 500ms)... Joinable",
        STOP_SENDER_NAME, 2, "stopWorker");
    const bool ended = changed_.wait_for(lock, JOIN_TIME, [this] { return workerEnded_; });
    lock.unlock();
    log(4,
        str(boost::format("Joined with worker thread; %1%") %
            (ended ? "Normal exit." : "Abnormal exit!")),
        STOP_SENDER_NAME, 2, "stopWorker");
    if (ended) {
        worker_.join();
    }
}

// The worker's entry: nothing may escape it, since an exception leaving a thread ends the
// process.
void PgnWriter::run() {
    log(2, "PgnWriter worker thread started", SENDER_NAME, 3, "run");
    try {
        runLoop();
        log(2, "Worker thread interrupted", SENDER_NAME, 3, "run");
    } catch (...) {
        log(1, "PgnWriter worker thread caught unknown exception", SENDER_NAME, 3, "run");
    }
    log(2, "PgnWriter worker thread exited", SENDER_NAME, 3, "run");
    std::lock_guard<std::mutex> lock(mutex_);
    workerEnded_ = true;
    changed_.notify_all();
}

// A failed save is logged and the writer goes on: one bad list or full disk must not end
// autosaving for the rest of the run.
void PgnWriter::runLoop() {
    while (waitForChange()) {
        saveLatest();
    }
    // The save that failed last may hold the end of a game; space may have come back since.
    if (retryDue_) {
        saveLatest();
    }
}

bool PgnWriter::waitForChange() {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto woken = [this] { return changePending_ || stopRequested_; };
    if (!retryDue_) {
        changed_.wait(lock, woken);
    } else if (!changed_.wait_for(lock, retryInterval_, woken)) {
        return true;
    }
    return changePending_;
}

void PgnWriter::saveLatest() {
    try {
        processChange();
    } catch (const ApplicationException& e) {
        log(1,
            str(boost::format("PgnWriter worker thread caught ApplicationException: %1%") %
                e.getMessage()),
            SENDER_NAME, 4, "run");
    }
}

void PgnWriter::processChange() {
    GameDataListValHandle list;
    GameDataSettings settings;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        list = pendingList_;
        settings = pendingSettings_;
        changePending_ = false;
    }
    retryDue_ = false;
    const auto autosave = settings.getAutosaveSettings();
    if (list.isNotNull() && autosave.isActive() && !autosave.getDirectory().empty()) {
        generateAndSavePgn(settings, list);
    }
}

void PgnWriter::generateAndSavePgn(const GameDataSettings& settings, GameDataListValHandle list) {
    try {
        // Non-constant access gives the worker its own copy of the list.
        const std::string text = list->toText(autosaveOptions(), "", "", "");
        writeFile(settings.getAutosaveSettings().getDirectory(), extensionOf(list), text);
        reportSaved();
    } catch (const IoException& e) {
        reportFailure(e.getMessage());
        retryDue_ = true;
    } catch (const ApplicationException& e) {
        throw ApplicationException(
            str(boost::format("Error in PgnWriter::generateAndSavePgn : %1%") % e.getMessage()));
    } catch (const std::exception&) {
        throw ApplicationException("Unknown error in PgnWriter::generateAndSavePgn!");
    }
}

// A failed save keeps its file, so that the next change writes into it again; after a failure
// a new directory setting is the user's way out, and gets a new file.
void PgnWriter::writeFile(const std::string& directory, const std::string& extension,
                          const std::string& text) {
    if (!lastFailure_.empty() && directory != fileDirectory_) {
        filePath_.clear();
    }
    if (!filePath_.empty()) {
        SafeFileWriter::replace(filePath_, text);
        return;
    }
    // Made with its text at once, so a file that appears after the name was chosen is never
    // overwritten.
    const std::string path = makeUniqueFileName(directory, extension);
    SafeFileWriter::createWith(path, text);
    filePath_ = path;
    fileDirectory_ = directory;
}

// A full disk fails every move's save the same way: the user hears of it once.
void PgnWriter::reportFailure(const std::string& cause) {
    if (cause == lastFailure_) {
        return;
    }
    lastFailure_ = cause;
    log(1, str(boost::format("PgnWriter could not save the game list: %1%") % cause), SENDER_NAME,
        5, "generateAndSavePgn");
    postStatus(cause);
}

void PgnWriter::reportSaved() {
    if (lastFailure_.empty()) {
        return;
    }
    lastFailure_.clear();
    log(1, str(boost::format("PgnWriter saved the game list again: %1%") % filePath_),
        SENDER_NAME, 5, "generateAndSavePgn");
    postStatus("");
}

void PgnWriter::postStatus(const std::string& failure) {
    auto* event = new wxThreadEvent(zanthmerlow::wxtools::AUTOSAVE_STATUS_EVENT, ID_PGN_WRITER);
    event->SetString(wxString::FromUTF8(failure));
    sink_(event);
}
