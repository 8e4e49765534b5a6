// SPDX-License-Identifier: MIT
// The results file's bytes and the table they hold, both ways, byte for byte.
#include <gtest/gtest.h>

#include "resultsfixture.h"

using namespace pylko;

namespace {

using resultscodec::decode;
using resultscodec::encode;

TEST(Codec, NoBytesGiveEmptySlotsWithZeroNames) {
    // An empty file has no bytes to read, so each field reads as zero; a zero in moves or seconds
    // then turns into the empty slot's 1000 or 3600, while the name stays ten U+0000 characters,
    // not spaces.
    const ResultsTable table = decode(QByteArray());
    for (int i = 0; i < ResultsTable::kRows; ++i) {
        EXPECT_EQ(table.moves(i), 1000);
        EXPECT_EQ(table.seconds(i), 3600);
        EXPECT_EQ(table.name(i), QString(10, QChar(u'\0')));
    }
    EXPECT_EQ(encode(table), kNewFileRecord.repeated(15));
}

TEST(Codec, FirstGameIntoANewFileKeepsTheEmptyRowsAsZeroNames) {
    ResultsTable table = decode(QByteArray());
    // Size 3 owns rows 5 to 9, the second band of five. The entry takes row 5 and the band's last
    // empty row drops out, hence five records before it and nine after. In the field, 12 moves are
    // 0C00 and 95 seconds are 5F000000, low byte first.
    table.insert({3, 12, 95}, u"ここです！"_qs);
    EXPECT_EQ(encode(table).toHex(' '),
              (kNewFileRecord.repeated(5) + hex("82B182B182C582B78149 0C00 5F000000") +
               kNewFileRecord.repeated(9))
                  .toHex(' '));
}

TEST(Codec, AShortFileReadsTheMissingBytesAsZero) {
    // Record 1 whole, then the name and the moves of record 2 (moves 7), nothing more.
    const ResultsTable table =
        decode(record("alice     ", 4, 40) + record("bob       ", 7, 70).left(12));
    EXPECT_EQ(table.name(0), u"alice     ");
    EXPECT_EQ(table.moves(0), 4);
    EXPECT_EQ(table.seconds(0), 40);
    EXPECT_EQ(table.name(1), u"bob       ");
    EXPECT_EQ(table.moves(1), 7);
    // The cut at 12 bytes keeps the name (10) and the moves (2); the four missing bytes of the
    // seconds read as zero, which becomes 3600.
    EXPECT_EQ(table.seconds(1), 3600);
    EXPECT_EQ(table.row(1).stored, std::nullopt) << "a record cut short keeps no bytes";
    EXPECT_EQ(table.moves(2), 1000);
}

TEST(Codec, StoredValuesEnterAsStoredExceptZeros) {
    ResultsTable table = decode(record("neg       ", -5, 20) + record("zero      ", 0, 50) +
                                record("nosecs    ", 7, 0) + record("negsecs   ", 3, -40) +
                                kResetRecord.repeated(10) + record("last      ", 11, 111));
    EXPECT_EQ(table.moves(0), -5);
    // The replacement goes field by field: zero moves become 1000 while the 50 seconds beside them
    // stay.
    EXPECT_EQ(table.moves(1), 1000);
    EXPECT_EQ(table.seconds(1), 50);
    EXPECT_EQ(table.moves(2), 7);
    EXPECT_EQ(table.seconds(2), 3600);
    EXPECT_EQ(table.seconds(3), -40);
    EXPECT_EQ(table.moves(14), 11) << "the last record is read too";
    // The new game's 0 moves lose to -5 in row 0 but beat the 1000 that row 1 now reads as, so it
    // enters at row 1.
    EXPECT_EQ(table.insert({2, 0, 1}, u"x"_qs), 1) << "no game beats -5 moves";
}

TEST(Codec, OnlyTheFifteenRecordsAreWritten) {
    const QByteArray bytes = kResetRecord.repeated(15) + QByteArray("a tail of sixty bytes");
    // Fifteen records of 16 bytes make 240. The codec drops what follows, so keeping a tail is up
    // to the code that writes the file.
    EXPECT_EQ(encode(decode(bytes)), bytes.left(240));
}

// Bytes that do not decode, code page 932 codes that decode to a character spelled with
// other bytes (ED 40 and FA 5C are both 纊, 87 90 and 81 E0 both ≒), a stored 0 read as an
// empty slot, control bytes: a record nobody changed is written back as it was, also when
// the new entry pushes it down a row.
TEST(Codec, RecordsNobodyChangedKeepTheirBytes) {
    const QByteArray band2 = record("\x09tab\x0A", 2, 20).repeated(5);
    const QByteArray r5 = hex("FFFE4142434445464748 0300 1E000000");
    const QByteArray r6 = hex("ED402020202020202020 0500 32000000");
    const QByteArray r7 = hex("87902020202020202020 0700 46000000");
    const QByteArray r8 = hex("7A65726F202020202020 0000 00000000");
    // In the band's last row, so the insert pushes this one out, although the row above it reads
    // as 1000 moves.
    const QByteArray r9 = record("last", 900, 9);
    const QByteArray band4 = hex("00000000000000000000 0000 00000000").repeated(5);
    ResultsTable table = decode(band2 + r5 + r6 + r7 + r8 + r9 + band4);
    EXPECT_EQ(table.moves(8), 1000) << "a stored 0 reads as an empty slot";
    // Four moves fall between r5's 3 and r6's 5. The result counts rows over the whole table: 5
    // for the first band plus 1.
    ASSERT_EQ(table.insert({3, 4, 10}, u"new"_qs), 6);
    EXPECT_EQ(encode(table).toHex(' '),
              (band2 + r5 + record("new", 4, 10) + r6 + r7 + r8 + band4).toHex(' '));
}

struct NameCase : testsupport::NamedCase {
    const char16_t* typed;
    // The ten bytes of the stored name, as code page 932 in hex.
    const char* fieldHex;
    const char16_t* readBack;
};

class NameRoundTrip : public testing::TestWithParam<NameCase> {};

TEST_P(NameRoundTrip, StoresTheFieldAndReadsItBack) {
    const NameCase& c = GetParam();
    ResultsTable table;
    // A fresh table's rows lose to a one-move game, so the entry lands in row 0 and its name is
    // the first ten bytes encoded.
    ASSERT_EQ(table.insert({2, 1, 1}, QString::fromUtf16(c.typed)), 0);
    const QByteArray bytes = encode(table);
    EXPECT_EQ(bytes.left(10).toHex(' '), hex(c.fieldHex).toHex(' '));
    EXPECT_EQ(decode(bytes).name(0), QString::fromUtf16(c.readBack));
}

// The field is cut by bytes, not characters: ten full-width characters need 20 bytes, so five
// stay. After nine ASCII letters one byte is left, too few for あ, so a space fills it. The padding
// spaces are read back as part of the name.
INSTANTIATE_TEST_SUITE_P(
    Names, NameRoundTrip,
    testing::Values(
        NameCase{{"ElevenAscii"}, u"abcdefghijk", "6162636465666768696A", u"abcdefghij"},
        NameCase{{"ThreeKana"}, u"あいう", "82A082A282A420202020", u"あいう    "},
        NameCase{{"TenFullWidth"}, u"一二三四五六七八九十", "88EA93F18E4F8E6C8CDC", u"一二三四五"},
        NameCase{{"Placeholder"}, u"ここです！", "82B182B182C582B78149", u"ここです！"},
        NameCase{{"CutDoubleByte"}, u"abcdefghiあ", "61626364656667686920", u"abcdefghi "},
        NameCase{{"CodePageLacksIt"}, u"a\u00e9", "613F2020202020202020", u"a?        "},
        NameCase{{"Emoji"}, u"😀", "3F202020202020202020", u"?         "},
        NameCase{{"Empty"}, u"", "20202020202020202020", u"          "}),
    testsupport::CaseName{});

}  // namespace
