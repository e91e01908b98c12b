/*
 * A push button without Qt's auto-default, whose icon size follows its picture; a null picture
 * clears the icon and leaves the icon size alone.
 */
#include "platform/controls/SSCommand.h"

namespace ctl {

SSCommand::SSCommand(QWidget* parent) : SSCommand(QString(), parent) {}

SSCommand::SSCommand(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

void SSCommand::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    setIcon(QIcon(picture));
    if (!picture.isNull())
        setIconSize(picture.size());
}

}  // namespace ctl
