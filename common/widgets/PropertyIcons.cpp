/*
 * Draws small square pictures, a white mark on a coloured rounded tile, from one table of keys.
 * PropertyPicture looks up the key and paints afresh at each call, PropertyIcon wraps its 16 pixel
 * result, and PropertyIconKeys lists the keys in table order.
 */
#include "common/widgets/PropertyIcons.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// Marks are read as UTF-8, keys and colours as Latin-1, so those two must stay plain ASCII.
const struct {
    const char* key;
    const char* mark;
    const char* colour;
} kPropertyPictures[] = {
    {"ID_NAVI", "ナ", "#2e7d32"},   {"ID_HYOKA", "評", "#1565c0"},    {"ID_FOLDER", "G", "#c99a06"},
    {"ID_TOTI", "土", "#6d4c41"},   {"ID_TATE", "建", "#455a64"},     {"ID_FUZOKU", "附", "#78909c"},
    {"ID_MAN", "マ", "#5e35b1"},    {"ID_SHUEKI", "収", "#00838f"},   {"ID_HYOJUN", "標", "#ad1457"},
    {"ID_SIKITI", "外", "#8d6e63"}, {"ID_HIJUN", "比", "#00695c"},    {"ID_MAN_SIKITI", "敷", "#7e57c2"},
    {"ID_RYUBOKU", "木", "#558b2f"}, {"ID_KYOYO", "供", "#ef6c00"},   {"ID_MOUSITATE", "申", "#a1887f"},
    {"ID_STEP", "▶", "#9e9e9e"},    {"ID_ACE", "▲", "#616161"},      {"ID_DEC", "▼", "#616161"},
};

}  // namespace

QPixmap PropertyPicture(const QString& imageKey, int size)
{
    for (const auto& p : kPropertyPictures) {
        if (imageKey != QLatin1String(p.key))
            continue;
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter painter(&pm);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(QString::fromLatin1(p.colour)));
        painter.setPen(Qt::NoPen);
        // The half pixel inset keeps the tile within the pixmap: at size 16 it runs from 0.5 to
        // 15.5 with a corner radius of 3.
        painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size * 3.0 / 16, size * 3.0 / 16);
        painter.setPen(Qt::white);
        QFont f = painter.font();
        // Size 16 gives 11 pixels; size 1 would give 0, which Qt does not accept as a pixel size,
        // hence the floor of 1.
        f.setPixelSize(std::max(1, size * 11 / 16));
        f.setBold(true);
        painter.setFont(f);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUtf8(p.mark));
        return pm;
    }
    return QPixmap();
}

QIcon PropertyIcon(const QString& imageKey)
{
    const QPixmap pm = PropertyPicture(imageKey, 16);
    return pm.isNull() ? QIcon() : QIcon(pm);
}

QStringList PropertyIconKeys()
{
    QStringList keys;
    for (const auto& p : kPropertyPictures)
        keys << QString::fromLatin1(p.key);
    return keys;
}
