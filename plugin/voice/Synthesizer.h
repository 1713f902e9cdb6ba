#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "base/GameDataSettings.h"
#include "base/MoveValHandle.h"
#include "base/PositionValHandle.h"
#include "base/RefHandle.h"
#include "platform/SoundPlayer.h"
#include "plugin/voice/SynthItem.h"

// The voice announcer: speaks each goal move word by word from the sound files of the chosen
// language ("<SoundDir>/<language>/<word>.ogg"). Files are read and decoded when a move is
// announced; a worker thread of its own plays the queued words one after another.
// Threading: everything but the worker runs on the hub's thread; only the queue is shared, under
// mutex_. The destructor waits until the worker has played the rest of the queue and ended.
class Synthesizer {
public:
    // The hub's source id of the announcer, which posts no events.
    static constexpr int ID_SYNTHESIZER = 913;

    // Starts the worker, then reads "SoundDir" (user's settings, else machine-wide).
    explicit Synthesizer(std::shared_ptr<zanthmerlow::platform::SoundPlayer> player =
                             zanthmerlow::platform::makeSystemSoundPlayer());
    virtual ~Synthesizer();
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    void setGameDataSettings(const zanthmerlow::base::GameDataSettings& settings);
    // Queues the words of the move made in `before`; `after` is not needed. A word that cannot
    // be loaded ends the move's words with a log record, the words before it still play.
    void announce(zanthmerlow::base::PositionValHandle before,
                  zanthmerlow::base::MoveValHandle move,
                  zanthmerlow::base::PositionValHandle after);
    // Drops the queued words; a word being played ends normally.
    void clearQueue();

private:
    static std::string readSoundDir();
    // The directory of the voice's language, or the empty text (logged) when the language does
    // not name a subdirectory of the sound directory.
    std::string languageDirectory(const std::string& soundLanguage) const;
    static std::string retrieveMoveText(const zanthmerlow::base::PositionValHandle& before,
                                        const zanthmerlow::base::MoveValHandle& move,
                                        const zanthmerlow::base::VoiceSettings& voice);
    void parseAndQueueSan(const std::string& text, const std::string& soundLanguage,
                          const std::string& directory);
    void queueItem(const std::string& fileName);

    void run();
    void runLoop();
    void playQueue();
    // False once a stop is asked for and nothing is left to play.
    bool waitForItems();

    std::shared_ptr<zanthmerlow::platform::SoundPlayer> player_;
    zanthmerlow::base::GameDataSettings settings_;
    std::string soundDir_;
    bool soundAvailable_ = false;

    // Guards queue_, stopRequested_ and workerEnded_; never held while a word plays.
    std::mutex mutex_;
    // Signalled when words are queued or dropped, when a stop is asked for and when the worker
    // ends.
    std::condition_variable changed_;
    std::deque<zanthmerlow::base::RefHandle<SynthItem>> queue_;
    bool stopRequested_ = false;
    bool workerEnded_ = false;
    std::thread worker_;
};
