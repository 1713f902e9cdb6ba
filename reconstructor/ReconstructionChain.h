#pragma once

#include <string>
#include <vector>

#include "base/DataProcessingFilter.h"
#include "base/GameDataFunctor.h"
#include "base/GameDataValHandle.h"
#include "base/Listener.h"
#include "base/RefHandle.h"
#include "reconstructor/Cacher.h"
#include "reconstructor/ChangesProcessor.h"
#include "reconstructor/CutRotateProcessor.h"
#include "reconstructor/UnstableMoveProcessor.h"

namespace zanthmerlow::reconstructor {

// The four stages of the reconstruction linked in their order: cut/rotate, the cacher around
// the given reconstructor, unstable-move, changes. Listeners attach to the output of a stage;
// every registration is remembered and removed again, last first.
// Threading: register and remove listeners while no thread runs the chain; process runs the whole
// chain, listeners included, on the calling thread (the reconstruction worker).
class ReconstructionChain {
public:
    using RecordListener = base::Listener<base::GameDataValHandle>;
    enum class Stage { CUT_ROTATE, CACHER, UNSTABLE_MOVE, CHANGES };

    explicit ReconstructionChain(base::RefHandle<base::GameDataFunctor> reconstructor);
    ~ReconstructionChain();
    ReconstructionChain(const ReconstructionChain&) = delete;
    ReconstructionChain& operator=(const ReconstructionChain&) = delete;

    // Runs the record through every stage.
    void process(const base::GameDataValHandle& input);
    // The listener gets each output of the stage; the name only labels the registration.
    void addListener(Stage stage, RecordListener& listener, const std::string& name);
    // Removes every registration, the stage links included, the last one first.
    void removeListeners();
    // "stage -> listener" for each registration, in the order made.
    std::vector<std::string> registrations() const;

private:
    template <class P>
    using Filter = base::DataProcessingFilter<base::GameDataValHandle, P, base::GameDataValHandle>;
    using Observable = base::Observable<RecordListener>;

    struct Registration {
        Observable* observable;
        RecordListener* listener;
        std::string text;
    };

    Observable& stage(Stage stage);
    static const char* nameOf(Stage stage);

    Filter<CutRotateProcessor> cutRotate_;
    Filter<Cacher> cacher_;
    Filter<UnstableMoveProcessor> unstableMove_;
    Filter<ChangesProcessor> changes_;
    std::vector<Registration> registrations_;
};

}  // namespace zanthmerlow::reconstructor
