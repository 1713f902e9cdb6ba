/*
 * Drives the reconstruction chain in tests. startNewGame makes the input record, the corrected
 * scan and clock calls append events to it, and process hands it to the chain, whose stages report
 * to three recorders. Calls made before startNewGame change nothing. movesOf formats a record's
 * move key events into one string for comparisons.
 */
#include "support/ReconstructionPipeline.h"

#include <utility>

#include "base/GameData.h"
#include "base/InitialPositionTypes.h"
#include "base/MoveTextFormat.h"

namespace zanthmerlow::testsupport {

// Skips every event that is not a move key event. A blank goes only between moves, so a record
// without moves gives an empty string.
std::string movesOf(const base::GameDataValHandle& record) {
    const base::MoveTextFormat format;
    std::string text;
    for (const base::GameEventValHandle& e : record->getEventList()) {
        if (!e.isMoveKeyEvent()) {
            continue;
        }
        const base::MoveValHandle move = e->getMove();
        text += text.empty() ? "" : " ";
        // A take-back is written as "-" followed by the text of the move it undoes, for example
        // "-e5".
        text += move->isTakebackMove() ? "-" + move->getTakenBackMove()->toMoveText(format)
                                       : move->toMoveText(format);
    }
    return text;
}

base::GameDataValHandle RecordingListener::last() const {
    return records_.empty() ? base::GameDataValHandle() : records_.back();
}

ReconstructionPipeline::ReconstructionPipeline(base::RefHandle<base::GameDataFunctor> reconstructor,
                                               const base::GameDataSettings& settings)
    : settings_(settings), chain_(reconstructor) {
    using Stage = reconstructor::ReconstructionChain::Stage;
    // The three recorders are registered in the constructor, so every stage's output is recorded
    // from the first process() on.
    chain_.addListener(Stage::CHANGES, outputs_, "outputs");
    chain_.addListener(Stage::UNSTABLE_MOVE, unstableMoveOutputs_, "unstable-move outputs");
    chain_.addListener(Stage::CACHER, cacherOutputs_, "cacher outputs");
}

void ReconstructionPipeline::startNewGame(const base::PositionValHandle& position, bool isSetup) {
    input_ = base::GameDataValHandle(new base::GameData(
        position.getGameCore(), settings_,
        isSetup ? base::InitialPositionTypes::INIT_SETUP : base::InitialPositionTypes::INIT_DETECT,
        position, -3));
    // The start position becomes the record's first scan, marked unstable.
    input_->appendScanEvent(position, false);
}

void ReconstructionPipeline::correctedScanReceived(const base::PositionValHandle& position,
                                                   bool stable) {
    // Also drops a scan whose game core differs from the input record's, so positions of another
    // game never reach it.
    if (position.isNull() || input_.isNull() ||
        position.getGameCore() != std::as_const(input_)->getGameCore()) {
        return;
    }
    input_->appendScanEvent(position, stable);
}

void ReconstructionPipeline::correctedClockReceived(const base::ClockData& clock) {
    if (input_.isNull() || !clock.hasValidClock()) {
        return;
    }
    input_->appendClockEvent(clock);
}

// The settings are stored as well as passed on, so a later startNewGame uses them too.
void ReconstructionPipeline::setGameDataSettings(const base::GameDataSettings& settings) {
    settings_ = settings;
    if (input_.isNotNull()) {
        input_->setSettings(settings);
    }
}

void ReconstructionPipeline::process() {
    if (input_.isNotNull()) {
        chain_.process(input_);
    }
}

}  // namespace zanthmerlow::testsupport
