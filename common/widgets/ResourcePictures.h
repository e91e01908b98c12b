#pragma once

#include <QPixmap>

class QSize;
class QString;

// The program's own pictures, named by the resource identifiers the windows
// ask for ("BMP_GRABAR", the pale band behind bars, pages and docked panes),
// drawn at the size asked for. A null picture for an unknown identifier.
QPixmap ResourcePicture(const QString& id, const QSize& size);
