/*
 * Checks that link data, reports and status objects keep their content when turned into bytes or
 * cloned. The clone tests go through a base class reference and use dynamic_cast to prove that the
 * derived object was copied whole.
 */
#include "tarvex/utilities/SCommData.h"
#include "tarvex/utilities/SCommMessage.h"
#include "tarvex/utilities/SCommStatus.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
TEST(SCommData, WordsGoOnTheLinkLeastSignificantByteFirst)
{
    const SCommData block(std::vector<uint32_t>{0x11223344u, 0x0000000Au});
    EXPECT_EQ(block.GetWidth(), SCommData::WORDS);
    // Each word takes four bytes, so 0x0A is followed by three zero bytes.
    EXPECT_EQ(block.GetBytes(), (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11, 0x0A, 0x00, 0x00, 0x00}));
}

TEST(SCommData, ByteBlockKeepsOneByteAValue)
{
    const uint8_t raw[] = {0x01, 0xFE};
    SCommData block(raw, sizeof raw);
    // 0x1FF does not fit a byte; the low eight bits, 0xFF, are expected to remain.
    block.Add(0x1FFu);
    EXPECT_EQ(block.GetWidth(), SCommData::BYTES);
    EXPECT_EQ(block.GetValues(), (std::vector<uint32_t>{0x01, 0xFE, 0xFF}));
    EXPECT_EQ(block.GetBytes(), (std::vector<uint8_t>{0x01, 0xFE, 0xFF}));
    // Three values are stored, so index 3 is the first one out of range.
    EXPECT_THROW(block.GetValue(3), std::out_of_range);
}

TEST(SCommMessage, ThrownReportKeepsItsIdentifiersThroughAClone)
{
    try
    {
        throw SCommMessage(12, -3);
    }
    catch (const SMessage& message)
    {
        std::unique_ptr<SMessage> copy(message.Clone());
        const auto* report = dynamic_cast<const SCommMessage*>(copy.get());
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->GetMessageID(), 12);
        EXPECT_EQ(report->GetErrorID(), -3);
        return;
    }
    FAIL() << "the report was not caught as a message";
}

TEST(SCommStatus, SerialStatusIsRecognisedThroughTheBase)
{
    // Alternating values reveal a mix-up of neighbouring signals, which four equal ones would
    // hide.
    const SRS232Status lines(true, false, true, false);
    std::unique_ptr<SCommStatus> status(static_cast<const SCommStatus&>(lines).Clone());
    const auto* serial = dynamic_cast<const SRS232Status*>(status.get());
    ASSERT_NE(serial, nullptr);
    EXPECT_TRUE(serial->GetDSR());
    EXPECT_FALSE(serial->GetCTS());
    EXPECT_TRUE(serial->GetRing());
    EXPECT_FALSE(serial->GetRLSD());

    // The counter-check: a plain status must not pass for a serial one.
    std::unique_ptr<SCommStatus> plain(SCommStatus().Clone());
    EXPECT_EQ(dynamic_cast<const SRS232Status*>(plain.get()), nullptr);
}
} // namespace
