/*
 * Gives Packet a throwing default for toBytes, so only classes that override it can produce wire
 * bytes. It also builds the shared hex text that toString uses.
 */
#include "boardlink/packets/Packet.h"

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/HexText.h"

namespace zanthmerlow::tolven {

std::vector<std::uint8_t> Packet::toBytes() const {
    throw base::NotSupportedException("Packet::toBytes : is not a CmdPacket!");
}

std::string Packet::describe(const std::string& className) const {
    // The id is cast to one byte for its hex form.
    return (boost::format("%1% id: %2% data: %3%") % className %
            base::byteToHexText(static_cast<std::uint8_t>(id_)) % base::bytesToHexText(data_))
        .str();
}

}  // namespace zanthmerlow::tolven
