// SPDX-License-Identifier: MIT
// Names as the results file stores them: code page 932 (Windows Shift_JIS), whatever the
// machine's locale, so that the file is the same everywhere.
#pragma once

#include <array>
#include <cstdint>

#include <QString>

#include "results/resultrecord.h"

namespace pylko {

namespace codepage932 {

using NameField = std::array<std::uint8_t, ResultRecord::kNameBytes>;

// The first 10 characters of the name, blank-filled and cut to 10 bytes. A double-byte
// character that the cut would halve leaves a blank; a character that the code page lacks
// is written as "?".
NameField encodeName(const QString& name);

// The text as the results file gives it back: each character that the code page holds as
// it reads back from its bytes (¥ is stored as 5C and reads back as "\\", 〜 as ～), each
// character that it lacks left out. No cut: that is the name field's.
QString storedForm(const QString& text);

// The 10 bytes as text, every byte included (blanks and zero bytes too). Bytes that do not
// decode become U+FFFD.
QString decodeName(const NameField& field);

}  // namespace codepage932

}  // namespace pylko
