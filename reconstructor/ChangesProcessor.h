#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/EventList.h"
#include "base/GameDataFunctor.h"
#include "base/MoveValHandle.h"

namespace zanthmerlow::reconstructor {

// Makes the reconstruction's output append-only. The moves of the previous output have already
// been passed on, so a new reconstruction that differs from it does not rewrite the past: the
// moves no longer valid are taken back and the new ones played after them. While the last scan
// is unstable such a revision waits for a stable one, unless the board shows the moves taken
// back or has moved on past the moves heard by a further move. Every event of an output is
// marked outputted once the output has left, so that listeners pass on only the new ones. A new
// game id starts over: a revision still waiting is dropped, and the host's old game ends with
// the moves it heard.
// Used on the reconstruction worker only; it keeps the previous output between calls.
class ChangesProcessor : public base::GameDataFunctor {
public:
    base::GameDataValHandle operator()(base::GameDataValHandle input) override;

private:
    using Iterator = base::EventList::const_iterator;

    void startOver();
    // Appends to the previous output what the latest reconstruction changed.
    void appendChanges();
    // The moves that cancel the previous output's moves in the range, oldest first.
    std::vector<base::MoveValHandle> undoMoves(Iterator first, Iterator last) const;
    // Appends the undo moves, newest first.
    void notifyUndoMoves(const std::vector<base::MoveValHandle>& moves);
    // The latest reconstruction's moves in the range that go out, oldest first.
    std::vector<base::MoveValHandle> doMoves(Iterator first, Iterator last) const;
    // Whether the revision found, undoing and then doing this many moves, waits for a stable
    // scan.
    bool waitsForAStableScan(std::size_t undoCount, std::size_t doCount) const;
    void appendMove(const base::MoveValHandle& move);
    void addNotes();
    std::string report() const;

    // The last output that left, every event marked outputted.
    base::GameDataValHandle previousOutput_;
    // The latest reconstruction.
    base::GameDataValHandle currentInput_;
    // The output being built; equals previousOutput_ between calls.
    base::GameDataValHandle currentOutput_;
};

}  // namespace zanthmerlow::reconstructor
