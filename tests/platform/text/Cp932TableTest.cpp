// Checks over the whole code page rather than picked characters.
#include "platform/text/Cp932.h"

#include <gtest/gtest.h>

TEST(Cp932Table, EveryCharacterRoundTripsAndItsWidthIsItsByteCount)
{
    int characters = 0;
    auto check = [&](const QByteArray& bytes) {
        const QString text = cp932::decode(bytes);
        if (text.contains(QChar(0xFFFD)))
            return;
        ++characters;
        ASSERT_EQ(text.size(), 1) << bytes.toHex().constData();
        // Duplicated codes (NEC and IBM selections) encode to one of them; the character stays.
        EXPECT_EQ(cp932::decode(cp932::encode(text)), text) << bytes.toHex().constData();
        EXPECT_EQ(cp932::encode(text).size(), bytes.size()) << bytes.toHex().constData();
        EXPECT_EQ(cp932::byteWidth(text), bytes.size()) << bytes.toHex().constData();
    };
    for (int b = 0; b < 0x100; ++b)
        check(QByteArray(1, static_cast<char>(b)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F)
                continue;
            QByteArray pair;
            pair.append(static_cast<char>(lead));
            pair.append(static_cast<char>(trail));
            check(pair);
        }
    }
    // 128 ASCII, 63 half-width katakana, and the double-byte set with the user area.
    EXPECT_GT(characters, 128 + 63 + 7000);
}
