#pragma once

#include <string>

#include "boardlink/messages/SbMsg.h"

namespace zanthmerlow::tolven {

// A text sent by the board. Control characters other than CR and LF are dropped and the text
// is capped at kMaxLength characters before it reaches logs, windows or status texts.
class BoardTextSbMsg : public SbMsg {
public:
    static constexpr std::size_t kMaxLength = 256;

protected:
    explicit BoardTextSbMsg(const PacketValHandle& packet);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The board's serial number.
class SerialNrSbMsg : public BoardTextSbMsg {
public:
    explicit SerialNrSbMsg(const PacketValHandle& packet) : BoardTextSbMsg(packet) {}

    Msg* clone() const override { return new SerialNrSbMsg(*this); }
    bool isSerialNr() const override { return true; }
    std::string getSerialNr() const override { return text(); }
    std::string toString() const override { return "SerialNrSbMsg: " + text(); }
};

// The board's long serial number; getSerialNr answers it.
class LongSerialNrSbMsg : public BoardTextSbMsg {
public:
    explicit LongSerialNrSbMsg(const PacketValHandle& packet) : BoardTextSbMsg(packet) {}

    Msg* clone() const override { return new LongSerialNrSbMsg(*this); }
    bool isLongSerialNr() const override { return true; }
    std::string getSerialNr() const override { return text(); }
    std::string toString() const override { return "LongSerialNrSbMsg"; }
};

// The board's trademark text; it may hold line breaks.
class TrademarkSbMsg : public BoardTextSbMsg {
public:
    explicit TrademarkSbMsg(const PacketValHandle& packet) : BoardTextSbMsg(packet) {}

    Msg* clone() const override { return new TrademarkSbMsg(*this); }
    bool isTrademark() const override { return true; }
    std::string getTrademark() const override { return text(); }
    std::string toString() const override { return "TrademarkSbMsg: " + text(); }
};

}  // namespace zanthmerlow::tolven
