// StrConv vbWide / vbNarrow as on a Japanese system.
#include "platform/vb/VbRuntime.h"

#include <array>

namespace vb {

namespace {

// Full-width forms of U+FF61..U+FF9F, in order.
constexpr char16_t kKanaWide[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3,  // ｡｢｣､･ｦｧｨ
    0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC,  // ｩｪｫｬｭｮｯｰ
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF,  // ｱｲｳｴｵｶｷｸ
    0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF,  // ｹｺｻｼｽｾｿﾀ
    0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD,  // ﾁﾂﾃﾄﾅﾆﾇﾈ
    0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF,  // ﾉﾊﾋﾌﾍﾎﾏﾐ
    0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA,  // ﾑﾒﾓﾔﾕﾖﾗﾘ
    0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,          // ﾙﾚﾛﾜﾝﾞﾟ
};
static_assert(sizeof kKanaWide / sizeof kKanaWide[0] == 0xFF9F - 0xFF61 + 1);

constexpr char16_t kVoicedMark = 0xFF9E;      // ﾞ
constexpr char16_t kSemiVoicedMark = 0xFF9F;  // ﾟ
constexpr char16_t kVu = 0x30F4;              // ヴ

bool takesSemiVoiced(char16_t k)  // ハ ヒ フ ヘ ホ
{
    return k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0;
}

bool takesVoiced(char16_t k)  // カ..チ, ツ テ ト, ハ..ホ; ウ becomes ヴ
{
    if (k >= 0x30AB && k <= 0x30C1)
        return (k - 0x30AB) % 2 == 0;
    if (k == 0x30C4 || k == 0x30C6 || k == 0x30C8)
        return true;
    return takesSemiVoiced(k);
}

// Half-width spelling of the characters U+3000..U+30FF (0 where there is none).
struct Narrow {
    char16_t base = 0;
    char16_t mark = 0;
};

const std::array<Narrow, 0x100>& narrowTable()
{
    static const std::array<Narrow, 0x100> table = [] {
        std::array<Narrow, 0x100> t{};
        for (char16_t h = 0xFF61; h <= 0xFF9F; ++h) {
            const char16_t w = kKanaWide[h - 0xFF61];
            t[w - 0x3000] = {h, 0};
            if (takesVoiced(w))
                t[w + 1 - 0x3000] = {h, kVoicedMark};
            if (takesSemiVoiced(w))
                t[w + 2 - 0x3000] = {h, kSemiVoicedMark};
        }
        t[kVu - 0x3000] = {0xFF73, kVoicedMark};  // ｳﾞ
        t[0x3000 - 0x3000] = {u' ', 0};
        return t;
    }();
    return table;
}

}  // namespace

QString StrConvWide(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (c == u' ') {
            out += QChar(0x3000);
        } else if (c == u'\\') {
            out += QChar(0xFFE5);  // the code page's backslash is its yen sign
        } else if (c == u'"') {
            out += QChar(0x201D);  // ”
        } else if (c == u'\'') {
            out += QChar(0x2019);  // ’
        } else if (c >= 0x21 && c <= 0x7E) {
            out += QChar(static_cast<char16_t>(c + 0xFEE0));
        } else if (c == 0x00A5) {
            out += QChar(0xFFE5);
        } else if (c >= 0xFF61 && c <= 0xFF9F) {
            const char16_t w = kKanaWide[c - 0xFF61];
            const char16_t next = (i + 1 < s.size()) ? s.at(i + 1).unicode() : 0;
            if (next == kVoicedMark && w == 0x30A6) {
                out += QChar(kVu);
                ++i;
            } else if (next == kVoicedMark && takesVoiced(w)) {
                out += QChar(static_cast<char16_t>(w + 1));
                ++i;
            } else if (next == kSemiVoicedMark && takesSemiVoiced(w)) {
                out += QChar(static_cast<char16_t>(w + 2));
                ++i;
            } else {
                out += QChar(w);
            }
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString StrConvNarrow(const QString& s)
{
    const auto& table = narrowTable();
    QString out;
    out.reserve(s.size());
    for (const QChar qc : s) {
        const char16_t c = qc.unicode();
        if (c >= 0xFF01 && c <= 0xFF5E) {
            out += QChar(static_cast<char16_t>(c - 0xFEE0));  // includes ＼ to "\"
        } else if (c == 0xFFE5) {
            out += u'\\';
        } else if (c == 0x201D) {
            out += u'"';
        } else if (c == 0x2019) {
            out += u'\'';
        } else if (c >= 0x3000 && c <= 0x30FF && table[c - 0x3000].base != 0) {
            const Narrow& n = table[c - 0x3000];
            out += QChar(n.base);
            if (n.mark != 0)
                out += QChar(n.mark);
        } else {
            out += qc;
        }
    }
    return out;
}

}  // namespace vb
