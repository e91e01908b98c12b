#include "common/widgets/ResourcePictures.h"

#include <QLinearGradient>
#include <algorithm>
#include <QPainter>
#include <QSize>
#include <QString>

QPixmap ResourcePicture(const QString& id, const QSize& size)
{
    if (id != QLatin1String("BMP_GRABAR") || size.isEmpty())
        return QPixmap();
    QPixmap pm(size);
    QPainter p(&pm);
    // Pale enough for black text anywhere on it.
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0.0, QColor(218, 229, 242));
    g.setColorAt(std::min(1.0, 120.0 / size.height()), QColor(244, 247, 251));
    g.setColorAt(1.0, QColor(255, 255, 255));
    p.fillRect(pm.rect(), g);
    return pm;
}
