/*
 * Builds board status values, compares them field by field and renders them as text. toString puts
 * the address first when one is set. It then adds either the bracketed details from connectedText
 * or a disconnected marker, and ends with the free message. connectedText flattens the line breaks
 * in the trademark so that the whole status stays on one line.
 */
#include "boardlink/values/BoardStatus.h"

#include <boost/algorithm/string/replace.hpp>

namespace zanthmerlow::tolven {

BoardStatus::BoardStatus(int address, bool boardConnected, bool sizeCompatible,
                         const std::string& message, const Version& version,
                         const std::string& serialNr, const std::string& longSerialNr,
                         const std::string& trademark, const BatteryStatus& batteryStatus,
                         bool clockConnected, const Version& clockVersion)
    : address_(address),
      boardConnected_(boardConnected),
      clockConnected_(clockConnected),
      sizeCompatible_(sizeCompatible),
      message_(message),
      version_(version),
      serialNr_(serialNr),
      longSerialNr_(longSerialNr),
      trademark_(trademark),
      batteryStatus_(batteryStatus),
      clockVersion_(clockVersion) {}

const std::string& BoardStatus::getSerialNrText() const {
    return longSerialNr_.empty() ? serialNr_ : longSerialNr_;
}

bool BoardStatus::operator==(const BoardStatus& other) const {
    // Every field of this class takes part, the message included, so two statuses that differ only
    // in their message text count as different.
    return address_ == other.address_ && boardConnected_ == other.boardConnected_ &&
           clockConnected_ == other.clockConnected_ && sizeCompatible_ == other.sizeCompatible_ &&
           message_ == other.message_ && version_ == other.version_ &&
           serialNr_ == other.serialNr_ && longSerialNr_ == other.longSerialNr_ &&
           trademark_ == other.trademark_ && batteryStatus_ == other.batteryStatus_ &&
           clockVersion_ == other.clockVersion_;
}

std::string BoardStatus::toString() const {
    std::string text;
    // An address of -1 means there is none, and no number is printed. Example: address -1,
    // disconnected, message "x" gives "[Board disconnected] x".
    if (address_ != -1) {
        text += std::to_string(address_) + " ";
    }
    // The details are only built for a connected board. A disconnected one shows just the fixed
    // marker, whatever the versions hold.
    text += boardConnected_ ? connectedText() : "[Board disconnected] ";
    return text + message_;
}

std::string BoardStatus::connectedText() const {
    std::string text = "[";
    if (address_ != -1) {
        text += "#" + std::to_string(address_) + " ";
    }
    if (!sizeCompatible_) {
        text += " Incompatible size";
    }
    // "\r\n" is replaced first so that a CR LF pair becomes a single "<br>". Replacing "\n" first
    // would leave "\r<br>".
    std::string trademark = boost::replace_all_copy(trademark_, "\r\n", "<br>");
    boost::replace_all(trademark, "\n", "<br>");
    text += " Version=" + version_.toString() + " SerialNr=" + serialNr_ +
            " LongSerialNr=" + longSerialNr_ + " Trademark=" + trademark +
            " BatteryStatus=" + batteryStatus_.toString();
    // The clock part depends only on clockConnected_, not on whether the board itself is
    // connected.
    text += clockConnected_ ? " Clock version=" + clockVersion_.toString()
                            : std::string(" Clock disconnected");
    return text + "]";
}

}  // namespace zanthmerlow::tolven
