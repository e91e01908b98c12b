#pragma once

#include <QByteArray>
#include <QString>

namespace report {

// What a Windows metafile's own bytes must hold before a converter is let
// near it: the header's sizes and counts within the file, every record of
// the chain inside it up to the end record, and an EMF frame some paper could
// hold. The converters trust these figures (a record claiming gigabytes is
// allocated, a string past its record is read), so a file that fails here is
// refused as unreadable.
class MetafileCheck {
public:
    enum class Kind { None, Wmf, Emf };

    // An EMF frame side beyond any paper (A0's long side is 1189 mm), in the
    // frame's hundredths of a millimetre.
    static constexpr qint64 kMaxFrameSide = 200000;

    // The kind by the header's signature alone.
    static Kind kindOf(const QByteArray& data);
    // Empty when the file may go to its converter; else why not.
    static QString refusal(const QByteArray& data);
    // The EMF frame in twips, computed in 64 bits; false for a frame that is
    // empty, inverted or larger than kMaxFrameSide.
    static bool emfFrameTwips(const QByteArray& data, double* widthTwips, double* heightTwips);

private:
    static QString emfRefusal(const QByteArray& data);
    static QString wmfRefusal(const QByteArray& data);
};

}  // namespace report
