#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "base/GameDataListValHandle.h"
#include "base/GameDataSettings.h"
#include "plugin/common/EventSink.h"

// The autosave writer: while autosave is active and has a directory, every change of the game
// list or of the settings rewrites one file with the whole list as PGN (PDN for draughts),
// named "MerlowPlugin_<yyyy>-<mm>-<dd>[_n].<extension>" by its first save. The file is
// replaced whole each time, so a failed or killed save leaves the previous one, and a failed
// first save leaves no file. A failure is logged and posted to the sink once per cause, and so
// is the first good save after it. A failed save is tried again after each retry interval until
// one succeeds, and once more when the writer ends; a change meanwhile is saved at once. Each
// try writes the same file again, unless the directory setting has changed since the failure.
// Threading: the setters, constructor and destructor run on the hub's thread; saving and the
// sink's calls run on the writer's own worker. The destructor lets a save in progress (and one
// pending, or the last try of a failed one) finish.
class PgnWriter {
public:
    // The source id of the events the writer posts.
    static constexpr int ID_PGN_WRITER = 914;

    // How long a failed save waits for its next try when nothing changes.
    static constexpr std::chrono::seconds kRetryInterval{15};

    // The writer's failures, and the good save after them, go to the sink as
    // AUTOSAVE_STATUS_EVENT.
    explicit PgnWriter(EventSink sink = &postToHub,
                       std::chrono::milliseconds retryInterval = kRetryInterval);
    virtual ~PgnWriter();
    PgnWriter(const PgnWriter&) = delete;
    PgnWriter& operator=(const PgnWriter&) = delete;

    void setGameDataList(zanthmerlow::base::GameDataListValHandle list);
    void setGameDataSettings(const zanthmerlow::base::GameDataSettings& settings);

    // The path of the file of `date` in `directory`; counter 0 has no "_n".
    static std::string makeFileName(const std::string& directory,
                                    const boost::gregorian::date& date, int counter,
                                    const std::string& extension);
    // The first of today's names in `directory` at which nothing exists, not even a link.
    static std::string makeUniqueFileName(const std::string& directory,
                                          const std::string& extension);

private:
    void startWorker();
    void stopWorker();
    void run();
    void runLoop();
    // Waits for a change, a stop, or the next try of a failed save; false once a stop is asked
    // for and no change is pending.
    bool waitForChange();
    // Saves the latest list and settings; an error in making the text is logged and ends this
    // save only.
    void saveLatest();
    void processChange();
    void generateAndSavePgn(const zanthmerlow::base::GameDataSettings& settings,
                            zanthmerlow::base::GameDataListValHandle list);
    void writeFile(const std::string& directory, const std::string& extension,
                   const std::string& text);
    void reportFailure(const std::string& cause);
    void reportSaved();
    // Tells the sink why saving fails, or that it works again (an empty text).
    void postStatus(const std::string& failure);

    EventSink sink_;
    const std::chrono::milliseconds retryInterval_;
    // Only the worker touches these: the file of this run, empty until a save has made it; the
    // directory setting it was made under; why the last save failed, empty after a good one;
    // whether the last save failed in a way that trying again may mend.
    std::string filePath_;
    std::string fileDirectory_;
    std::string lastFailure_;
    bool retryDue_ = false;

    // Guards pendingList_, pendingSettings_, changePending_, stopRequested_ and workerEnded_;
    // never held while a file is written.
    std::mutex mutex_;
    // Signalled when a change is pending, a stop is asked for and when the worker ends.
    std::condition_variable changed_;
    zanthmerlow::base::GameDataListValHandle pendingList_;
    zanthmerlow::base::GameDataSettings pendingSettings_;
    bool changePending_ = false;
    bool stopRequested_ = false;
    bool workerEnded_ = false;
    std::thread worker_;
};
