#include "platform/dateiname.h"

#include <cstdlib>
#include <unistd.h>

namespace {

// The length of the valid UTF-8 sequence at i, or 0: no overlong forms, no
// encoded surrogates, nothing beyond U+10FFFF.
qsizetype utf8Laenge(const QByteArray &b, qsizetype i)
{
    const auto byte = [&b](qsizetype k) { return static_cast<unsigned char>(b.at(k)); };
    const auto folge = [&](qsizetype k) { return k < b.size() && (byte(k) & 0xC0) == 0x80; };
    const unsigned char c = byte(i);
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return folge(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!folge(i + 1) || !folge(i + 2))
            return 0;
        const unsigned char d = byte(i + 1);
        if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!folge(i + 1) || !folge(i + 2) || !folge(i + 3))
            return 0;
        const unsigned char d = byte(i + 1);
        if ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

} // namespace

QString dateinameAusBytes(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype n = utf8Laenge(bytes, i);
        if (n == 0) {
            name += QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes.at(i))));
            ++i;
        } else {
            name += QString::fromUtf8(bytes.constData() + i, n);
            i += n;
        }
    }
    return name;
}

QByteArray dateinameAlsBytes(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool gepaart = i > 0 && name.at(i - 1).isHighSurrogate();
        if (c >= 0xDC80 && c <= 0xDCFF && !gepaart) {
            bytes += QStringView(name).sliced(anfang, i - anfang).toUtf8();
            bytes += static_cast<char>(c - 0xDC00);
            anfang = i + 1;
        }
    }
    bytes += QStringView(name).sliced(anfang).toUtf8();
    return bytes;
}

QString absoluterDateiname(const QString &name)
{
    // ".." is left to the kernel: behind a link to a folder it leads elsewhere
    // than cutting off the name before it would.
    if (name.startsWith(u'/'))
        return name;
    char *ordner = ::getcwd(nullptr, 0);
    // Without a name for the working folder (removed, or unreadable on the
    // way up) the kernel still finds what is relative to it.
    if (!ordner)
        return name;
    QString basis = dateinameAusBytes(ordner);
    std::free(ordner);
    if (!basis.endsWith(u'/'))
        basis += u'/';
    return basis + name;
}
