#include "support/ReconstructionPipeline.h"

#include <utility>

#include "base/GameData.h"
#include "base/InitialPositionTypes.h"
#include "base/MoveTextFormat.h"

namespace zanthmerlow::testsupport {

std::string movesOf(const base::GameDataValHandle& record) {
    const base::MoveTextFormat format;
    std::string text;
    for (const base::GameEventValHandle& e : record->getEventList()) {
        if (!e.isMoveKeyEvent()) {
            continue;
        }
        const base::MoveValHandle move = e->getMove();
        text += text.empty() ? "" : " ";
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
    : settings_(settings),
      cutRotate_(reconstructor::CutRotateProcessor()),
      cacher_(reconstructor::Cacher(reconstructor)),
      unstableMove_(reconstructor::UnstableMoveProcessor()),
      changes_(reconstructor::ChangesProcessor()) {
    link(cutRotate_, "cut/rotate", cacher_, "cacher");
    link(cacher_, "cacher", unstableMove_, "unstable-move");
    link(unstableMove_, "unstable-move", changes_, "changes");
    link(changes_, "changes", outputs_, "outputs");
    link(unstableMove_, "unstable-move", unstableMoveOutputs_, "unstable-move outputs");
}

ReconstructionPipeline::~ReconstructionPipeline() {
    for (auto it = registrations_.rbegin(); it != registrations_.rend(); ++it) {
        it->observable->removeListener(it->listener);
    }
}

void ReconstructionPipeline::link(Observable& observable, const std::string& observableName,
                                  base::Listener<base::GameDataValHandle>& listener,
                                  const std::string& listenerName) {
    observable.addListener(&listener);
    registrations_.push_back({&observable, &listener, observableName + " -> " + listenerName});
}

std::vector<std::string> ReconstructionPipeline::registrations() const {
    std::vector<std::string> texts;
    for (const Registration& registration : registrations_) {
        texts.push_back(registration.text);
    }
    return texts;
}

void ReconstructionPipeline::startNewGame(const base::PositionValHandle& position, bool isSetup) {
    input_ = base::GameDataValHandle(new base::GameData(
        position.getGameCore(), settings_,
        isSetup ? base::InitialPositionTypes::INIT_SETUP : base::InitialPositionTypes::INIT_DETECT,
        position, -3));
    input_->appendScanEvent(position, false);
}

void ReconstructionPipeline::correctedScanReceived(const base::PositionValHandle& position,
                                                   bool stable) {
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

void ReconstructionPipeline::setGameDataSettings(const base::GameDataSettings& settings) {
    settings_ = settings;
    if (input_.isNotNull()) {
        input_->setSettings(settings);
    }
}

void ReconstructionPipeline::process() {
    if (input_.isNotNull()) {
        cutRotate_.updated(input_);
    }
}

}  // namespace zanthmerlow::testsupport
