/*
 * Links the four processing filters into one pipeline and keeps a list of every listener
 * registration, including the three stage links the constructor makes, so that the destructor can
 * detach them all. A record handed to process enters the cut/rotate filter, and each filter passes
 * its output to the listeners of its stage. The record thereby reaches the later stages and any
 * outside listener on the calling thread.
 */
#include "reconstructor/ReconstructionChain.h"

namespace zanthmerlow::reconstructor {

ReconstructionChain::ReconstructionChain(base::RefHandle<base::GameDataFunctor> reconstructor)
    : cutRotate_(CutRotateProcessor()),
      cacher_(Cacher(reconstructor)),
      unstableMove_(UnstableMoveProcessor()),
      changes_(ChangesProcessor()) {
    // Each link is an ordinary registration, labelled for example "cut/rotate -> cacher", so
    // registrations() lists it and removeListeners undoes it.
    addListener(Stage::CUT_ROTATE, cacher_, nameOf(Stage::CACHER));
    addListener(Stage::CACHER, unstableMove_, nameOf(Stage::UNSTABLE_MOVE));
    addListener(Stage::UNSTABLE_MOVE, changes_, nameOf(Stage::CHANGES));
}

ReconstructionChain::~ReconstructionChain() {
    // Runs in the destructor body, while all four filters still exist; the members are destroyed
    // only afterwards.
    removeListeners();
}

void ReconstructionChain::process(const base::GameDataValHandle& input) {
    cutRotate_.updated(input);
}

void ReconstructionChain::addListener(Stage from, RecordListener& listener,
                                      const std::string& name) {
    Observable& observable = stage(from);
    observable.addListener(&listener);
    registrations_.push_back({&observable, &listener, std::string(nameOf(from)) + " -> " + name});
}

void ReconstructionChain::removeListeners() {
    while (!registrations_.empty()) {
        const Registration& last = registrations_.back();
        last.observable->removeListener(last.listener);
        registrations_.pop_back();
    }
}

std::vector<std::string> ReconstructionChain::registrations() const {
    std::vector<std::string> texts;
    for (const Registration& registration : registrations_) {
        texts.push_back(registration.text);
    }
    return texts;
}

ReconstructionChain::Observable& ReconstructionChain::stage(Stage stage) {
    switch (stage) {
        case Stage::CUT_ROTATE:
            return cutRotate_;
        case Stage::CACHER:
            return cacher_;
        case Stage::UNSTABLE_MOVE:
            return unstableMove_;
        case Stage::CHANGES:
            // The return after the switch serves CHANGES and any value outside the enum.
            break;
    }
    return changes_;
}

const char* ReconstructionChain::nameOf(Stage stage) {
    switch (stage) {
        case Stage::CUT_ROTATE:
            return "cut/rotate";
        case Stage::CACHER:
            return "cacher";
        case Stage::UNSTABLE_MOVE:
            return "unstable-move";
        case Stage::CHANGES:
            break;
    }
    return "changes";
}

}  // namespace zanthmerlow::reconstructor
