// SPDX-License-Identifier: MIT
#include "ui/dialogs/systemtext.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace pylko {

namespace systemtext {

QString decode(const QByteArray& bytes, const char* codeset) {
    const iconv_t cd = ::iconv_open("UTF-8", codeset);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return QString::fromUtf8(bytes);
    }
    std::string out;
    char* in = const_cast<char*>(bytes.constData());
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        char buffer[256];
        char* dst = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t done = ::iconv(cd, &in, &left, &dst, &room);
        out.append(buffer, sizeof buffer - room);
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A byte that does not decode: one replacement character, and on past it.
            out += "\xEF\xBF\xBD";
            ++in;
            --left;
            ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    ::iconv_close(cd);
    return QString::fromUtf8(out.data(), static_cast<qsizetype>(out.size()));
}

QString fromLocale(const QByteArray& bytes) {
    return decode(bytes, ::nl_langinfo(CODESET));
}

QString reason(int error) {
    // In the language of LC_MESSAGES and the encoding of LC_CTYPE.
    return fromLocale(QByteArray(std::strerror(error)));
}

}  // namespace systemtext

}  // namespace pylko
