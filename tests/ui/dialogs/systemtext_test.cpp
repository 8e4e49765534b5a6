// SPDX-License-Identifier: MIT
// The system's reasons for a failed file call, read in the locale's own encoding.
#include <gtest/gtest.h>

#include <langinfo.h>

#include <cerrno>
#include <clocale>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/environmentscope.h"
#include "support/namedcase.h"
#include "support/recordbytes.h"
#include "ui/dialogs/systemtext.h"

using namespace pylko;

namespace {

// Checks that bytes in a named encoding, or in the process's current locale, become the right
// text. The parameterised cases pass the codeset in and need no locale. The fixture below instead
// builds an EUC-JP locale, switches the whole process to it and restores the earlier one
// afterwards, so the system's own message can be read back.
struct DecodeCase : testsupport::NamedCase {
    const char* hex;
    const char* codeset;
    const char16_t* text;
};

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, GivesTheTextOfTheBytesInTheirEncoding) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(systemtext::decode(testsupport::hex(c.hex), c.codeset), QString::fromUtf16(c.text));
}

// In the last case b5f6 gives 許, the stray ff gives one U+FFFD, and 41 still reads as A: a bad
// byte must not swallow the one after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decode,
    testing::Values(
        DecodeCase{{"EucJp"}, "b5f6b2c4a4aca4a2a4eaa4dea4bba4f3", "EUC-JP", u"許可がありません"},
        DecodeCase{
            {"ShiftJis"}, "8b9689c282aa82a082e882dc82b982f1", "SHIFT_JIS", u"許可がありません"},
        DecodeCase{{"Utf8"},
                   "e8a8b1e58fafe3818ce38182e3828ae381bee3819be38293",
                   "UTF-8",
                   u"許可がありません"},
        DecodeCase{{"Ascii"},
                   "5065726d697373696f6e2064656e696564",
                   "ANSI_X3.4-1968",
                   u"Permission denied"},
        DecodeCase{{"BadByteIsOneReplacement"}, "b5f6ff41", "EUC-JP", u"許\uFFFDA"}),
    testsupport::CaseName{});

// A locale of its own, made for the test, so that no machine needs it installed.
class EucJpLocale : public testing::Test {
protected:
    QTemporaryDir dir;
    // Copied into a string because a later setlocale may overwrite the buffer behind the returned
    // pointer.
    std::string before = std::setlocale(LC_ALL, nullptr);
    testsupport::EnvironmentScope environment;

    void SetUp() override {
        // Set before setlocale, which looks in LOCPATH for the locale made below.
        environment.set("LOCPATH", QFile::encodeName(dir.path()));
        environment.set("LANGUAGE", "ja");
        const int made =
            QProcess::execute(QStringLiteral("localedef"),
                              {u"--no-archive"_qs, u"-i"_qs, u"ja_JP"_qs, u"-f"_qs, u"EUC-JP"_qs,
                               dir.filePath(QStringLiteral("ja_JP.EUC-JP"))});
        // A failed localedef skips the setlocale call. A skip ends SetUp and the test body does
        // not run, but TearDown still does.
        if (made != 0 || std::setlocale(LC_ALL, "ja_JP.EUC-JP") == nullptr) {
            GTEST_SKIP() << "localedef could not make ja_JP.EUC-JP here (exit " << made
                         << "): the package locales is missing";
        }
        // Without this catalogue strerror would answer in English even under the Japanese locale.
        if (!QFile::exists(QStringLiteral("/usr/share/locale/ja/LC_MESSAGES/libc.mo"))) {
            GTEST_SKIP() << "the system's Japanese messages are missing: the package libc-l10n";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, before.c_str()); }
};

TEST_F(EucJpLocale, TheSystemsReasonReadsAsItsLanguage) {
    ASSERT_STREQ(::nl_langinfo(CODESET), "EUC-JP");
    EXPECT_EQ(systemtext::reason(ENOENT), u"そのようなファイルやディレクトリはありません");
    // No codeset is passed here, so the current locale has to supply it.
    EXPECT_EQ(systemtext::fromLocale(testsupport::hex("b5f6b2c4")), u"許可");
}

}  // namespace
