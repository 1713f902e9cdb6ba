/*
 * Checks how the connection exception types build their notes and messages: a plain message gets
 * code -1, a given note keeps its code and shows as code and text in what(), and each type can be
 * caught as ConnectionException or IoException.
 */
#include "boardlink/values/BoardLinkExceptions.h"

#include <gtest/gtest.h>

namespace zanthmerlow::tolven {
namespace {

TEST(ConnectionExceptionTest, MessageGivesANoteWithCodeMinusOne) {
    const InvalidHeaderException e("MsgPacket::retrievePacketId: MSB of id is not 1!");
    EXPECT_EQ(e.getNote().code, -1);
    EXPECT_EQ(e.getNote().text, "MsgPacket::retrievePacketId: MSB of id is not 1!");
    EXPECT_EQ(e.getMessage(), "MsgPacket::retrievePacketId: MSB of id is not 1!");
}

TEST(ConnectionExceptionTest, NoteGivesItsTextFormAsMessage) {
    const OpeningPortFailedException e(base::Note(2, "Opening port 'COM9' failed!"));
    EXPECT_EQ(e.getNote().code, 2);
    EXPECT_EQ(e.getNote().text, "Opening port 'COM9' failed!");
    EXPECT_STREQ(e.what(), "2 Opening port 'COM9' failed!");
}

TEST(ConnectionExceptionTest, FamilyIsCaughtAsIoException) {
    try {
        throw PortNotOpenException("AsyncByteLayer::writeBytes(...) : port not open!");
    } catch (const base::IoException& e) {
        EXPECT_STREQ(e.what(), "AsyncByteLayer::writeBytes(...) : port not open!");
    }
    EXPECT_THROW(throw InvalidBodyException("x"), ConnectionException);
}

}  // namespace
}  // namespace zanthmerlow::tolven
