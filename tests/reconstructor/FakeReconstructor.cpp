/*
 * Stands in for the stepping reconstructor in tests. Each call records its input, throws when
 * failing is set, and otherwise appends each preset move as an accepted move-key event, sets the
 * preset cache and returns the same handle it received.
 */
#include "reconstructor/FakeReconstructor.h"

#include "base/ApplicationException.h"
#include "base/GameData.h"
#include "support/ChessRecordFixture.h"

namespace zanthmerlow::reconstructor::test {

base::GameDataValHandle FakeReconstructor::operator()(base::GameDataValHandle input) {
    // The input is kept before the failure check, so failing calls also appear in inputs().
    inputs_.push_back(input);
    if (failing_) {
        throw base::ApplicationException("FakeReconstructor: failing as asked");
    }
    for (const std::string& text : moves_) {
        const base::MoveValHandle move =
            base::chessrecord::findMove(input->getLastKeyPosition(), text);
        input->appendMoveKeyEvent(move, base::PositionValHandle(), base::Classification::Accepted,
                                  true, false);
    }
    input->setCache(cache_);
    return input;
}

}  // namespace zanthmerlow::reconstructor::test
