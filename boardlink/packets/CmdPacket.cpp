/*
 * Turns a sensor-board command into its wire bytes: the id byte, then, only when data is present,
 * a count byte and the data.
 */
#include "boardlink/packets/CmdPacket.h"

#include "base/ApplicationException.h"

namespace zanthmerlow::tolven {

std::vector<std::uint8_t> SbCmdPacket::toBytes() const {
    const std::vector<std::uint8_t>& data = getData();
    // The count must fit in the single count byte, so 127 is the largest data size accepted.
    if (data.size() > 127) {
        throw base::ApplicationException(
            "SbCmdPacket::toBytes : data is larger than 127 bytes; cannot write size!");
    }
    // The id goes out as is, with no top bit added. For example, id 0x22 with data {0x01} gives 22
    // 01 01, and with no data just 22.
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(getId())};
    if (!data.empty()) {
        bytes.push_back(static_cast<std::uint8_t>(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    return bytes;
}

}  // namespace zanthmerlow::tolven
