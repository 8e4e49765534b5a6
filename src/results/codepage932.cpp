// SPDX-License-Identifier: MIT
#include "results/codepage932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>

#include <QList>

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

    // Converts as much of [in, in + size) as it can; returns the bytes written and leaves
    // `in` and `size` at what is left.
    std::string convert(const char*& in, std::size_t& size, int& error) {
        std::string out(4 * size + 8, '\0');
        char* src = const_cast<char*>(in);
        char* dst = out.data();
        std::size_t room = out.size();
        error = 0;
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd_, &src, &size, &dst, &room) == static_cast<std::size_t>(-1)) {
                error = errno;
            }
        }
        in = src;
        out.resize(out.size() - room);
        return out;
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

// Code page 932 spells these characters with other code points than the ones that input
// methods on Linux produce; glibc's table already maps them, the "?" fallback covers the rest.
std::string encodeCharacter(Converter& converter, char32_t ch) {
    const QByteArray utf8 = QString::fromUcs4(&ch, 1).toUtf8();
    if (!converter.valid()) {
        return "?";
    }
    const char* in = utf8.constData();
    std::size_t size = static_cast<std::size_t>(utf8.size());
    int error = 0;
    std::string bytes = converter.convert(in, size, error);
    if (error != 0 || size != 0 || bytes.empty() || bytes.size() > 2) {
        return "?";
    }
    return bytes;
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
        const std::string utf16 = converter.convert(in, size, error);
        name += QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.data()),
                                   static_cast<qsizetype>(utf16.size() / 2));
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
