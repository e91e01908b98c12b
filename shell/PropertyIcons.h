#pragma once

#include <QIcon>
#include <QString>

// The small pictures of the property kinds and steps ("ID_TOTI", "ID_STEP", ...),
// shared by the tree window and the property dialog.
QIcon PropertyIcon(const QString& imageKey);
// Every picture key PropertyIcon knows.
QStringList PropertyIconKeys();
