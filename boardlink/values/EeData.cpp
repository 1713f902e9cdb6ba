/*
 * Decodes the board's stored-event bytes into typed records and replays them on a sensor board.
 * The first byte of each record fixes its length of one, two or three bytes. Bytes that start no
 * record, or that are cut off at the end, become invalid records instead of stopping the walk.
 * toString and toUpdateScanList only read the list that the constructor builds through
 * initializeList.
 */
#include "boardlink/values/EeData.h"

#include <boost/format.hpp>

#include "base/ApplicationException.h"
#include "base/Debug.h"
#include "base/HexText.h"
#include "base/LogMessage.h"
#include "base/SimpleLog.h"
#include "boardlink/values/EeRecords.h"

namespace zanthmerlow::tolven {

namespace {

const int kSenderId = 351;

bool isFieldRecordStart(std::uint8_t b) {
    return b >= 0x40 && b <= 0x5F;
}

// 0x6A to 0x6F and 0x7A to 0x7F lie between the two clock ranges and are one-byte markers.
bool isClockRecordStart(std::uint8_t b) {
    return (b >= 0x60 && b <= 0x69) || (b >= 0x70 && b <= 0x79);
}

// A new one-byte record for b, or null when b starts no one-byte record.
Ee* makeMarker(std::uint8_t b) {
    // The caller stores the returned pointer in events_. Bytes 0x01 to 0x3F and 0x80 to 0xFF start
    // no record of any length and reach the default.
    switch (b) {
        case 0x00:
            return new Nop2Ee;
        case 0x6A:
            return new PowerUpEe;
        case 0x6B:
            return new EofEe;
        case 0x6C:
            return new FourRowsEe;
        case 0x6D:
            return new EmptyBoardEe;
        case 0x6E:
            return new DownloadedEe;
        case 0x6F:
            return new BeginPosEe;
        case 0x7A:
            return new BeginPosRotEe;
        case 0x7B:
            return new StartTagEe;
        case 0x7C:
            return new WatchdogActionEe;
        case 0x7D:
            return new Future1Ee;
        case 0x7E:
            return new Future2Ee;
        case 0x7F:
            return new NopEe;
        default:
            return nullptr;
    }
}

void logDecoding(const std::string& text, const std::string& senderName, int typeId,
                 const std::string& typeName, int level) {
    base::SimpleLog::writeAtLevel(level,
                                  base::LogMessage(text, kSenderId, senderName, typeId, typeName));
}

void logBadByte(const char* format, const std::string& bytes, std::size_t position,
                const std::string& typeName) {
    logDecoding((boost::format(format) % bytes % position).str(), "EeData::initializeList", 45,
                typeName, 3);
}

// The kind of line a record shares in the list text; 0 for a line of its own.
int lineGroup(const Ee& record) {
    // NopEe and Nop2Ee both answer isNop, so a run that mixes them still shares one line.
    if (record.isFieldUpdate()) {
        return 1;
    }
    return record.isNop() ? 2 : 0;
}

}  // namespace

EeData::EeData(std::vector<std::uint8_t> rawData) : rawData_(std::move(rawData)) {
    initializeList();
}

void EeData::initializeList() {
    if (base::Debug::getLevel() >= 4) {
        logDecoding(base::bytesToHexText(rawData_), "EeData::initializeList", 45, "Raw eeprom data",
                    4);
    }
    // The list is cleared first so that a second call to initializeList does not append the
    // records again.
    events_.clear();
    // While position is inside the data, appendRecord returns at least 1, so the walk always ends
    // exactly at rawData_.size().
    for (std::size_t position = 0; position < rawData_.size();) {
        position += appendRecord(position);
    }
    logDecoding("List size: " + std::to_string(events_.size()), "EeData", 46, "List size", 5);
    if (base::Debug::getLevel() >= 6) {
        logDecoding("Events: " + toString(), "EeData", 46, "Events", 6);
    }
}

std::size_t EeData::appendRecord(std::size_t position) {
    const std::uint8_t b = rawData_[position];
    const std::size_t length = isFieldRecordStart(b) ? 2 : isClockRecordStart(b) ? 3 : 1;
    // Example: with 5 bytes and 0x61 at position 3, the record needs bytes 3 to 5. The two bytes
    // left become invalid records and 2 is returned, which ends the walk.
    if (position + length > rawData_.size()) {
        appendCutRecord(position);
        return rawData_.size() - position;
    }
    if (length == 2) {
        // FieldUpdateEe's constructor throws when the second byte has bit 7 set. Nothing here
        // catches it, so the exception leaves initializeList and the EeData constructor.
        events_.emplace_back(new FieldUpdateEe(b, rawData_[position + 1]));
    } else if (length == 3) {
        events_.emplace_back(new ClockUpdateEe(b, rawData_[position + 1], rawData_[position + 2]));
    } else if (Ee* marker = makeMarker(b)) {
        events_.emplace_back(marker);
    } else {
        events_.emplace_back(new InvalidEe(b));
        logBadByte("Unknown byte in ee data: %1% at position %2%", base::byteToHexText(b), position,
                   "Unknown byte");
    }
    return length;
}

// A record that the data cut off: its bytes become invalid records, never read past the end.
void EeData::appendCutRecord(std::size_t position) {
    const std::vector<std::uint8_t> rest(rawData_.begin() + position, rawData_.end());
    for (std::uint8_t b : rest) {
        events_.emplace_back(new InvalidEe(b));
    }
    logBadByte("Record cut off at the end of ee data: %1% at position %2%",
               base::bytesToHexText(rest), position, "Cut record");
}

std::string EeData::toString() const {
    std::string text;
    int openGroup = 0;
    for (const EeValHandle& event : events_) {
        const int group = lineGroup(*event);
        // A grouped record joins the current line when the previous record was in the same group.
        // Example: Field, Field, Nop, PowerUp gives three lines: both field updates, then Nop,
        // then PowerUp.
        if (group != 0 && group == openGroup) {
            text += " " + (*event).toString();
            continue;
        }
        if (!text.empty()) {
            text += "\n";
        }
        text += "% " + (*event).toString();
        openGroup = group;
    }
    // A trailing newline is added only when the last line is a grouped run.
    if (openGroup != 0) {
        text += "\n";
    }
    return text;
}

namespace {

using ScanList = std::vector<base::ValHandle<base::ScanOrClockItem>>;

// Other layouts throw, and toUpdateScanList does not catch it.
void emptyCenterRows(base::MxnSensorBoard& scan) {
    const base::MxnLayout layout = scan.getLayout();
    if (layout == base::MxnLayout(8, 8)) {
        scan.setCenterFourRowsToEmpty();
    } else if (layout == base::MxnLayout(10, 10)) {
        scan.setCenterTwoRowsToEmpty();
    } else {
        throw base::ApplicationException(
            "EeData::toUpdateScanList : processing FourRowsEe, but currentScan is neither 8x8 "
            "nor 10x10!");
    }
}

// Applies a field record; false when the scan refused it.
bool applyFieldUpdate(const FieldUpdate& update, std::size_t index, base::MxnSensorBoard& scan) {
    // Only ApplicationException is caught. The index is logged as the distance, that is the
    // record's place in events_.
    try {
        scan.updateField(update.getSquare(), update.getCode());
        return true;
    } catch (const base::ApplicationException& e) {
        base::SimpleLog::writeLevel1(base::LogMessage(
            (boost::format("EeData::toUpdateScanList: Scan update field failed (and ignored): "
                           "%1% Distance: %2%") %
             e.getMessage() % index)
                .str(),
            kSenderId, "EeData::toUpdateScanList", 32, "Invalid field update"));
        return false;
    }
}

void appendScan(const base::MxnSensorBoard& scan, ScanList& list) {
    list.emplace_back(new base::ScanItem(scan));
}

}  // namespace

std::vector<base::ValHandle<base::ScanOrClockItem>> EeData::toUpdateScanList(
    const base::MxnSensorBoard& startScan) const {
    ScanList list;
    // There are two copies. current takes each record, and previous holds current as it was before
    // that record, so a change is seen per record. startScan itself stays untouched.
    base::MxnSensorBoard current = startScan;
    base::MxnSensorBoard previous = startScan;
    for (std::size_t index = 0; index < events_.size(); ++index) {
        const Ee& record = *events_[index];
        bool emptiedSquare = false;
        if (record.isPowerUp() || record.isEmptyBoard()) {
            current.clearKnownFields();
        } else if (record.isFourRows()) {
            emptyCenterRows(current);
        } else if (record.isBeginPos()) {
            current.setToBeginPosition();
        } else if (record.isBeginPosRot()) {
            current.setToBeginPositionRotated();
        } else if (record.isFieldUpdate()) {
            const FieldUpdate update = record.getFieldUpdate();
            // Set only when the scan accepted the update and the new code is 0, meaning an emptied
            // square.
            emptiedSquare = applyFieldUpdate(update, index, current) && update.getCode() == 0;
        } else if (record.isClockUpdate()) {
            list.emplace_back(new base::ClockItem(record.getClockData()));
        }
        // While any field is unknown nothing is appended, but previous still follows current. So
        // the first fully known board is compared with the board just before it.
        if (current.countUnknownFields() == 0) {
            if (current != previous) {
                appendScan(current, list);
            } else if (emptiedSquare) {
                // The square was empty already: a piece was lifted and put away unseen.
                const int square = record.getFieldUpdate().getSquare();
                // Appends two scans, first with code -3 on the square and then with the square
                // empty, so the list still shows a change although the board ended as it was.
                current.updateField(square, -3);
                appendScan(current, list);
                current.updateField(square, 0);
                appendScan(current, list);
            }
        }
        previous = current;
    }
    return list;
}

}  // namespace zanthmerlow::tolven
