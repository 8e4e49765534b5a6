// SPDX-License-Identifier: MIT
// Build tool: writes the window icon's pictures as C++ arrays of premultiplied ARGB pixels, so
// that the program shows its icon without decoding an image file, or loading the image
// plugins, at every start.
// Usage: pylko_icon_pixels OUTPUT.inc SIDE=PNG...
#include <cstdio>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: pylko_icon_pixels OUTPUT.inc SIDE=PNG...\n", stderr);
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream text(&out);
    text << "// Made by pylko_icon_pixels from the installed icons; not to be edited.\n";
    QStringList entries;
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const int side = argument.section(u'=', 0, 0).toInt();
        const QString path = argument.section(u'=', 1);
        QImage image(path);
        if (image.isNull() || image.width() != side || image.height() != side) {
            std::fprintf(stderr, "%s is not a %d-pixel square picture\n", qPrintable(path), side);
            return 1;
        }
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        text << "alignas(4) const unsigned int kIcon" << side << "[] = {";
        for (int y = 0; y < side; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < side; ++x) {
                text << ((x % 8 == 0) ? "\n    " : " ") << "0x" << Qt::hex << line[x] << Qt::dec
                     << ",";
            }
        }
        text << "\n};\n";
        entries << QStringLiteral("{%1, kIcon%1}").arg(side);
    }
    text << "const IconPixels kIconPixels[] = {" << entries.join(QStringLiteral(", ")) << "};\n";
    return text.status() == QTextStream::Ok ? 0 : 1;
}
