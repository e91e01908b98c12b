#pragma once

struct BuildingField;
namespace ctl {
class ImNumber;
}

// The engine's number fields on a screen's number boxes: value (or empty),
// formula text in the tag, format and limits, enabled, border, read-only and
// the colours of a computed (255), typed (black) and summed (16711680) field;
// and a typed value read back.
class BuildingFieldBinder {
public:
    static void Show(const BuildingField& field, ctl::ImNumber* box, bool formats);
    static void Read(BuildingField& field, const ctl::ImNumber* box);
};
