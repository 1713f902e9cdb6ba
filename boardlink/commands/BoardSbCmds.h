/*
 * Declares the board commands that are one byte on the wire. Each one is a PlainSbCmd that takes
 * the class itself as its first argument and the command byte as its second, and each carries a
 * kName text.
 */
#pragma once

#include "boardlink/commands/SbCmd.h"

// The board commands that are one byte on the wire.
namespace zanthmerlow::tolven {

// The codes from 0x40 to 0x47 follow one another without a gap.
class SendResetSbCmd : public PlainSbCmd<SendResetSbCmd, 0x40> {
public:
    // kName is a compile-time constant, so it can be read without an instance.
    static constexpr const char* kName = "SendResetSbCmd";
};

class SendClockSbCmd : public PlainSbCmd<SendClockSbCmd, 0x41> {
public:
    static constexpr const char* kName = "SendClockSbCmd";
};

class SendBrdSbCmd : public PlainSbCmd<SendBrdSbCmd, 0x42> {
public:
    static constexpr const char* kName = "SendBrdSbCmd";
};

class SendUpdateSbCmd : public PlainSbCmd<SendUpdateSbCmd, 0x43> {
public:
    static constexpr const char* kName = "SendUpdateSbCmd";
};

class SendUpdateBrdSbCmd : public PlainSbCmd<SendUpdateBrdSbCmd, 0x44> {
public:
    static constexpr const char* kName = "SendUpdateBrdSbCmd";
};

class ReturnSerialnrSbCmd : public PlainSbCmd<ReturnSerialnrSbCmd, 0x45> {
public:
    static constexpr const char* kName = "ReturnSerialnrSbCmd";
};

class ReturnBusAddressSbCmd : public PlainSbCmd<ReturnBusAddressSbCmd, 0x46> {
public:
    static constexpr const char* kName = "ReturnBusAddressSbCmd";
};

class SendTrademarkSbCmd : public PlainSbCmd<SendTrademarkSbCmd, 0x47> {
public:
    static constexpr const char* kName = "SendTrademarkSbCmd";
};

// 0x48 and 0x4A belong to none of these classes; the run goes on with 0x49, 0x4B, 0x4C and 0x4D.
class SendEeMovesSbCmd : public PlainSbCmd<SendEeMovesSbCmd, 0x49> {
public:
    static constexpr const char* kName = "SendEeMovesSbCmd";
};

class SendUpdateNiceSbCmd : public PlainSbCmd<SendUpdateNiceSbCmd, 0x4B> {
public:
    static constexpr const char* kName = "SendUpdateNiceSbCmd";
};

class SendBatteryStatusSbCmd : public PlainSbCmd<SendBatteryStatusSbCmd, 0x4C> {
public:
    static constexpr const char* kName = "SendBatteryStatusSbCmd";
};

class SendVersionSbCmd : public PlainSbCmd<SendVersionSbCmd, 0x4D> {
public:
    static constexpr const char* kName = "SendVersionSbCmd";
};

// 0x55 stands apart from the 0x40 to 0x4D range of the other commands.
class ReturnLongSerialnrSbCmd : public PlainSbCmd<ReturnLongSerialnrSbCmd, 0x55> {
public:
    static constexpr const char* kName = "ReturnLongSerialnrSbCmd";
};

}  // namespace zanthmerlow::tolven
