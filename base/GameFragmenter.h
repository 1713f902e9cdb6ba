#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "base/ClockData.h"
#include "base/GameDataValHandle.h"
#include "base/GameFragmentList.h"
#include "base/MoveTextFormat.h"
#include "base/MoveValHandle.h"
#include "base/NotatorOptions.h"
#include "base/Note.h"
#include "base/PositionValHandle.h"

namespace zanthmerlow::base {

// Cuts a game record into fragments of legal play, each with its movetext in standard notation
// and a second movetext that keeps the taken-back moves and the takebacks. An illegal move or a
// setup move ends a fragment, except in draughts under the new grammar ("PDN 3.x"), which
// writes both inline as setup moves; no PGN reader reads a setup inside the movetext.
// Used by one thread at a time; every run starts from a clean state, so one fragmenter serves
// the games of a list one after the other.
class GameFragmenter {
public:
    GameFragmenter() = default;
    virtual ~GameFragmenter() = default;

    GameFragmentList fragmentate(GameDataValHandle game, NotatorOptions options);

private:
    // One movetext with its own move numbering, so that a move numbered in one stream does not
    // change the numbers of the other.
    struct MovetextStream {
        std::ostringstream text_;
        int moveNumber_ = -1;

        void clear();
        // The number before a move: "1. " (and "... " for a continuation) at the start of a
        // fragment, else the next number when the move advances it.
        void writeMoveNumber(bool continuation, bool advance);
        MovetextStream& operator<<(const std::string& text);
    };

    void run();
    void reset();
    void handleMove(MoveValHandle move, bool laterTakenBack, int scope, const ClockData& clock);
    void dispatchMove(const MoveValHandle& move, bool laterTakenBack, int scope,
                      const ClockData& clock);
    std::string retrieveUnambiguousMovetext(const MoveValHandle& move) const;
    std::string findUnambiguousMovetext(const MoveValHandle& move) const;
    void handleDefinitivePlayMove(const MoveValHandle& move, int scope, const ClockData& clock);
    void handleTakenBackPlayMove(const MoveValHandle& move, int scope);
    void handleTakebackMove(const MoveValHandle& move, int scope);
    void handleSetupMove(const MoveValHandle& move, int scope);
    void handleGameEndMove(const MoveValHandle& move, int scope);
    void writeSetupMove(const MoveValHandle& move);
    void writeClockComment(int player, const ClockData& clock);
    // Old grammar: a fragment ends at an illegal or setup move, kept when it is long enough.
    void endFragment();
    void finishFragment();
    void rejectFragment();
    void startNewFragment(bool setPreviousFragmentEndPosition);
    void addIllegalMoveNote(const MoveValHandle& move, const std::string& consequence);
    bool usesNewGrammar() const;
    bool writesSetupsInline() const;
    // Writes to both streams.
    void writeBoth(const std::string& text);

    std::vector<Note> notes_;
    GameDataValHandle game_;
    NotatorOptions options_;
    MoveTextFormat moveTextFormat_;
    GameFragmentList fragments_;
    MovetextStream withTakebacksStream_;
    MovetextStream movetextStream_;
    bool hasTakebacks_ = false;
    int moveCount_ = 0;
    bool gameEndWritten_ = false;
    bool skipCurrentVariant_ = false;
    int skipVariantScope_ = -1;
    PositionValHandle previousFragmentEndPosition_;
    PositionValHandle fragmentStartPosition_;
    PositionValHandle previousKeyPosition_;
    PositionValHandle currentPosition_;
    int acceptedCount_ = 0;
    int rejectedCount_ = 0;
};

}  // namespace zanthmerlow::base
