/*
 * Announces a move in four steps: it fetches the move's text, splits it into words with
 * SanSpeller, and queues one SynthItem per word, each the .ogg file of that word in the language's
 * directory. A worker thread started by the constructor plays the queue in order. queue_,
 * stopRequested_ and workerEnded_ are shared with the worker under mutex_ and signalled through
 * changed_. The destructor asks the worker to stop and joins it.
 */
#include "plugin/voice/Synthesizer.h"

#include <chrono>

#include <wx/config.h>
#include <boost/filesystem.hpp>
#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/GameCore.h"
#include "base/LogMessage.h"
#include "base/Move.h"
#include "base/MovePlusTextList.h"
#include "base/MovePlusTextListValHandle.h"
#include "base/SimpleLog.h"
#include "platform/ConfigStore.h"
#include "plugin/common/PluginMoves.h"
#include "plugin/voice/SanSpeller.h"

using zanthmerlow::base::ApplicationException;
using zanthmerlow::base::GameCoreRefHandle;
using zanthmerlow::base::GameDataSettings;
using zanthmerlow::base::LogMessage;
using zanthmerlow::base::MoveTextFormat;
using zanthmerlow::base::MoveValHandle;
using zanthmerlow::base::PositionValHandle;
using zanthmerlow::base::RefHandle;
using zanthmerlow::base::SimpleLog;
using zanthmerlow::base::ValHandle;
using zanthmerlow::base::VoiceSettings;

