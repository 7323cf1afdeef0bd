// Character portraits (110 x 130): a bust on a background of the
// character's own colour. No name is written on them: the line says who speaks.
#include "mk.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace mk {

QImage drawPortrait(const QString &, const QString &name, QColor coat, QColor hair, const QString &moodName)
{
    // nobody in the portrait's place: the empty well of the window frame
    if (moodName == QLatin1String("empty"))
        return drawWindowFrame().copy(648, 448, 110, 130).convertToFormat(QImage::Format_RGB32);
    const Mood mood = parseMood(moodName);
    const int S = 3; // drawn large, then reduced for smooth edges
    QImage big(110 * S, 130 * S, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        const double lum = 0.3 * coat.redF() + 0.59 * coat.greenF() + 0.11 * coat.blueF();
        QColor bgc = coat;
        if (mood == Mood::Silhouette || mood == Mood::Hooded)
            bgc = mix(coat, QColor(110, 120, 160), 0.6);
        if (lum > 0.6)
            bgc = mix(shade(coat, 0.55), QColor(90, 100, 140), 0.3);
        QRadialGradient g(QPointF(big.width() * 0.42, big.height() * 0.34), big.width() * 0.9);
        g.setColorAt(0, mix(bgc, QColor(255, 248, 236), 0.42));
        g.setColorAt(0.55, shade(bgc, 0.8));
        g.setColorAt(1, shade(bgc, 0.35));
        p.fillRect(big.rect(), g);
        // faint diagonal weave
        p.setPen(QPen(QColor(255, 255, 255, 14), 2));
        for (int x = -big.height(); x < big.width(); x += 14)
            p.drawLine(QPointF(x, big.height()), QPointF(x + big.height(), 0));
        if (mood == Mood::Silhouette) {
            QRadialGradient halo(QPointF(big.width() * 0.5, big.height() * 0.4), big.width() * 0.45);
            halo.setColorAt(0, QColor(220, 226, 255, 110));
            halo.setColorAt(1, QColor(220, 226, 255, 0));
            p.fillRect(big.rect(), halo);
        }
        bust(p, QRectF(0, 0, big.width(), big.height()), bustStyleFor(name, coat, hair), mood);
        // soft vignette at the edges
        QRadialGradient v(QPointF(big.width() / 2.0, big.height() * 0.45), big.height() * 0.75);
        v.setColorAt(0.6, QColor(0, 0, 0, 0));
        v.setColorAt(1, QColor(0, 0, 0, 120));
        p.fillRect(big.rect(), v);
    }
    QImage img = big.scaled(110, 130, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // frame
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 168, 100), 1));
    p.drawRect(QRectF(0.5, 0.5, 109, 129));
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.drawRect(QRectF(1.5, 1.5, 107, 127));
    p.end();

    return img.convertToFormat(QImage::Format_RGB32);
}

} // namespace mk
