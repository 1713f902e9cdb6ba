/*
 * Walks the move key events of a game record in order, keeping the position before and after each
 * move, and sends each move to a handler chosen by its kind. Definitive legal play moves go into
 * both movetext streams, while taken-back moves and takebacks go only into the stream that keeps
 * them. Once a taken-back variant holds an illegal move, everything in it is skipped until the
 * takeback at the same scope depth. A fragment ends at an illegal definitive move or a setup move
 * unless setups are written inline, and it also ends at the end of the events; it is accepted or
 * rejected by its move count, and an accepted one gets the change text from the last accepted
 * fragment. Move texts are looked up in a per-thread cache before they are generated.
 */
#include "base/GameFragmenter.h"

#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Colors.h"
#include "base/GameCore.h"
#include "base/GameData.h"
#include "base/GameEvent.h"
#include "base/Move.h"
#include "base/MovePlusText.h"
#include "base/MovePlusTextListValHandle.h"

namespace zanthmerlow::base {

namespace {

// Note codes: one note for each illegal move found, and one summary note when a run does not give
// exactly one accepted fragment.
constexpr int ILLEGAL_MOVE_NOTE = 1001;
constexpr int SUMMARY_NOTE = 1021;
// Tolerance at which the reconstruction finds moves; texts are first looked up among these.
constexpr int RECONSTRUCTION_TOLERANCE = 3;

// A move text found in a position.
struct KnownText {
    PositionValHandle position;
    MoveValHandle move;
    std::string text;
};

}  // namespace

// str("") drops the text and clear() resets the stream's error flags; -1 makes the next number
// written "1. " again.
void GameFragmenter::MovetextStream::clear() {
    text_.str("");
    text_.clear();
    moveNumber_ = -1;
}

void GameFragmenter::MovetextStream::writeMoveNumber(bool continuation, bool advance) {
    if (moveNumber_ == -1) {
        moveNumber_ = 1;
        text_ << "1. ";
        if (continuation) {
            text_ << "... ";
        }
    } else if (advance) {
        // E.g. after "1. e4 e5 " a white move raises 1 to 2 and writes "2. "; a black move passes
        // advance false and gets no number.
        ++moveNumber_;
        text_ << moveNumber_ << ". ";
    }
}

GameFragmenter::MovetextStream& GameFragmenter::MovetextStream::operator<<(
    const std::string& text) {
    text_ << text;
    return *this;
}

GameFragmentList GameFragmenter::fragmentate(GameDataValHandle game, NotatorOptions options) {
    // Every run replaces the game, the options and all results; the list is returned by value, so
    // a later run does not change it.
    try {
        game_ = std::move(game);
        options_ = options;
        run();
        return fragments_;
    } catch (const ApplicationException& e) {
        throw ApplicationException(
            std::string("GameFragmenter::fragmentate : encountered exception: ") + e.what());
    }
}

void GameFragmenter::run() {
    // reset must come first because it clears skipCurrentVariant_, without which startNewFragment
    // would throw; startNewFragment in turn clears the streams, counters and flags that reset
    // leaves alone.
    reset();
    startNewFragment(false);
    // startNewFragment took its start from the previous run's current position, so all three
    // positions are set here to the game's start.
    currentPosition_ = game_->getStartPosition();
    fragmentStartPosition_ = currentPosition_;
    previousKeyPosition_ = currentPosition_;

    const EventList& events = game_->getEventList();
    for (auto it = events.cbegin(); it != events.cend(); ++it) {
        // Every other event is skipped. The scope depth the list computes for the event is
        // compared by the handlers with skipVariantScope_, and it must be 0 for definitive, setup
        // and game-end moves.
        if (!it->isMoveKeyEvent()) {
            continue;
        }
        const GameEvent& event = **it;
        handleMove(event.getMove(), event.isLaterTakenBack(), events.calcScopeDepth(it),
                   event.getClockData());
    }
    // The last fragment of a game still being played is kept even without moves.
    if (game_->scansClosed() && moveCount_ < options_.minFragmentMoves_) {
        rejectFragment();
    } else {
        finishFragment();
    }

    // E.g. two accepted and one rejected under the old grammar give "Old grammar; 2 fragments
    // accepted, 1 rejected."
    if (acceptedCount_ != 1 || rejectedCount_ != 0) {
        notes_.emplace_back(SUMMARY_NOTE,
                            (boost::format("%1%; %2% fragments accepted, %3% rejected.") %
                             (usesNewGrammar() ? "New grammar (PDN 3.x)" : "Old grammar") %
                             acceptedCount_ % rejectedCount_)
                                .str());
    }
    fragments_.notes_ = notes_;
}

void GameFragmenter::reset() {
    // Read once per run; every move text of the run is written in this format.
    moveTextFormat_ = game_->getGameCore()->getGameFileMoveTextFormat();
    fragments_ = GameFragmentList();
    acceptedCount_ = 0;
    rejectedCount_ = 0;
    // With no previous end position, the first accepted fragment gets no transition changes and
    // may count as a standard start.
    previousFragmentEndPosition_ = PositionValHandle();
    skipCurrentVariant_ = false;
    skipVariantScope_ = -1;
    notes_.clear();
}

void GameFragmenter::handleMove(MoveValHandle move, bool laterTakenBack, int scope,
                                const ClockData& clock) {
    // Each move must start from the position the previous move left. startNewFragment nulls
    // previousKeyPosition_, and only run or the assignment after dispatch sets it again.
    if (currentPosition_.isNull() || currentPosition_ != previousKeyPosition_) {
        throw ApplicationException("GameFragmenter::handleMove : precondition not satisfied!");
    }
    try {
        // The move is performed first, so during dispatch currentPosition_ is the position after
        // the move and previousKeyPosition_ the one before it; the text lookup and
        // startNewFragment rely on this.
        currentPosition_.performMove(move);
        dispatchMove(move, laterTakenBack, scope, clock);
        previousKeyPosition_ = currentPosition_;
        if (currentPosition_.isNull() || currentPosition_ != previousKeyPosition_) {
            throw ApplicationException("GameFragmenter::handleMove : postcondition not satisfied!");
        }
    } catch (const ApplicationException& e) {
        throw ApplicationException(
            std::string("GameFragmenter::handleMove : encountered exception: ") + e.what());
    }
}

void GameFragmenter::dispatchMove(const MoveValHandle& move, bool laterTakenBack, int scope,
                                  const ClockData& clock) {
    // Kinds are tested in this order, and a move of none of them throws. Play moves are split on
    // whether the event says they are taken back later.
    if (move->isSetupMove()) {
        handleSetupMove(move, scope);
    } else if (move->isPlayMove()) {
        if (laterTakenBack) {
            handleTakenBackPlayMove(move, scope);
        } else {
            handleDefinitivePlayMove(move, scope, clock);
        }
    } else if (move->isGameEndMove()) {
        handleGameEndMove(move, scope);
    } else if (move->isTakebackMove()) {
        handleTakebackMove(move, scope);
    } else {
        throw ApplicationException("GameFragmenter::handleMove : unknown move type!");
    }
}

// The move's text among the moves of the position before it, made unique among them; empty
// when the rules do not allow the move.
std::string GameFragmenter::retrieveUnambiguousMovetext(const MoveValHandle& move) const {
    if (!move->isPlayMove()) {
        throw ApplicationException(
            "GameFragmenter::retrieveUnambiguousMovetext : is not a PlayMove!");
    }
    // The text depends only on the position and the move. A game that grows is written again
    // and again (the reconstruction reports its output game on every scan), so the texts are
    // kept instead of generating the moves of every position every time. Found by the
    // position's text, taken only for an equal position and move. Per thread, so that no lock
    // is needed; emptied when full.
    thread_local std::unordered_map<std::string, std::vector<KnownText>> known;
    constexpr std::size_t KNOWN_LIMIT = 4096;
    // The core's type name is part of the key, so games with different core types never share
    // texts for equal position texts.
    std::string key = typeid(*game_->getGameCore()).name();
    key += '\n' + previousKeyPosition_.toString();
    // A miss leaves an empty entry for key, and that entry counts toward the limit below.
    std::vector<KnownText>& texts = known[key];
    for (const KnownText& k : texts) {
        if (k.position == previousKeyPosition_ && *k.move == *move) {
            return k.text;
        }
    }
    std::string text = findUnambiguousMovetext(move);
    // The clear may remove the entry that texts refers to, so the entry is looked up again. E.g.
    // with 4095 keys, a new key makes 4096 and empties the map, which then holds only this one.
    if (known.size() >= KNOWN_LIMIT) {
        known.clear();
    }
    // Empty texts are kept too, so an illegal move is not tested again in the same position.
    known[key].push_back({previousKeyPosition_, move, text});
    return text;
}

std::string GameFragmenter::findUnambiguousMovetext(const MoveValHandle& move) const {
    // Generates every move of the position before the move at the given tolerance, with texts in
    // the run's format, and picks this move's entry or null.
    const auto findEntry = [this, &move](int tolerance) {
        MovePlusTextListValHandle list =
            previousKeyPosition_.generateMovePlusTextList(tolerance, false, MoveValHandle());
        list->setDefaultMoveTextFormat(
            ValHandle<MoveTextFormat>(new MoveTextFormat(moveTextFormat_)));
        list->generateMoveText(false);
        return list->findMovePlusTextByMove(move);
    };
    ValHandle<MovePlusText> entry = findEntry(RECONSTRUCTION_TOLERANCE);
    // The move is not even among the tolerant moves, so it cannot be written.
    if (entry.isNull()) {
        return "";
    }
    // A text that needed more detail among the tolerant moves may be shorter among the legal
    // ones. The list's default format is the one moveTextFormat_ holds.
    if (*entry->getFormat() != moveTextFormat_) {
        entry = findEntry(previousKeyPosition_.getLowestSupportedGenerateMovesTolerance());
        if (entry.isNull()) {
            return "";
        }
    } else if (!previousKeyPosition_.isLegalMove(move)) {
        return "";
    }
    // Check and mate marks are added only where the core uses checkmate, and a mate is marked in
    // place of a check.
    if (game_->getGameCore()->usesCheckMate()) {
        const PositionValHandle after = previousKeyPosition_.copyAndPerformMove(move);
        if (after.isCheck()) {
            ValHandle<MoveTextFormat> format = entry->getFormat();
            if (after.isCheckMate()) {
                format->checkMate = true;
            } else {
                format->check = true;
            }
            entry->setFormat(format);
        }
    }
    return entry->getMoveText();
}

void GameFragmenter::handleDefinitivePlayMove(const MoveValHandle& move, int scope,
                                              const ClockData& clock) {
    // Definitive moves lie outside taken-back variants, so no skip may be active and the scope
    // must be 0.
    if (skipCurrentVariant_) {
        throw ApplicationException(
            "GameFragmenter::handleDefinitivePlayMove : skipCurrentVariant_==true ; this is "
            "illegal!");
    }
    if (scope != 0) {
        throw ApplicationException("GameFragmenter::handleDefinitivePlayMove : scope!=0");
    }
    const std::string text = retrieveUnambiguousMovetext(move);
    // The illegal move itself is not written; the position after it becomes an inline setup move
    // or the start of the next fragment.
    if (text.empty()) {
        addIllegalMoveNote(move, ". The move is not taken back, so a new fragment is started.");
        if (writesSetupsInline()) {
            writeSetupMove(currentPosition_.createSetupMove(currentPosition_));
        } else {
            endFragment();
        }
        return;
    }
    ++moveCount_;
    const int player = move->getPlayer();
    for (MovetextStream* stream : {&withTakebacksStream_, &movetextStream_}) {
        // Black's move is a continuation at a fragment's start ("1. ... e5 ") and a white move
        // advances the number, so white then black gives "1. e4 e5 ".
        stream->writeMoveNumber(player == games::BLACK, player == games::WHITE);
        *stream << text << " ";
    }
    // Clock comments follow definitive moves only and go to both streams.
    writeClockComment(player, clock);
}

void GameFragmenter::handleTakenBackPlayMove(const MoveValHandle& move, int scope) {
    if (skipCurrentVariant_) {
        // While a skip is active, a deeper taken-back move is dropped. One at the skipped scope or
        // shallower breaks the rule that only a takeback at that scope ends a skip.
        if (skipVariantScope_ >= scope) {
            throw ApplicationException(
                "GameFragmenter::handleTakenBackPlayMove : skipCurrentVariant_==true but "
                "scope<=skipVariantScope_; this is illegal!");
        }
        return;
    }
    const std::string text = retrieveUnambiguousMovetext(move);
    if (text.empty()) {
        addIllegalMoveNote(move, ". The move is taken back, so the current variant is skipped.");
        // Everything up to the takeback at this scope depth is dropped, including deeper moves and
        // takebacks.
        skipCurrentVariant_ = true;
        skipVariantScope_ = scope;
        return;
    }
    // It counts toward the fragment length only when moves with takebacks are written;
    // movetextStream_ never gets it.
    if (options_.writeMovesWithTakebacks_) {
        ++moveCount_;
    }
    const int player = move->getPlayer();
    withTakebacksStream_.writeMoveNumber(player == games::BLACK, player == games::WHITE);
    withTakebacksStream_ << text << " ";
}

void GameFragmenter::handleTakebackMove(const MoveValHandle& move, int scope) {
    if (skipCurrentVariant_) {
        // The takeback at the skipped scope ends the skip without being written, and deeper
        // takebacks are dropped.
        if (scope == skipVariantScope_) {
            skipCurrentVariant_ = false;
        } else if (scope < skipVariantScope_) {
            throw ApplicationException(
                "GameFragmenter::handleTakebackMove : skipCurrentVariant_==true, but "
                "scope<skipVariantScope_, this is illegal!");
        }
        return;
    }
    hasTakebacks_ = true;
    withTakebacksStream_ << move->toMoveText(moveTextFormat_) << " ";
    // The takeback's player is that of the move it undoes.
    if (move->getPlayer() == games::WHITE) {
        --withTakebacksStream_.moveNumber_;
    }
}

void GameFragmenter::handleSetupMove(const MoveValHandle& move, int scope) {
    // Setup moves must be definitive. Outside the inline case the setup itself is not written, and
    // the next fragment starts from the position after it, with a FEN unless it counts as the
    // standard start.
    if (scope != 0) {
        throw ApplicationException("GameFragmenter::handleSetupMove : scope!=0");
    }
    if (writesSetupsInline()) {
        writeSetupMove(move);
    } else {
        endFragment();
    }
}

void GameFragmenter::handleGameEndMove(const MoveValHandle& move, int scope) {
    if (scope != 0) {
        throw ApplicationException("GameFragmenter::handleGameEndMove : scope!=0");
    }
    if (skipCurrentVariant_) {
        throw ApplicationException(
            "GameFragmenter::handleGameEndMove : skipCurrentVariant_==true, this is illegal");
    }
    // A second game end within one fragment throws; each new fragment clears the flag.
    if (gameEndWritten_) {
        throw ApplicationException("GameFragmenter::handleGameEndMove : gameEnd already written!");
    }
    fragments_.result_ = move->getGameResult();
    // Under the new grammar only the result is kept, so finishFragment later closes the movetext
    // with "*".
    if (!usesNewGrammar()) {
        writeBoth(move->toMoveText(moveTextFormat_));
        gameEndWritten_ = true;
    }
}

// A setup move's player is the side to move after it, so it is numbered as a move of the
// other side.
void GameFragmenter::writeSetupMove(const MoveValHandle& move) {
    const std::string text = move->toMoveText(moveTextFormat_);
    // Inline setups count as moves toward minFragmentMoves_.
    ++moveCount_;
    const int sideToMove = move->getPlayer();
    for (MovetextStream* stream : {&withTakebacksStream_, &movetextStream_}) {
        // E.g. a setup leaving white to move, written first in a fragment, is preceded by "1. ...
        // ", and the white move after it then advances the number.
        stream->writeMoveNumber(sideToMove == games::WHITE, sideToMove == games::BLACK);
        *stream << text << " ";
    }
}

void GameFragmenter::writeClockComment(int player, const ClockData& clock) {
    // Only white's and black's moves get a clock comment, white's taken from the left clock and
    // black's from the right.
    if (!options_.writeClockComments_ || (player != games::WHITE && player != games::BLACK)) {
        return;
    }
    const BwTimeClock side = player == games::WHITE ? clock.getLeftClock() : clock.getRightClock();
    if (!side.isValid()) {
        return;
    }
    const boost::posix_time::time_duration time = side.getTime();
    // %% writes one percent sign; e.g. 1 h 5 min 9 s gives "{[%clk 01:05:09]} ".
    writeBoth((boost::format("{[%%clk %02d:%02d:%02d]} ") % time.hours() % time.minutes() %
               time.seconds())
                  .str());
}

void GameFragmenter::endFragment() {
    // E.g. with minFragmentMoves_ 3, a fragment of 2 moves is rejected and one of 3 is kept.
    if (moveCount_ >= options_.minFragmentMoves_) {
        finishFragment();
    } else {
        rejectFragment();
    }
}

void GameFragmenter::finishFragment() {
    // A fragment whose movetext holds no result yet is closed with "*".
    if (!gameEndWritten_) {
        writeBoth("*");
        gameEndWritten_ = true;
    }
    GameFragment fragment;
    if (previousFragmentEndPosition_.isNotNull()) {
        // Squares with their pieces, not moves: the letters keep their colours' cases.
        fragment.transitionChanges_ = fragmentStartPosition_.getChangesString(
            previousFragmentEndPosition_, true, game_->getGameCore()->getDefaultMoveTextFormat());
    }
    // Only a fragment with no accepted one before it, starting at the initial position of a game
    // without a random start, goes without a FEN; every later one gets a FEN even at the initial
    // position.
    const bool standardStart = previousFragmentEndPosition_.isNull() &&
                               fragmentStartPosition_.isInitialPosition() &&
                               !game_->getGameCore()->hasRandomInitialPosition();
    if (!standardStart) {
        fragment.setupFen_ = fragmentStartPosition_.toString();
    }
    fragment.movesWithTakebacks_ = withTakebacksStream_.text_.str();
    fragment.movetext_ = movetextStream_.text_.str();
    fragment.moveCount_ = moveCount_;
    fragment.hasTakebacks_ = hasTakebacks_;
    fragments_.fragments_.push_back(fragment);

    // Must come after the copy above, because it clears the streams and counters.
    startNewFragment(true);
    ++acceptedCount_;
}

// A rejected fragment leaves the previous end position alone, so transition changes are always
// measured from the last accepted fragment.
void GameFragmenter::rejectFragment() {
    // The streams are cleared, so a rejected fragment's moves are lost from both movetexts.
    startNewFragment(false);
    ++rejectedCount_;
}

void GameFragmenter::startNewFragment(bool setPreviousFragmentEndPosition) {
    if (skipCurrentVariant_) {
        // This also throws at the end of run when the events end while a skip is still active.
        throw ApplicationException(
            "GameFragmenter::startNewFragment : skipCurrentVariant_==true, this is illegal");
    }
    hasTakebacks_ = false;
    gameEndWritten_ = false;
    moveCount_ = 0;
    withTakebacksStream_.clear();
    movetextStream_.clear();
    if (setPreviousFragmentEndPosition) {
        if (previousKeyPosition_.isNull()) {
            throw ApplicationException(
                "GameFragmenter::startNewFragment : setPreviousFragmentEndPosition==true, but "
                "previousKeyPosition_==null!");
        }
        // The position before the move that ended the fragment.
        previousFragmentEndPosition_ = previousKeyPosition_;
    }
    // The next fragment starts from the position after the move that ended this one.
    fragmentStartPosition_ = currentPosition_;
    // The move handler sets it again.
    previousKeyPosition_ = PositionValHandle();
}

void GameFragmenter::addIllegalMoveNote(const MoveValHandle& move, const std::string& consequence) {
    // The consequence continues the sentence, so it starts with its own full stop.
    notes_.emplace_back(ILLEGAL_MOVE_NOTE,
                        "Found illegal move: " + move->toMoveText(moveTextFormat_) + consequence);
}

bool GameFragmenter::usesNewGrammar() const {
    return game_->getGameCore()->isDraughtsGame() ? options_.newGrammarDraughts_
                                                  : options_.newGrammarOther_;
}

// Only the draughts notation's new grammar has a setup inside the movetext. PGN readers stop at
// one, so in other games a setup ends the fragment, whose successor is written as a game of its
// own from the new position (SetUp and FEN tags).
bool GameFragmenter::writesSetupsInline() const {
    return usesNewGrammar() && game_->getGameCore()->isDraughtsGame();
}

void GameFragmenter::writeBoth(const std::string& text) {
    withTakebacksStream_ << text;
    movetextStream_ << text;
}

}  // namespace zanthmerlow::base
