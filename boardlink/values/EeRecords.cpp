/*
 * Decodes the data of field and clock records, and gives invalid records their text.
 */
#include "boardlink/values/EeRecords.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "base/ApplicationException.h"
#include "base/HexText.h"

namespace zanthmerlow::tolven {

namespace {

// Tens in bits 4 to 6, units in bits 0 to 3; digits above 9 count with their value.
int decodeBcd(std::uint8_t byte) {
    // Example: 0x25 gives 25, and 0x1A gives 10 + 10 = 20.
    return ((byte >> 4) & 0x07) * 10 + (byte & 0x0F);
}

}  // namespace

std::string InvalidEe::toString() const {
    return "Invalid:" + base::byteToHexText(static_cast<std::uint8_t>(byte_));
}

void FieldUpdateEe::initialize(std::uint8_t b0, std::uint8_t b1) {
    // Bit 7 of the second byte must be clear, so the square lies in 0 to 127. The square is the
    // second byte and the code is the low four bits of the first byte.
    if ((b1 & 0x80) != 0) {
        throw base::ApplicationException(
            "FieldUpdateEe::initialize : invalid data 2nd byte! Data is: " +
            base::bytesToHexText({b0, b1}));
    }
    fieldUpdate_ = FieldUpdate(b1, b0 & 0x0F);
}

void ClockUpdateEe::initialize(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
    // Example: 0x71 0x25 0x30 gives 3600 + 1500 + 30 = 5130 seconds. Bit 4 of 0x71 is set, so this
    // is the left side.
    const int seconds = (b0 & 0x0F) * 3600 + decodeBcd(b1) * 60 + decodeBcd(b2);
    const base::BwTimeClock clock(true, boost::posix_time::seconds(seconds), 0, 0, 0, 0);
    const bool left = (b0 & 0x10) != 0;
    clockData_ =
        base::ClockData(left ? clock : base::BwTimeClock(), left ? base::BwTimeClock() : clock,
                        false, false, false, false, false, false, false);
}

}  // namespace zanthmerlow::tolven
