#pragma once

// Small Windows metafiles written byte by byte: a red filled rectangle or a
// line of text on a frame of known size, as catalogues of older reports hold them.

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cstdint>

namespace metafile_craft {

inline void put16(QByteArray& b, std::uint16_t v)
{
    char bytes[2];
    qToLittleEndian(v, bytes);
    b.append(bytes, 2);
}

inline void put32(QByteArray& b, std::uint32_t v)
{
    char bytes[4];
    qToLittleEndian(v, bytes);
    b.append(bytes, 4);
}

// A placeable WMF of `w` x `h` units at 1440 units per inch around its records
// (the end record included), the largest of which has `maxRecordWords` words;
// `objects` is the size of its object table.
inline QByteArray wmfAround(const QByteArray& records, std::uint16_t w, std::uint16_t h,
                            std::uint32_t maxRecordWords, std::uint16_t objects = 1)
{
    QByteArray header;
    put16(header, 1);     // memory metafile
    put16(header, 9);     // header words
    put16(header, 0x0300);
    put32(header, std::uint32_t((18 + records.size()) / 2));
    put16(header, objects);
    put32(header, maxRecordWords);
    put16(header, 0);
    QByteArray placeable;
    put32(placeable, 0x9AC6CDD7u);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, 0);
    put16(placeable, w);
    put16(placeable, h);
    put16(placeable, 1440);
    put32(placeable, 0);
    std::uint16_t sum = 0;
    for (int i = 0; i < placeable.size(); i += 2)
        sum ^= qFromLittleEndian<std::uint16_t>(placeable.constData() + i);
    put16(placeable, sum);
    return placeable + header + records;
}

// A placeable WMF of `w` x `h` units (1440 to the inch) around the records,
// which end with EOF; `objects` is the size of its object table.
inline QByteArray placeableWmf(std::uint16_t w, std::uint16_t h, QByteArray records, std::uint16_t objects)
{
    put32(records, 3);
    put16(records, 0x0000);  // EOF
    std::uint32_t largest = 0;
    for (int at = 0; at + 4 <= records.size();) {
        const std::uint32_t words = qFromLittleEndian<std::uint32_t>(records.constData() + at);
        largest = std::max(largest, words);
        at += int(words * 2);
    }
    return wmfAround(records, w, h, largest, objects);
}

// One WMF record: its size in words, function and word parameters.
inline void wmfRecord(QByteArray& records, std::uint16_t function, std::initializer_list<std::uint16_t> params)
{
    put32(records, 3 + std::uint32_t(params.size()));
    put16(records, function);
    for (std::uint16_t p : params)
        put16(records, p);
}

// A placeable WMF of `widthInch` x `heightInch` (at 1440 units per inch),
// a red rectangle over its whole frame.
inline QByteArray wmf(double widthInch, double heightInch)
{
    const auto w = static_cast<std::uint16_t>(widthInch * 1440);
    const auto h = static_cast<std::uint16_t>(heightInch * 1440);
    QByteArray records;
    wmfRecord(records, 0x020B, {0, 0});                  // SETWINDOWORG y, x
    wmfRecord(records, 0x020C, {h, w});                  // SETWINDOWEXT y, x
    wmfRecord(records, 0x02FC, {0, 0x00FF, 0x0000, 0});  // CREATEBRUSHINDIRECT solid, colour 0x000000FF (red)
    wmfRecord(records, 0x012D, {0});                     // SELECTOBJECT 0
    wmfRecord(records, 0x041B, {h, w, 0, 0});            // RECTANGLE bottom, right, top, left
    return placeableWmf(w, h, records, 1);
}

// A placeable WMF of `widthInch` x `heightInch` holding only `text` (ASCII),
// black in a font `heightInch` / 4 high, written from the top left corner, as
// the captions of catalogue drawings are.
inline QByteArray wmfText(double widthInch, double heightInch, const QByteArray& text)
{
    const auto w = static_cast<std::uint16_t>(widthInch * 1440);
    const auto h = static_cast<std::uint16_t>(heightInch * 1440);
    QByteArray records;
    wmfRecord(records, 0x020B, {0, 0});  // SETWINDOWORG y, x
    wmfRecord(records, 0x020C, {h, w});  // SETWINDOWEXT y, x
    QByteArray font;                     // LOGFONT
    put16(font, static_cast<std::uint16_t>(-(h / 4)));  // character height
    put16(font, 0);                                     // width
    put16(font, 0);                                     // escapement
    put16(font, 0);                                     // orientation
    put16(font, 700);                                   // bold
    font.append("\0\0\0\0\0\0\0\0", 8);           // italic .. pitch and family
    font.append("Arial");
    font.append(QByteArray(32 - 5, '\0'));
    put32(records, 3 + std::uint32_t(font.size() / 2));
    put16(records, 0x02FB);  // CREATEFONTINDIRECT
    records.append(font);
    wmfRecord(records, 0x012D, {0});              // SELECTOBJECT 0
    wmfRecord(records, 0x0209, {0x0000, 0x0000});  // SETTEXTCOLOR black
    wmfRecord(records, 0x0102, {1});              // SETBKMODE transparent
    QByteArray padded = text;
    if (padded.size() % 2)
        padded.append('\0');
    put32(records, 3 + 1 + std::uint32_t(padded.size() / 2) + 2);
    put16(records, 0x0521);  // TEXTOUT length, text, y, x
    put16(records, static_cast<std::uint16_t>(text.size()));
    records.append(padded);
    put16(records, static_cast<std::uint16_t>(h / 8));
    put16(records, static_cast<std::uint16_t>(w / 16));
    return placeableWmf(w, h, records, 1);
}

