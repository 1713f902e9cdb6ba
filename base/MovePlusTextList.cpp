/*
 * Builds the text of every move in one position so that each text names one board change only.
 * Entries start with the list's default format, with check or mate added per move when asked; then
 * groups of entries whose check-free texts collide but whose moves differ are escalated, one group
 * per round, by trying stronger formats until the group's texts differ. Lookups by text need
 * generated texts, and changing the default format marks them stale until the next
 * generateMoveText.
 */
#include "base/MovePlusTextList.h"

#include <memory>
#include <utility>

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/LogMessage.h"
#include "base/Position.h"
#include "base/SimpleLog.h"

namespace zanthmerlow::base {

namespace {

// Six switches give 2^6 = 64 combinations, numbered 0 to 63; number 0 is the base format
// unchanged.
constexpr int ESCALATION_FORMAT_COUNT = 64;

// The escalation switches as bits of the format number; sourceX is tried first.
constexpr unsigned SOURCE_X = 1;
constexpr unsigned SOURCE_Y = 2;
constexpr unsigned FORCE_CAPTURED_PIECE = 4;
constexpr unsigned FORCE_PLAYER_COLOR = 8;
constexpr unsigned INCLUDE_TURNING_SQUARES = 16;
constexpr unsigned LONG_NOTATION = 32;

// Switches only add: a flag already on in the base stays on, and the notation is made long only by
// its switch. Example: switches 5 sets sourceX and forceCapturedPiece; 32 alone gives long
// notation with nothing else added.
MoveTextFormat escalatedFormat(const MoveTextFormat& base, unsigned switches) {
    MoveTextFormat format = base;
    if (switches & LONG_NOTATION) {
        format.notationFormat = NotationFormat::Long;
    }
    format.includeTurningSquares =
        base.includeTurningSquares || (switches & INCLUDE_TURNING_SQUARES);
    format.forcePlayerColor = base.forcePlayerColor || (switches & FORCE_PLAYER_COLOR);
    format.forceCapturedPiece = base.forceCapturedPiece || (switches & FORCE_CAPTURED_PIECE);
    format.sourceY = base.sourceY || (switches & SOURCE_Y);
    format.sourceX = base.sourceX || (switches & SOURCE_X);
    return format;
}

// Entries count as distinct only when their moves change the board differently, so equal texts for
// matching moves are no clash.
bool movesMatch(const MovePlusTextList::Entry& a, const MovePlusTextList::Entry& b) {
    return a->getMove()->matches(*b->getMove());
}

}  // namespace

// position_ is kept as a raw pointer and used again by generateMoveText, so the position must stay
// alive as long as texts may be generated. Entries follow the iteration order of moves.
MovePlusTextList::MovePlusTextList(const Position* position, const MoveSet& moves, bool generate,
                                   bool testCheckMate)
    : position_(position),
      defaultMoveTextFormat_(
          new MoveTextFormat(position->getGameCore()->getDefaultMoveTextFormat())) {
    movePlusTexts_.reserve(moves.size());
    for (const MoveValHandle& move : moves) {
        movePlusTexts_.emplace_back(new MovePlusText(move));
    }
    // Without generate, no texts exist and findMovePlusText throws until generateMoveText runs.
    if (generate) {
        generateMoveText(testCheckMate);
    }
}

void MovePlusTextList::setDefaultMoveTextFormat(ValHandle<MoveTextFormat> format) {
    if (format.isNull()) {
        throw ArgumentException(
            "MovePlusTextList::setDefaultMoveTextFormat : moveTextFormat==null!");
    }
    defaultMoveTextFormat_ = format;
    // Entries keep their old texts; only the next generateMoveText applies the new format.
    moveTextValid_ = false;
}

ValHandle<MoveTextFormat> MovePlusTextList::getDefaultMoveTextFormat() const {
    return defaultMoveTextFormat_;
}

void MovePlusTextList::generateMoveText(bool testCheckMate) {
    std::string positionText = position_->toString();
    SimpleLog::writeLevel5(LogMessage(
        (boost::format("Generating movetexts for moves in position %1% testCheckMate= %2%") %
         positionText % (testCheckMate ? 1 : 0))
            .str(),
        93, "MovePlusTextList::generateMoveText()", 81, "Entry"));
    try {
        giveFormats(testCheckMate);
        escalateClashes();
    } catch (const ApplicationException& e) {
        // Any ApplicationException from either stage is rethrown with this prefix, and
        // moveTextValid_ is not set.
        throw ApplicationException(
            std::string("MovePlusTextList::generateMoveText : encountered exception : ") +
            e.what());
    }
    moveTextValid_ = true;
    SimpleLog::writeLevel5(LogMessage(
        (boost::format(
             "Finished generating movetexts for moves in position %1% testCheckmate=%2%") %
         positionText % (testCheckMate ? 1 : 0))
            .str(),
        93, "MovePlusTextList::generateMoveText()", 82, "Exit"));
}

// Gives every entry the list's format, with its check or mate sign when asked to test for them.
void MovePlusTextList::giveFormats(bool testCheckMate) {
    for (Entry& entry : movePlusTexts_) {
        // Each entry starts from the list's default handle; the check or mate flag comes from
        // performing the move on a clone, so the list's own position is untouched.
        ValHandle<MoveTextFormat> format = defaultMoveTextFormat_;
        if (testCheckMate) {
            std::unique_ptr<Position> after(position_->clone());
            after->performMove(*entry->getMove());
            if (after->isCheck()) {
                // Mate sets the mate flag alone; plain check sets the check flag.
                if (after->isCheckMate()) {
                    format->checkMate = true;
                } else {
                    format->check = true;
                }
            }
        }
        entry->setFormat(format);
    }
}

// Escalates clashing groups until none is left. Each round settles one group; more rounds than
// entries mean that escalating one group keeps reopening clashes elsewhere.
void MovePlusTextList::escalateClashes() {
    for (std::size_t round = 0;; ++round) {
        // Rebuilt every round, since resolving a group changes the texts of its entries.
        TextIndex index = indexByTextWithoutCheck();
        const std::string* clash = findNonUniqueGroup(index);
        if (clash == nullptr) {
            return;
        }
        std::string text = *clash;
        std::vector<Entry*> group = collectGroup(index, text);
        // Example: with 4 entries, rounds 0 to 3 may resolve groups; a clash still found in round
        // 4 throws.
        if (round >= movePlusTexts_.size()) {
            throw ApplicationException(unresolvedText(group));
        }
        SimpleLog::writeLevel5(LogMessage("Found non-unique moveTextWithoutCheck: " + text, 92,
                                          "MovePlusTextList", 31, "generateMoveText()"));
        if (group.size() <= 1) {
            throw ApplicationException(
                "MovePlusTextList::generateMoveText: list with non-unique moveTextWithoutCheck "
                "elements is <= 1, this is impossible!");
        }
        // Each group escalates from the list's default format, not from what earlier rounds chose
        // for other groups.
        MoveTextFormat baseFormat = *std::as_const(defaultMoveTextFormat_);
        try {
            resolveNonUniqueMoveText(group, baseFormat);
        } catch (const ApplicationException& e) {
            throw ApplicationException(
                std::string("MovePlusTextList::generateMoveText : encountered exception when "
                            "calling resolveNonUniqueMoveText(..., ...) : ") +
                e.what());
        }
    }
}

MovePlusTextList::TextIndex MovePlusTextList::indexByTextWithoutCheck() const {
    TextIndex index;
    for (std::size_t i = 0; i < movePlusTexts_.size(); ++i) {
        index.emplace(movePlusTexts_[i]->getMoveTextWithoutCheck(), i);
    }
    return index;
}

// The first text, in text order, shared by moves that do not all match each other.
const std::string* MovePlusTextList::findNonUniqueGroup(const TextIndex& index) const {
    // Walks the index one run of equal texts at a time, upper_bound marking the run's end; a run
    // of one entry compares nothing and is passed over.
    for (auto first = index.begin(); first != index.end();) {
        auto last = index.upper_bound(first->first);
        for (auto e = first; e != last; ++e) {
            for (auto f = first; f != last; ++f) {
                if (e != f && !movesMatch(movePlusTexts_[e->second], movePlusTexts_[f->second])) {
                    return &first->first;
                }
            }
        }
        first = last;
    }
    return nullptr;
}

std::vector<MovePlusTextList::Entry*> MovePlusTextList::collectGroup(const TextIndex& index,
                                                                     const std::string& text) {
    std::vector<Entry*> group;
    auto range = index.equal_range(text);
    for (auto it = range.first; it != range.second; ++it) {
        group.push_back(&movePlusTexts_[it->second]);
    }
    return group;
}

void MovePlusTextList::resolveNonUniqueMoveText(const std::vector<Entry*>& group,
                                                const MoveTextFormat& baseFormat) {
    for (unsigned switches = 0; switches < ESCALATION_FORMAT_COUNT; ++switches) {
        // A fresh format for each try; setFormatKeepingCheck then lets every entry keep the check
        // and mate flags it had.
        ValHandle<MoveTextFormat> format(new MoveTextFormat(escalatedFormat(baseFormat, switches)));
        for (Entry* entry : group) {
            (*entry)->setFormatKeepingCheck(format);
        }
        // Stops at the lowest-numbered combination that separates the group; resolving with
        // switches 1 logs 2 iterations.
        if (isResolved(group)) {
            SimpleLog::writeLevel5(
                LogMessage("Non-unique moveText resolved; took number of iterations: " +
                               std::to_string(switches + 1),
                           93, "MovePlusTextList", 35, "resolveNonUniqueMoveText ready"));
            return;
        }
    }
    throw ApplicationException(unresolvedText(group));
}

bool MovePlusTextList::isResolved(const std::vector<Entry*>& group) {
    for (std::size_t e = 0; e < group.size(); ++e) {
        for (std::size_t f = e + 1; f < group.size(); ++f) {
            // Only pairs with equal check-free text and non-matching moves keep the group
            // unresolved.
            if ((*group[e])->getMoveTextWithoutCheck() == (*group[f])->getMoveTextWithoutCheck() &&
                !movesMatch(*group[e], *group[f])) {
                return false;
            }
        }
    }
    return true;
}

std::string MovePlusTextList::unresolvedText(const std::vector<Entry*>& group) {
    // Reports the group size and the first entry's text with its check sign.
    return "MovePlusTextList::resolveNonUniqueMoveText: Did not manage to make moveText's "
           "unique! moves.size()=" +
           std::to_string(group.size()) + " first movetext='" + (*group.front())->getMoveText() +
           "'";
}

MovePlusTextList::Entry MovePlusTextList::findMovePlusText(const std::string& text) const {
    // Searches by the full text, check sign included, and returns a null Entry when no text is
    // equal.
    if (!moveTextValid_) {
        throw ApplicationException("MovePlusTextList::findMovePlusText: !moveTextValid_!");
    }
    for (const Entry& entry : movePlusTexts_) {
        if (entry->getMoveText() == text) {
            return entry;
        }
    }
    return Entry();
}

MovePlusTextList::Entry MovePlusTextList::findMovePlusTextByMove(MoveValHandle move) const {
    for (const Entry& entry : movePlusTexts_) {
        // Compares handles with their own ==, and needs no generated texts.
        if (entry->getMove() == move) {
            return entry;
        }
    }
    return Entry();
}

MoveSet MovePlusTextList::getMoves() const {
    MoveSet moves;
    for (const Entry& entry : movePlusTexts_) {
        moves.insert(entry->getMove());
    }
    return moves;
}

bool MovePlusTextList::isAnyMoveFlagged() const {
    for (const Entry& entry : movePlusTexts_) {
        // True as soon as one move has its first flag set; false for an empty list.
        if (entry->getMove()->getFirstFlag()) {
            return true;
        }
    }
    return false;
}

std::string MovePlusTextList::toString() const {
    std::string text;
    for (std::size_t i = 0; i < movePlusTexts_.size(); ++i) {
        // Texts are joined by single spaces, none before the first; an entry without a format
        // makes getMoveText throw.
        text += (i == 0 ? "" : " ") + movePlusTexts_[i]->getMoveText();
    }
    return text;
}

MovePlusTextList* cloneMovePlusTextList(const MovePlusTextList& list) {
    return new MovePlusTextList(list);
}

}  // namespace zanthmerlow::base
