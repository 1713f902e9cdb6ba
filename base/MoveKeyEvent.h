#pragma once

#include <string>

#include "base/Classification.h"
#include "base/KeyEvent.h"

namespace zanthmerlow::base {

// A key position reached by a reconstructed move: a play move, a takeback, a setup move or a
// game end. A takeback and the move it takes back name each other by key number (partner).
class MoveKeyEvent : public KeyEvent {
public:
    // partnerKeyNr is -1 exactly when the move is no takeback.
    MoveKeyEvent(PositionValHandle position, PositionValHandle ghost, MoveValHandle move, int keyNr,
                 bool marked, bool stable, Classification classification, bool dependsOnEos,
                 int partnerKeyNr);

    bool isMoveKeyEvent() const override { return true; }
    bool isDefinitiveMoveKeyEvent() const override;
    // A setup move follows its position: it is rebuilt towards the new one.
    void setPosition(PositionValHandle position) override;
    MoveValHandle getMove() const override { return move_; }
    bool isLaterTakenBack() const override { return laterTakenBack_; }
    void setLaterTakenBack(bool laterTakenBack, int partnerKeyNr) override;
    int getPartnerKeyNr() const override;
    MoveKeyEvent* clone() const override { return new MoveKeyEvent(*this); }
    char getStructureChar() const override;
    std::string toString() const override;
    Classification getClassification() const override { return classification_; }
    bool dependsOnEos() const override { return dependsOnEos_; }

protected:
    MoveKeyEvent(const MoveKeyEvent&) = default;

private:
    MoveValHandle move_;
    bool laterTakenBack_ = false;
    int partnerKeyNr_;
    Classification classification_;
    bool dependsOnEos_;
};

}  // namespace zanthmerlow::base
