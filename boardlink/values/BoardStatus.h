/*
 * Declares the status value that the board link reports about the board and its clock. The long
 * constructor builds the whole value in one go. Afterwards only the size-compatibility flag and
 * the message can change. toString gives a one-line text, and operator!= lets callers notice when
 * a new status differs from the last one.
 */
#pragma once

#include <string>

#include "base/BaseStatus.h"
#include "boardlink/values/BatteryStatus.h"
#include "boardlink/values/Version.h"

namespace zanthmerlow::tolven {

// What is known of the board and its clock, stamped with the time it arose.
class BoardStatus : public base::BaseStatus {
public:
    // A default status has address -1, both connection flags and size compatibility set to false,
    // and empty texts.
    BoardStatus() = default;
    BoardStatus(int address, bool boardConnected, bool sizeCompatible, const std::string& message,
                const Version& version, const std::string& serialNr,
                const std::string& longSerialNr, const std::string& trademark,
                const BatteryStatus& batteryStatus, bool clockConnected,
                const Version& clockVersion);

    int getAddress() const { return address_; }
    bool isBoardConnected() const { return boardConnected_; }
    bool isClockConnected() const { return clockConnected_; }
    bool isSizeCompatible() const { return sizeCompatible_; }
    Version getVersion() const { return version_; }
    Version getClockVersion() const { return clockVersion_; }
    BatteryStatus getBatteryStatus() const { return batteryStatus_; }
    const std::string& getTrademark() const { return trademark_; }
    const std::string& getMessage() const { return message_; }
    // The long serial number once the board has sent one, else the short one.
    const std::string& getSerialNrText() const;

    // These two setters are the only mutators of this class, so size compatibility and the message
    // are the only fields that change after construction.
    void setSizeCompatible(bool sizeCompatible) { sizeCompatible_ = sizeCompatible; }
    void setMessage(const std::string& message) { message_ = message; }

    // Compares everything but the time stamp.
    bool operator==(const BoardStatus& other) const;
    bool operator!=(const BoardStatus& other) const { return !(*this == other); }

    std::string toString() const;

private:
    std::string connectedText() const;

    // -1 marks "no address". toString and connectedText then leave the number out.
    int address_ = -1;
    bool boardConnected_ = false;
    bool clockConnected_ = false;
    bool sizeCompatible_ = false;
    std::string message_;
    Version version_;
    std::string serialNr_;
    std::string longSerialNr_;
    std::string trademark_;
    BatteryStatus batteryStatus_;
    Version clockVersion_;
};

}  // namespace zanthmerlow::tolven
