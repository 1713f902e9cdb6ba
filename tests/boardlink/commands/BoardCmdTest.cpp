/*
 * Checks board command encoding: each command's packet is rendered as hex text and compared with
 * the expected wire bytes, along with its name, its command kind, and a clone or copy that must
 * encode the same.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/HexText.h"
#include "boardlink/commands/BoardSbCmds.h"
#include "boardlink/commands/SetLedsSbCmd.h"

namespace zanthmerlow::tolven {
namespace {

// Full packet as hex text, command byte included, so a reset command gives "40".
std::string wireText(const Cmd& cmd) {
    return base::bytesToHexText(cmd.toPacket()->toBytes());
}

struct PlainCommand {
    std::function<Cmd*()> make;
    std::string wire;
    std::string text;
};

TEST(BoardCmdTest, DatalessCommandsAreOneByte) {
    const std::vector<PlainCommand> table = {
        {[] { return new SendResetSbCmd; }, "40", "SendResetSbCmd"},
        {[] { return new SendClockSbCmd; }, "41", "SendClockSbCmd"},
        {[] { return new SendBrdSbCmd; }, "42", "SendBrdSbCmd"},
        {[] { return new SendUpdateSbCmd; }, "43", "SendUpdateSbCmd"},
        {[] { return new SendUpdateBrdSbCmd; }, "44", "SendUpdateBrdSbCmd"},
        {[] { return new ReturnSerialnrSbCmd; }, "45", "ReturnSerialnrSbCmd"},
        {[] { return new ReturnBusAddressSbCmd; }, "46", "ReturnBusAddressSbCmd"},
        {[] { return new SendTrademarkSbCmd; }, "47", "SendTrademarkSbCmd"},
        {[] { return new SendEeMovesSbCmd; }, "49", "SendEeMovesSbCmd"},
        {[] { return new SendUpdateNiceSbCmd; }, "4b", "SendUpdateNiceSbCmd"},
        {[] { return new SendBatteryStatusSbCmd; }, "4c", "SendBatteryStatusSbCmd"},
        {[] { return new SendVersionSbCmd; }, "4d", "SendVersionSbCmd"},
        {[] { return new ReturnLongSerialnrSbCmd; }, "55", "ReturnLongSerialnrSbCmd"},
    };
    for (const PlainCommand& row : table) {
        // make returns a raw new command; unique_ptr takes ownership so each row's command and
        // clone are freed.
        const std::unique_ptr<Cmd> cmd(row.make());
        EXPECT_EQ(wireText(*cmd), row.wire) << row.text;
        EXPECT_EQ(cmd->toString(), row.text);
        EXPECT_TRUE(cmd->isSbCmd());
        EXPECT_FALSE(cmd->isBusCmd());
        const std::unique_ptr<Cmd> copy(cmd->clone());
        EXPECT_EQ(copy->toString(), row.text);
        EXPECT_EQ(wireText(*copy), row.wire);
    }
}

TEST(BoardCmdTest, LedCommandSendsThePatternBytes) {
    const SetLedsSbCmd cmd(LedLumira(2, 12, 28));
    // Command byte 0x60, length 04, the pattern values 2, 12 and 28 as 02 0c 1c, then 00.
    EXPECT_EQ(wireText(cmd), "60 04 02 0c 1c 00");
    EXPECT_EQ(cmd.toString(), "SwitchLedsOnSbCmd");
    EXPECT_EQ(cmd.getId(), 0x60);
    // Values are sent as signed bytes: -128, -1 and 127 become 80, ff and 7f.
    EXPECT_EQ(wireText(SetLedsSbCmd(LedLumira(-128, -1, 127))), "60 04 80 ff 7f 00");
    EXPECT_EQ(wireText(SetLedsSbCmd(LedLumira())), "60 04 00 00 00 00");
}

TEST(BoardCmdTest, CopiedLedCommandKeepsItsBytes) {
    const base::ValHandle<Cmd> original(new SetLedsSbCmd(LedLumira(2, 12, 28)));
    base::ValHandle<Cmd> copy = original;
    // makeUnique gives the handle its own object, which must still encode the same bytes.
    copy.makeUnique();
    EXPECT_NE(&*copy, &*original);
    EXPECT_EQ(wireText(*copy), "60 04 02 0c 1c 00");
}

}  // namespace
}  // namespace zanthmerlow::tolven
