/*
 * Builds the sensor-board scans carried by the three board-dump messages from a packet's data
 * bytes, and renders a scan as text. A full dump of 64 or 100 bytes becomes an 8 x 8 or 10 x 10
 * scan marked kBoth. A 50-byte dump becomes a 10 x 10 scan marked kBlack or kWhite. Each
 * constructor checks the data size before the scan reaches ScanSbMsg, which stores it and uses
 * scanText in toString.
 */
#include "boardlink/messages/BoardDumpSbMsg.h"

#include "base/ApplicationException.h"
#include "boardlink/values/BoardLinkExceptions.h"

namespace zanthmerlow::tolven {

namespace {

// These are colour arguments for MxnSensorBoard: kBoth for full dumps, and kBlack or kWhite for
// the two 50-byte dumps.
const int kBoth = 6;
const int kBlack = 2;
const int kWhite = 4;

base::MxnSensorBoard makeScan(int size, const std::vector<std::uint8_t>& data, int color) {
    // The bytes are copied one by one into the signed codes that MxnSensorBoard takes.
    const std::vector<std::int8_t> codes(data.begin(), data.end());
    return base::MxnSensorBoard(base::MxnLayout(size, size), codes, color);
}

base::MxnSensorBoard makeFullScan(const PacketValHandle& packet) {
    const std::vector<std::uint8_t>& data = packet->getData();
    // Only these two sizes map to a square layout: 64 gives 8 x 8 and 100 gives 10 x 10.
    if (data.size() != 64 && data.size() != 100) {
        throw base::ArgumentException(
            "BoardDumpSbMsg constructor : invalid data size! Must be 64 or 100");
    }
    return makeScan(data.size() == 64 ? 8 : 10, data, kBoth);
}

// One character per code where possible: -1 gives "-", 0 to 15 give one lowercase hex digit (12
// gives "c"), and any other code such as 20 gives "(20)".
std::string codeText(int code) {
    static const char* const digits = "0123456789abcdef";
    if (code == -1) {
        return "-";
    }
    if (code >= 0 && code < 16) {
        return std::string(1, digits[code]);
    }
    return "(" + std::to_string(code) + ")";
}

}  // namespace

// Rows are joined by '/' from y = 0 upward, and each row is read along x through scan[x][y], so an
// 8 x 8 scan gives 8 groups.
std::string scanText(const base::MxnSensorBoard& scan) {
    const base::MxnLayout layout = scan.getLayout();
    std::string text;
    for (int y = 0; y < layout.getHeight(); ++y) {
        if (y > 0) {
            text += "/";
        }
        for (int x = 0; x < layout.getWidth(); ++x) {
            text += codeText(scan[x][y]);
        }
    }
    return text;
}

BoardDumpSbMsg::BoardDumpSbMsg(const PacketValHandle& packet) : ScanSbMsg(makeFullScan(packet)) {}

// The 50 bytes must be exact; any other count throws InvalidBodyException, not the
// ArgumentException of the full dump.
BoardDump50bSbMsg::BoardDump50bSbMsg(const PacketValHandle& packet)
    : ScanSbMsg(
          makeScan(10,
                   dataOfSize<InvalidBodyException>(
                       packet, 50, "BoardDump50bSbMsg constructor : invalid data size! Must be 50"),
                   kBlack)) {}

BoardDump50wSbMsg::BoardDump50wSbMsg(const PacketValHandle& packet)
    : ScanSbMsg(
          makeScan(10,
                   dataOfSize<InvalidBodyException>(
                       packet, 50, "BoardDump50wSbMsg constructor : invalid data size! Must be 50"),
                   kWhite)) {}

}  // namespace zanthmerlow::tolven
