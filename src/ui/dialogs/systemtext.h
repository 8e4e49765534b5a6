// SPDX-License-Identifier: MIT
// Text that the system gives in the locale's encoding, such as its reasons for a failed file
// call, made readable whatever that encoding is (UTF-8, EUC-JP, Shift_JIS…).
#pragma once

#include <QByteArray>
#include <QString>

namespace pylko {

namespace systemtext {

// `bytes` decoded from the encoding `codeset` (as nl_langinfo names it); a byte that does
// not decode becomes U+FFFD.
QString decode(const QByteArray& bytes, const char* codeset);

// `bytes` decoded from the encoding of the process's locale.
QString fromLocale(const QByteArray& bytes);

// The system's words for the error number, in the locale's language and encoding.
QString reason(int error);

}  // namespace systemtext

}  // namespace pylko
