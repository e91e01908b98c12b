#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The small pictures of the property kinds and steps ("ID_TOTI", "ID_STEP", ...),
// shared by the tree window, the property dialog and the screens' headers.
QIcon PropertyIcon(const QString& imageKey);
// The same picture drawn `size` pixels square; a null picture for an unknown key.
QPixmap PropertyPicture(const QString& imageKey, int size);
// Every picture key PropertyIcon knows.
QStringList PropertyIconKeys();
