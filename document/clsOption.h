#pragma once

#include "platform/vb/Variant.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The option set of a report, group or property: 57 named value items, each
// with its digits, rounding method, calculation method and settings, plus the
// report's price-band rounding that overrides the rounding of price items.
// Screens and the printer ask it, mostly by item name, for what HasuShori
// takes (Round, RoundKeta) and for a number box's format and range.
//
// An item is addressed by number (1 to 57; a text that reads as a number is a
// number) or by its exact name. Writing through a reference that names no item
// is ignored; reading through one raises vb::VbError 9.
class clsOption {
public:
    // An item reference: a number, or a name matched exactly from item 1 up.
    class Ref {
    public:
        Ref(int no) : number_(no), isNumber_(true) {}
        Ref(const char* name) : Ref(QString::fromUtf8(name)) {}
        Ref(const QString& text);
        Ref(const vb::Variant& value);

        bool isNumber() const { return isNumber_; }
        int number() const { return number_; }
        const QString& name() const { return name_; }

    private:
        int number_ = 0;
        bool isNumber_ = false;
        QString name_;
    };

    static constexpr int kItemCount = 57;
    static constexpr int kBandCount = 7;

    clsOption();  // reset to the defaults

    void SetDefault();
    int ArrayCount() const { return static_cast<int>(items_.size()); }

    QString Naiyo(const Ref& ref) const;
    void Naiyo(const Ref& ref, const QString& value);
    std::int32_t Settei(const Ref& ref) const;
    void Settei(const Ref& ref, std::int32_t value);
    std::int32_t Settei2(const Ref& ref) const;
    void Settei2(const Ref& ref, std::int32_t value);
    std::int16_t KetaKbn(const Ref& ref) const;
    void KetaKbn(const Ref& ref, std::int16_t value);
    std::int32_t Keta(const Ref& ref) const;
    void Keta(const Ref& ref, std::int32_t value);
    std::int16_t Waseki(const Ref& ref) const;
    void Waseki(const Ref& ref, std::int16_t value);

    // The method for rounding `value`: method 7 truncates from 10^Keta up and
    // rounds up below; a price item under price-band rounding takes the band
    // method instead.
    std::int32_t Round(const Ref& ref, double value) const;
    // Sets the item's stored method; `value` plays no part in it.
    void Round(const Ref& ref, double value, std::int32_t method);
    // The item's stored method as set, before switching and price bands (what
    // the option rows keep).
    std::int32_t RoundMethod(const Ref& ref) const;
    // The digit position for `value` in HasuShori's convention; price items
    // under price-band rounding take their band's position; the name "評価額"
    // with Settei 2 gives 4 (a numeric reference does not).
    std::int16_t RoundKeta(const Ref& ref, double value) const;

    QString FormatString(const Ref& ref) const;
    double MinValue(const Ref& ref) const;
    double MaxValue(const Ref& ref) const;

    std::int16_t KakakuRound() const { return kakakuRound_; }
    void KakakuRound(std::int16_t value) { kakakuRound_ = value; }
    std::int16_t KakakuRoundType() const { return kakakuRoundType_; }
    void KakakuRoundType(std::int16_t value) { kakakuRoundType_ = value; }
    // Bands 1 to 7; reading another band raises 9, writing one is ignored.
    std::int16_t MarumeKeta(int band) const;
    void MarumeKeta(int band, std::int16_t position);

    // The fixed land-area sentence chosen by Settei of "地積".
    QString KoteiBun_CHISEKI() const;

    // The band (1 to 7) that price-band rounding puts `value` in.
    static int priceBand(double value);

private:
    struct Item {
        QString naiyo;
        std::int32_t settei = 0;
        std::int16_t ketaKbn = 0;
        std::int32_t keta = 0;
        std::int32_t round = 0;
        std::int16_t waseki = 0;
        bool price = false;
        std::int32_t settei2 = 0;
    };

    int indexOf(const Ref& ref) const;  // 0-based; -1 when no item
    const Item& item(const Ref& ref) const;  // raises 9 when no item
    Item* itemOrNull(const Ref& ref);
    QString numberLimit(const Ref& ref) const;

    std::vector<Item> items_;
    std::int16_t kakakuRound_ = 0;
    std::int16_t kakakuRoundType_ = 0;
    std::array<std::int16_t, kBandCount> marumeKeta_{};
};
