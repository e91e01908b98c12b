#pragma once

class ReportScreenFrame;
struct BuildingField;
namespace ctl {
class ImNumber;
}

// The engine's number fields on a screen's number boxes: value (or empty,
// through the frame, which keeps the box being typed in and refuses a value
// the box cannot hold), formula text in the tag, format and limits, enabled,
// border, read-only and the colours of a computed (255), typed (black) and
// summed (16711680) field; and a typed value read back.
class BuildingFieldBinder {
public:
    // False when the box could not show the value: the field then holds what
    // the box shows.
    static bool Show(ReportScreenFrame& frame, BuildingField& field, ctl::ImNumber* box, bool formats);
    static void Read(BuildingField& field, const ctl::ImNumber* box);
};