// An EMF of a `widthMm` x `heightMm` frame drawn on a 96 dpi device around
// its records (the end record included), `count` of them besides the header.
inline QByteArray emfAround(const QByteArray& records, std::uint32_t count, int widthMm, int heightMm)
{
    const std::uint32_t wPx = std::uint32_t(widthMm / 25.4 * 96);
    const std::uint32_t hPx = std::uint32_t(heightMm / 25.4 * 96);
    QByteArray header;
    put32(header, 1);
    put32(header, 88);
    put32(header, 0); put32(header, 0); put32(header, wPx); put32(header, hPx);                    // bounds
    put32(header, 0); put32(header, 0); put32(header, widthMm * 100); put32(header, heightMm * 100);  // frame
    put32(header, 0x464D4520u);
    put32(header, 0x10000);
    put32(header, std::uint32_t(88 + records.size()));
    put32(header, count + 1);
    put16(header, 2);
    put16(header, 0);
    put32(header, 0); put32(header, 0); put32(header, 0);
    put32(header, 794); put32(header, 1123);   // device in pixels (A4 at 96 dpi)
    put32(header, 210); put32(header, 297);    // device in millimetres
    return header + records;
}

// An EMF whose frame is `widthMm` x `heightMm`, drawn on a 96 dpi device,
// a red rectangle over the frame.
inline QByteArray emf(int widthMm, int heightMm)
{
    const std::uint32_t wPx = std::uint32_t(widthMm / 25.4 * 96);
    const std::uint32_t hPx = std::uint32_t(heightMm / 25.4 * 96);
    QByteArray records;
    put32(records, 39); put32(records, 24); put32(records, 1);          // CREATEBRUSHINDIRECT #1
    put32(records, 0); put32(records, 0x000000FF); put32(records, 0);   // solid red
    put32(records, 37); put32(records, 12); put32(records, 1);          // SELECTOBJECT #1
    put32(records, 43); put32(records, 24);                             // RECTANGLE
    put32(records, 0); put32(records, 0); put32(records, wPx); put32(records, hPx);
    put32(records, 14); put32(records, 20); put32(records, 0); put32(records, 16); put32(records, 20);  // EOF
    return emfAround(records, 4, widthMm, heightMm);
}

// An EMF costly to draw though small: `count` filled triangles (POLYGON16,
// 40 bytes each), every one spanning most of a `widthMm` x `heightMm` frame,
// in a brush of their own colour.
inline QByteArray emfTriangles(int count, int widthMm, int heightMm)
{
    const auto wPx = std::uint16_t(widthMm / 25.4 * 96);
    const auto hPx = std::uint16_t(heightMm / 25.4 * 96);
    QByteArray records;
    put32(records, 39); put32(records, 24); put32(records, 1);          // CREATEBRUSHINDIRECT #1
    put32(records, 0); put32(records, 0x00008040); put32(records, 0);
    put32(records, 37); put32(records, 12); put32(records, 1);          // SELECTOBJECT #1
    for (int i = 0; i < count; ++i) {
        const std::uint16_t x = std::uint16_t(wPx * (i % 5) / 5);
        const std::uint16_t y = std::uint16_t(hPx * (i % 7) / 7);
        put32(records, 86); put32(records, 40);                         // POLYGON16
        put32(records, 0); put32(records, 0); put32(records, wPx); put32(records, hPx);
        put32(records, 3);
        put16(records, 0); put16(records, 0);
        put16(records, wPx); put16(records, y);
        put16(records, x); put16(records, hPx);
    }
    put32(records, 14); put32(records, 20); put32(records, 0); put32(records, 16); put32(records, 20);  // EOF
    return emfAround(records, std::uint32_t(count) + 3, widthMm, heightMm);
}

}  // namespace metafile_craft
