#pragma once

#include <string>
#include <vector>

#include "base/ClockData.h"
#include "base/GameDataFunctor.h"
#include "base/GameDataSettings.h"
#include "base/GameDataValHandle.h"
#include "base/Listener.h"
#include "base/PositionValHandle.h"
#include "base/RefHandle.h"
#include "reconstructor/ReconstructionChain.h"

namespace zanthmerlow::testsupport {

// The moves of a record's move key events in the default move-text format, separated by blanks;
// a take-back shows as "-" and the move it takes back ("e4 e5 -e5 d5").
std::string movesOf(const base::GameDataValHandle& record);

// Keeps every record it is given, oldest first.
class RecordingListener : public base::Listener<base::GameDataValHandle> {
public:
    void updated(base::GameDataValHandle record) override { records_.push_back(record); }
    const std::vector<base::GameDataValHandle>& records() const { return records_; }
    // Null before the first record.
    base::GameDataValHandle last() const;

private:
    std::vector<base::GameDataValHandle> records_;
};

// The plug-in's reconstruction chain around the given reconstructor, with recorders where the
// host's and the game list's listeners would be and one more on the cache stage, and the input
// record kept as the hub's hand-off keeps it. Without a worker thread: process() runs the chain
// on the calling thread.
class ReconstructionPipeline {
public:
    explicit ReconstructionPipeline(base::RefHandle<base::GameDataFunctor> reconstructor,
                                    const base::GameDataSettings& settings = {});
    ReconstructionPipeline(const ReconstructionPipeline&) = delete;
    ReconstructionPipeline& operator=(const ReconstructionPipeline&) = delete;

    // A new input record with a fresh game id: the position's core, the current settings, start
    // type Setup or Detect, the position as its first scan (unstable). The position must not be
    // null.
    void startNewGame(const base::PositionValHandle& position, bool isSetup);
    // Ignored without an input record, for a null position and for one of another game core.
    void correctedScanReceived(const base::PositionValHandle& position, bool stable);
    // Ignored without an input record and when neither clock side is valid.
    void correctedClockReceived(const base::ClockData& clock);
    // Kept for the next new game and given to the current input record.
    void setGameDataSettings(const base::GameDataSettings& settings);
    // Runs a copy of the input record through the chain; nothing without an input record.
    void process();
    // One more listener on the stage's output, such as the plug-in's own; it must outlive the
    // pipeline.
    void addListener(reconstructor::ReconstructionChain::Stage stage,
                     reconstructor::ReconstructionChain::RecordListener& listener,
                     const std::string& name) {
        chain_.addListener(stage, listener, name);
    }

    base::GameDataValHandle input() const { return input_; }
    // What the cache stage passed on (the reconstruction with its cached state).
    const RecordingListener& cacherOutputs() const { return cacherOutputs_; }
    // What the changes stage passed on (the host's view).
    const RecordingListener& outputs() const { return outputs_; }
    // What the unstable-move stage passed on (the game list's view).
    const RecordingListener& unstableMoveOutputs() const { return unstableMoveOutputs_; }
    // "observable -> listener" for each registration, in the order made; the destructor removes
    // them in the reverse order.
    std::vector<std::string> registrations() const { return chain_.registrations(); }

private:
    base::GameDataSettings settings_;
    base::GameDataValHandle input_;
    // The recorders outlive the chain, which removes its registrations when it goes.
    RecordingListener cacherOutputs_;
    RecordingListener outputs_;
    RecordingListener unstableMoveOutputs_;
    reconstructor::ReconstructionChain chain_;
};

}  // namespace zanthmerlow::testsupport
