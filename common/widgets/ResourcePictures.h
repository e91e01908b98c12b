#pragma once

#include <QPixmap>

class QSize;
class QString;

namespace ctl {
class PictureBox;
}

// The program's own pictures, named by the resource identifiers the windows
// ask for ("BMP_GRABAR", the pale band behind bars, pages and docked panes;
// "ID_FOLDER", the folder on the browse buttons),
// drawn at the size asked for. A null picture for an unknown identifier.
// Pictures of one identifier and size are drawn once and shared.
QPixmap ResourcePicture(const QString& id, const QSize& size);

// The box's picture: the resource picture at the box's present size, drawn
// when the box is first painted, so a screen loaded hidden draws none.
void SetResourcePictureWhenShown(ctl::PictureBox* box, const QString& id);
