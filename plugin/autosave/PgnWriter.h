#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "base/GameDataListValHandle.h"
#include "base/GameDataSettings.h"

// The autosave writer: while autosave is active and has a directory, every change of the game
// list or of the settings rewrites one file with the whole list as PGN (PDN for draughts),
// named "MerlowPlugin_<yyyy>-<mm>-<dd>[_n].<extension>" by its first save. The file is
// replaced whole each time, so a failed or killed save leaves the previous one. A failure is
// logged and the next change tries again, in a new file when the old one could not be written.
// Threading: the setters, constructor and destructor run on the hub's thread; saving runs on the
// writer's own worker. The destructor lets a save in progress (and one pending) finish.
class PgnWriter {
public:
    // The hub's source id of the writer, which posts no events.
    static constexpr int ID_PGN_WRITER = 914;

    PgnWriter();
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
    // False once a stop is asked for and no change is pending.
    bool waitForChange();
    void processChange();
    void generateAndSavePgn(const zanthmerlow::base::GameDataSettings& settings,
                            zanthmerlow::base::GameDataListValHandle list);
    void chooseFile(const zanthmerlow::base::GameDataSettings& settings,
                    const zanthmerlow::base::GameDataListValHandle& list);

    // Only the worker touches it: the file of this run, empty until the first save and after a
    // failed one.
    std::string filePath_;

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