namespace {

constexpr int SENDER_ID = Synthesizer::ID_SYNTHESIZER;
const char* const SENDER_NAME = "Synthesizer";
// The default when the store has no SoundDir; the constructor counts it, like an empty value, as
// no sound.
const char* const NO_SOUND_DIR = "N/A";
constexpr std::chrono::milliseconds JOIN_TIME(500);

void log(int level, const std::string& text, int typeId, const char* typeName) {
    SimpleLog::writeAtLevel(level, LogMessage(text, SENDER_ID, SENDER_NAME, typeId, typeName));
}

// A language is one plain directory name: no separators and no "." or "..".
bool isPlainName(const std::string& name) {
    // The length 3 puts the null character in the set; the literal alone would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

Synthesizer::Synthesizer(std::shared_ptr<zanthmerlow::platform::SoundPlayer> player)
    : player_(std::move(player)) {
    // The worker starts at once and sleeps on changed_ until an item is queued or a stop is asked.
    worker_ = std::thread(&Synthesizer::run, this);
    log(3,
        str(boost::format("Synthesizer constructed. Cwd=%1%") %
            boost::filesystem::current_path().string()),
        1, "Constructor");
    soundDir_ = readSoundDir();
    soundAvailable_ = soundDir_ != NO_SOUND_DIR && !soundDir_.empty();
}

Synthesizer::~Synthesizer() {
    log(3, "Stopping Synthesizer...", 2, "Destructor");
    std::unique_lock<std::mutex> lock(mutex_);
    stopRequested_ = true;
    changed_.notify_all();
    const bool ended = changed_.wait_for(lock, JOIN_TIME, [this] { return workerEnded_; });
    // Released before the join, as run takes mutex_ to set workerEnded_ even after a time-out.
    lock.unlock();
    log(3, ended ? "Worker exited normally." : "Worker thread not exited!", 2, "Destructor");
    // After a time-out the worker is still playing the rest of the queue; it must end before
    // the queue goes.
    worker_.join();
}

std::string Synthesizer::readSoundDir() {
    const auto store = zanthmerlow::platform::openConfigStore("Zanth", "MerlowPlugin");
    return std::string(store->Read("SoundDir", NO_SOUND_DIR).utf8_str());
}

void Synthesizer::setGameDataSettings(const GameDataSettings& settings) {
    settings_ = settings;
}

void Synthesizer::announce(PositionValHandle before, MoveValHandle move, PositionValHandle) {
    // The settings are read on each call, so a later setGameDataSettings applies to the next move.
    const VoiceSettings voice = settings_.getAnnouncementSettings().getVoiceSettings();
    if (!voice.isEnabled() || !voice.hasSoundLanguage() || !soundAvailable_) {
        return;
    }
    const std::string directory = languageDirectory(voice.getSoundLanguage());
    if (directory.empty()) {
        return;
    }
    std::string text;
    try {
        text = retrieveMoveText(before, move, voice);
        log(4, str(boost::format("Synthesizing \"%1%\"") % text), 3, "announce");
    } catch (const ApplicationException& e) {
        // A failure to get the text is passed on with context, whereas a failure while spelling
        // below is only logged; words queued before it still play.
        throw ApplicationException(
            str(boost::format("Exception at Synthesizer::announce : %1%") % e.getMessage()));
    }
    try {
        parseAndQueueSan(text, voice.getSoundLanguage(), directory);
    } catch (const ApplicationException& e) {
        log(1,
            str(boost::format("Error when parsing san! San=%1% error=%2%") % text % e.getMessage()),
            4, "announce");
    }
}

// The empty language speaks English, as older settings had no language.
std::string Synthesizer::languageDirectory(const std::string& soundLanguage) const {
    const std::string language = soundLanguage.empty() ? "English" : soundLanguage;
    const std::string directory = soundDir_ + "/" + language;
    boost::system::error_code error;
    // The name is checked before the filesystem is asked, so a name with a separator or dots is
    // refused without a filesystem call; the error_code form keeps is_directory from throwing.
    if (!isPlainName(language) || !boost::filesystem::is_directory(directory, error)) {
        log(1,
            str(boost::format("Synthesizer::announce : sound language %1% is no directory of %2%") %
                language % soundDir_),
            5, "announce");
        return std::string();
    }
    return directory;
}

std::string Synthesizer::retrieveMoveText(const PositionValHandle& before,
                                          const MoveValHandle& move, const VoiceSettings& voice) {
    const GameCoreRefHandle core = before.getGameCore();
    // Starts from the game's default format; the voice settings then set notation and coordinates,
    // and can only switch explicit pawns on.
    MoveTextFormat format = core->getDefaultMoveTextFormat();
    format.notationFormat = core->resolveNotationFormat(voice.getNotationFormat());
    format.coordinateFormat = core->resolveCoordinateFormat(voice.getCoordinateFormat());
    if (voice.getShowHiddenPieceCharacters()) {
        format.explicitPawn = true;
    }
    // All moves from the position before the move get their text, and this move's entry is looked
    // up among them.
    auto list = before.generateMovePlusTextList(before.getLowestSupportedGenerateMovesTolerance(),
                                                false, MoveValHandle());
    list->setDefaultMoveTextFormat(ValHandle<MoveTextFormat>(new MoveTextFormat(format)));
    list->generateMoveText(core->usesCheckMate());
    const auto entry = list->findMovePlusTextByMove(move);
    if (entry.isNotNull()) {
        return entry->getMoveText();
    }
    // Takebacks are not among the generated moves; the speller turns "Takeback" into three "Error"
    // words.
    if (move->isTakebackMove()) {
        return "Takeback";
    }
    log(4,
        str(boost::format("Move not found and is not Takeback! Move: %1%, available moves: %2%") %
            logTextOf(move) % list->toString()),
        6, "retrieveMoveText");
    // A lone "-" speaks nothing, as the speller skips dashes.
    return "-";
}

void Synthesizer::parseAndQueueSan(const std::string& text, const std::string& soundLanguage,
                                   const std::string& directory) {
    // directory is captured by reference, which holds because the speller lives only in this call;
    // "Knight" becomes "<directory>/Knight.ogg".
    const SanSpeller speller(soundLanguage, [this, &directory](const std::string& word) {
        queueItem(directory + "/" + word + ".ogg");
    });
    speller.parseAndQueueSan(text);
}

void Synthesizer::queueItem(const std::string& fileName) {
    // The file is read and decoded before the lock is taken, so the worker is not held up; a throw
    // leaves the queue unchanged.
    RefHandle<SynthItem> item(new SynthItem(fileName, player_));
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(item);
    changed_.notify_all();
}

void Synthesizer::clearQueue() {
    std::lock_guard<std::mutex> lock(mutex_);
    // An item the worker has already taken plays to its end.
    queue_.clear();
    changed_.notify_all();
}

// The worker's entry: nothing may escape it, since an exception leaving a thread ends the
// process.
void Synthesizer::run() {
    log(2, "Synthesizer thread started.", 7, "run");
    try {
        runLoop();
        log(2, "Synthesizer thread interrupted.", 7, "run");
    } catch (const ApplicationException& e) {
        log(2, str(boost::format("Synthesizer thread encountered exception: %1%") % e.getMessage()),
            7, "run");
    } catch (...) {
        log(2, "Synthesizer caught unknown exception.", 7, "run");
    }
    log(2, "Synthesizer thread exited.", 7, "run");
    // Set last, under the lock; this is what the destructor's wait watches.
    std::lock_guard<std::mutex> lock(mutex_);
    workerEnded_ = true;
    changed_.notify_all();
}

void Synthesizer::runLoop() {
    do {
        // Plays first, then waits; the loop ends only when waitForItems finds a stop and an empty
        // queue.
        playQueue();
    } while (waitForItems());
}

void Synthesizer::playQueue() {
    for (;;) {
        RefHandle<SynthItem> item;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (queue_.empty()) {
                return;
            }
            // Taken under the lock but played without it, so announce and clearQueue are not
            // blocked during playback.
            item = queue_.front();
            queue_.pop_front();
        }
        item->playSync();
    }
}

bool Synthesizer::waitForItems() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !queue_.empty() || stopRequested_; });
    // True while items remain even after a stop, so the queue is played out first.
    return !queue_.empty();
}
