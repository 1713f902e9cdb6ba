#pragma once

#include <string>

#include "base/MxnSensorBoard.h"
#include "boardlink/messages/SbMsg.h"

namespace zanthmerlow::tolven {

// The scan as its scan FEN; codes the FEN has no character for are written as "(code)".
std::string scanText(const base::MxnSensorBoard& scan);

// A message that carries a scan of the board. Derived supplies its class name as kName.
template <class Derived>
class ScanSbMsg : public SbMsg {
public:
    Msg* clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
    bool hasBoardData() const override { return true; }
    base::MxnSensorBoard getMxnSensorBoard() const override { return scan_; }
    std::string toString() const override {
        return std::string(Derived::kName) + ": " + scanText(scan_);
    }

protected:
    explicit ScanSbMsg(base::MxnSensorBoard scan) : scan_(std::move(scan)) {}

private:
    base::MxnSensorBoard scan_;
};

// A full dump of an 8 x 8 or 10 x 10 board, one byte per square.
class BoardDumpSbMsg : public ScanSbMsg<BoardDumpSbMsg> {
public:
    static constexpr const char* kName = "BoardDumpSbMsg";

    explicit BoardDumpSbMsg(const PacketValHandle& packet);

    bool isBoardDump() const override { return true; }
};

// The black squares of a 10 x 10 board; the white ones are not scanned.
class BoardDump50bSbMsg : public ScanSbMsg<BoardDump50bSbMsg> {
public:
    static constexpr const char* kName = "BoardDump50bSbMsg";

    explicit BoardDump50bSbMsg(const PacketValHandle& packet);

    bool isBoardDump50b() const override { return true; }
};

// The white squares of a 10 x 10 board; the black ones are not scanned.
class BoardDump50wSbMsg : public ScanSbMsg<BoardDump50wSbMsg> {
public:
    static constexpr const char* kName = "BoardDump50wSbMsg";

    explicit BoardDump50wSbMsg(const PacketValHandle& packet);

    bool isBoardDump50w() const override { return true; }
};

}  // namespace zanthmerlow::tolven
