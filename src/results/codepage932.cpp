// SPDX-License-Identifier: MIT
#include "results/codepage932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>
#include <tuple>

#include <QList>

namespace pylko {

namespace codepage932 {

namespace {

constexpr char kCodePage[] = "CP932";
constexpr std::uint8_t kBlank = 0x20;

// One iconv descriptor per direction for the whole program: opening one loads the code
// page's conversion module, which costs many times what converting a name does. Each
// conversion holds the descriptor's lock and starts from its initial state, so that two
// threads never share it at once and no state or error of one conversion reaches the next.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of [in, in + size) as fits `room` bytes at `out`; returns the bytes
    // written and leaves `in` and `size` at what is left.
    std::size_t convert(const char*& in, std::size_t& size, char* out, std::size_t room,
                        int& error) {
        char* src = const_cast<char*>(in);
        char* dst = out;
        error = 0;
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd_, &src, &size, &dst, &room) == static_cast<std::size_t>(-1)) {
                error = errno;
            }
        }
        in = src;
        return static_cast<std::size_t>(dst - out);
    }

private:
    iconv_t cd_;
    std::mutex mutex_;
};

// Never closed, so that a thread still converting as the program ends finds them open.
Converter& encoder() {
    static Converter* const converter = new Converter(kCodePage, "UTF-8");
    return *converter;
}

Converter& decoder() {
    static Converter* const converter = new Converter("UTF-16LE", kCodePage);
    return *converter;
}

// The UTF-8 bytes of a code point at `out`, how many; none for a surrogate or a value past
// U+10FFFF, which no text holds as a character.
std::size_t utf8Bytes(char32_t ch, char* out) {
    if (ch < 0x80) {
        out[0] = static_cast<char>(ch);
        return 1;
    }
    if (ch < 0x800) {
        out[0] = static_cast<char>(0xC0 | (ch >> 6));
        out[1] = static_cast<char>(0x80 | (ch & 0x3F));
        return 2;
    }
    if ((ch >= 0xD800 && ch < 0xE000) || ch > 0x10FFFF) {
        return 0;
    }
    if (ch < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (ch >> 12));
        out[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (ch & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (ch >> 18));
    out[1] = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (ch & 0x3F));
    return 4;
}

// Code page 932 spells these characters with other code points than the ones that input
// methods on Linux produce; glibc's table already maps them, the "?" fallback covers the rest.
std::string encodeCharacter(Converter& converter, char32_t ch) {
    char utf8[4];
    const std::size_t length = utf8Bytes(ch, utf8);
    if (!converter.valid() || length == 0) {
        return "?";
    }
    const char* in = utf8;
    std::size_t size = length;
    char bytes[8];
    int error = 0;
    const std::size_t written = converter.convert(in, size, bytes, sizeof bytes, error);
    if (error != 0 || size != 0 || written == 0 || written > 2) {
        return "?";
    }
    return std::string(bytes, written);
}

// The code-page bytes of one character; empty when the code page lacks it.
std::string characterBytes(Converter& converter, char32_t ch) {
    std::string bytes = encodeCharacter(converter, ch);
    return bytes == "?" && ch != U'?' ? std::string() : bytes;
}

}  // namespace

QString storedForm(const QString& text) {
    QString stored;
    for (const char32_t ch : text.toUcs4()) {
        const std::string bytes = characterBytes(encoder(), ch);
        if (bytes.empty()) {
            continue;
        }
        NameField field;
        field.fill(kBlank);
        std::copy(bytes.begin(), bytes.end(), field.begin());
        stored += decodeName(field).left(1);
    }
    return stored;
}

NameField encodeName(const QString& name) {
    NameField field;
    field.fill(kBlank);
    Converter& converter = encoder();
    std::size_t used = 0;
    int characters = 0;
    for (const char32_t ch : name.toUcs4()) {
        if (characters == 10 || used == field.size()) {
            break;
        }
        ++characters;
        const std::string bytes = encodeCharacter(converter, ch);
        if (used + bytes.size() > field.size()) {
            break;  // a lead byte alone would spoil the field: leave the blank
        }
        for (const char b : bytes) {
            field[used++] = static_cast<std::uint8_t>(b);
        }
    }
    return field;
}

QString decodeName(const NameField& field) {
    Converter& converter = decoder();
    if (!converter.valid()) {
        return QString(static_cast<qsizetype>(field.size()), QChar::ReplacementCharacter);
    }
    const char* in = reinterpret_cast<const char*>(field.data());
    std::size_t size = field.size();
    QString name;
    while (size > 0) {
        int error = 0;
        // Each byte gives at most one UTF-16 unit.
        char16_t utf16[std::tuple_size_v<NameField>];
        const std::size_t written =
            converter.convert(in, size, reinterpret_cast<char*>(utf16), sizeof utf16, error);
        name += QStringView(utf16, static_cast<qsizetype>(written / 2));
        if (size > 0) {
            // An invalid or cut-off sequence: one replacement character for its first byte.
            name += QChar::ReplacementCharacter;
            ++in;
            --size;
        }
    }
    return name;
}

}  // namespace codepage932

}  // namespace pylko
