/*
 * Declares the concrete stored-event records. Most are data-free markers built on MarkerEe, which
 * supplies clone and text from the derived class. The others carry one invalid byte, one field
 * update or one clock reading, decoded from the raw bytes in their constructors. EeData picks
 * which one to build from a record's first byte.
 */
#pragma once

#include <cstdint>
#include <string>

#include "boardlink/values/Ee.h"

namespace zanthmerlow::tolven {

// A record without data: a marker in the stored events. Derived supplies its text as kName.
template <class Derived>
class MarkerEe : public Ee {
public:
    // The static_cast lets one template body copy the derived type, so a clone keeps its dynamic
    // type and its is* answer.
    Ee* clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
    // Derived must declare a static kName that converts to std::string.
    std::string toString() const override { return Derived::kName; }
};

class PowerUpEe : public MarkerEe<PowerUpEe> {
public:
    static constexpr const char* kName = "PowerUp";
    bool isPowerUp() const override { return true; }
};

class EofEe : public MarkerEe<EofEe> {
public:
    static constexpr const char* kName = "Eof";
    bool isEof() const override { return true; }
};

class FourRowsEe : public MarkerEe<FourRowsEe> {
public:
    static constexpr const char* kName = "FourRows";
    bool isFourRows() const override { return true; }
};

class EmptyBoardEe : public MarkerEe<EmptyBoardEe> {
public:
    static constexpr const char* kName = "EmptyBoard";
    bool isEmptyBoard() const override { return true; }
};

class DownloadedEe : public MarkerEe<DownloadedEe> {
public:
    static constexpr const char* kName = "Downloaded";
    bool isDownloaded() const override { return true; }
};

class BeginPosEe : public MarkerEe<BeginPosEe> {
public:
    static constexpr const char* kName = "BeginPos";
    bool isBeginPos() const override { return true; }
};

class BeginPosRotEe : public MarkerEe<BeginPosRotEe> {
public:
    static constexpr const char* kName = "BeginPosRot";
    bool isBeginPosRot() const override { return true; }
};

class StartTagEe : public MarkerEe<StartTagEe> {
public:
    static constexpr const char* kName = "StartTag";
    bool isStartTag() const override { return true; }
};

class WatchdogActionEe : public MarkerEe<WatchdogActionEe> {
public:
    static constexpr const char* kName = "WatchdogAction";
    bool isWatchdogAction() const override { return true; }
};

class Future1Ee : public MarkerEe<Future1Ee> {
public:
    static constexpr const char* kName = "Future1";
    bool isFuture1() const override { return true; }
};

class Future2Ee : public MarkerEe<Future2Ee> {
public:
    static constexpr const char* kName = "Future2";
    bool isFuture2() const override { return true; }
};

class NopEe : public MarkerEe<NopEe> {
public:
    static constexpr const char* kName = "Nop";
    bool isNop() const override { return true; }
};

// Answers the same query as NopEe, isNop, under its own name. EeData's line grouping therefore
// treats the two alike, and only the text tells them apart.
class Nop2Ee : public MarkerEe<Nop2Ee> {
public:
    static constexpr const char* kName = "Nop2";
    bool isNop() const override { return true; }
};

// A byte that starts no record.
class InvalidEe : public Ee {
public:
    // byte_ is kept as an int, but toString prints only its low eight bits.
    explicit InvalidEe(int byte) : byte_(byte) {}

    int getByte() const { return byte_; }

    // The copy keeps the same byte, so its text matches the original.
    Ee* clone() const override { return new InvalidEe(*this); }
    // "Invalid:" and the byte in hexadecimal.
    std::string toString() const override;
    bool isInvalid() const override { return true; }

private:
    int byte_;
};

// A square and the piece code it got.
class FieldUpdateEe : public Ee {
public:
    // Decoding happens in the constructor, which throws for a second byte with bit 7 set. So there
    // is never a FieldUpdateEe with an unchecked byte.
    FieldUpdateEe(std::uint8_t b0, std::uint8_t b1) { initialize(b0, b1); }

    Ee* clone() const override { return new FieldUpdateEe(*this); }
    std::string toString() const override { return fieldUpdate_.toString(); }
    std::string toAlgebraicString(const base::MxnLayout& layout) const override {
        return fieldUpdate_.toAlgebraicString(layout);
    }
    bool isFieldUpdate() const override { return true; }
    FieldUpdate getFieldUpdate() const override { return fieldUpdate_; }

private:
    void initialize(std::uint8_t b0, std::uint8_t b1);

    FieldUpdate fieldUpdate_;
};

// The time of one side of the clock.
class ClockUpdateEe : public Ee {
public:
    // Only one side of clockData_ carries the decoded time, chosen by bit 4 of b0. The other side
    // is a default BwTimeClock, and all flags are false.
    ClockUpdateEe(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) { initialize(b0, b1, b2); }

    Ee* clone() const override { return new ClockUpdateEe(*this); }
    std::string toString() const override { return "ClockUpdate " + clockData_.toString(); }
    bool isClockUpdate() const override { return true; }
    base::ClockData getClockData() const override { return clockData_; }

private:
    void initialize(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);

    base::ClockData clockData_;
};

}  // namespace zanthmerlow::tolven
