#include "platform/text/Cp932.h"

#include <iconv.h>

#include <cerrno>

namespace cp932 {

namespace {

// One conversion descriptor per direction and thread, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

    // Converts as much as possible; returns iconv's errno (0 when all input was used).
    int run(const char*& in, std::size_t& inLeft, QByteArray& out)
    {
        while (inLeft > 0) {
            char buf[1024];
            char* outPtr = buf;
            std::size_t outLeft = sizeof buf;
            char* inPtr = const_cast<char*>(in);
            const std::size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            in = inPtr;
            out.append(buf, static_cast<qsizetype>(outPtr - buf));
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG)
                return errno;
        }
        return 0;
    }

private:
    iconv_t cd_;
};

Converter& encoder()
{
    thread_local Converter c("CP932", "UTF-8");
    return c;
}

Converter& decoder()
{
    thread_local Converter c("UTF-8", "CP932");
    return c;
}

// Length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
std::size_t utf8Length(unsigned char b)
{
    if (b >= 0xF0)
        return 4;
    if (b >= 0xE0)
        return 3;
    if (b >= 0xC0)
        return 2;
    return 1;
}

bool isLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isTrailByte(unsigned char b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

}  // namespace

QByteArray encode(const QString& s)
{
    const QByteArray utf8 = s.toUtf8();  // lone surrogates become U+FFFD, hence "?"
    QByteArray out;
    out.reserve(utf8.size());
    Converter& c = encoder();
    if (!c.valid()) {
        for (const QChar ch : s)
            out.append(ch.unicode() < 0x80 ? static_cast<char>(ch.unicode()) : '?');
        return out;
    }
    c.reset();
    const char* in = utf8.constData();
    std::size_t left = static_cast<std::size_t>(utf8.size());
    while (left > 0) {
        if (c.run(in, left, out) == 0)
            break;
        // A character the code page cannot hold (or a broken sequence): one "?" for it.
        const std::size_t n = std::min(left, utf8Length(static_cast<unsigned char>(*in)));
        out.append('?');
        in += n;
        left -= n;
        c.reset();
    }
    return out;
}

QString decode(const QByteArray& bytes)
{
    Converter& c = decoder();
    if (!c.valid()) {
        QString out;
        for (const char b : bytes)
            out.append(static_cast<unsigned char>(b) < 0x80 ? QChar(b) : QChar(0xFFFD));
        return out;
    }
    QByteArray utf8;
    utf8.reserve(bytes.size() * 3 / 2);
    c.reset();
    const char* in = bytes.constData();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        if (c.run(in, left, utf8) == 0)
            break;
        // An invalid or unassigned sequence: a well-formed pair counts as one character.
        const auto b0 = static_cast<unsigned char>(in[0]);
        std::size_t n = 1;
        if (left >= 2 && isLeadByte(b0) && isTrailByte(static_cast<unsigned char>(in[1])))
            n = 2;
        utf8.append("\xEF\xBF\xBD");
        in += n;
        left -= n;
        c.reset();
    }
    return QString::fromUtf8(utf8);
}

int charWidth(char32_t ucs4)
{
    if (ucs4 <= 0x7F || (ucs4 >= 0xFF61 && ucs4 <= 0xFF9F))
        return 1;
    return 2;
}

namespace {

// Width and length (in UTF-16 units) of the character at s[i].
int widthAt(const QString& s, qsizetype i, int& units)
{
    const QChar c = s.at(i);
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
        units = 2;
        return 2;
    }
    units = 1;
    return charWidth(c.unicode());
}

}  // namespace

int byteWidth(const QString& s)
{
    int total = 0;
    for (qsizetype i = 0; i < s.size();) {
        int units = 1;
        total += widthAt(s, i, units);
        i += units;
    }
    return total;
}

QString leftBytes(const QString& s, int maxBytes)
{
    int total = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        int units = 1;
        const int w = widthAt(s, i, units);
        if (total + w > maxBytes)
            break;
        total += w;
        i += units;
    }
    return s.left(i);
}

}  // namespace cp932
