#include "common/widgets/ResourcePictures.h"

#include "platform/controls/PictureBox.h"

#include <QCache>
#include <QLinearGradient>
#include <algorithm>
#include <QPainter>
#include <QPen>
#include <QSize>
#include <QString>

namespace {

QPixmap drawGradientBand(const QSize& size)
{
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

// A closed manila folder on a clear ground, for the browse buttons.
QPixmap drawFolder(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    p.setPen(QPen(QColor(156, 116, 18), std::max(1.0, w / 16)));
    p.setBrush(QColor(236, 190, 70));
    p.drawRoundedRect(QRectF(w * 0.06, h * 0.16, w * 0.40, h * 0.22), w * 0.05, w * 0.05);
    p.setBrush(QColor(250, 212, 100));
    p.drawRoundedRect(QRectF(w * 0.06, h * 0.28, w * 0.88, h * 0.60), w * 0.06, w * 0.06);
    return pm;
}

// Drawn pictures by identifier and size, their cost in kilobytes. The bound
// keeps a few dozen page sizes; pages still showing one keep it alive anyway.
QCache<QString, QPixmap>& drawnPictures()
{
    static QCache<QString, QPixmap> cache(48 * 1024);
    return cache;
}

}  // namespace

QPixmap ResourcePicture(const QString& id, const QSize& size)
{
    const bool band = id == QLatin1String("BMP_GRABAR");
    if ((!band && id != QLatin1String("ID_FOLDER")) || size.isEmpty())
        return QPixmap();
    const QString key = QStringLiteral("%1:%2x%3").arg(id).arg(size.width()).arg(size.height());
    QCache<QString, QPixmap>& cache = drawnPictures();
    if (const QPixmap* hit = cache.object(key))
        return *hit;
    const QPixmap pm = band ? drawGradientBand(size) : drawFolder(size);
    const qint64 kb = std::max<qint64>(1, qint64(size.width()) * size.height() * pm.depth() / 8 / 1024);
    cache.insert(key, new QPixmap(pm), kb);
    return pm;
}

void SetResourcePictureWhenShown(ctl::PictureBox* box, const QString& id)
{
    if (!box)
        return;
    const QSize size = box->size();
    box->setPictureMaker([id, size] { return ResourcePicture(id, size); });
}
