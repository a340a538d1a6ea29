/*
 * Paints the toolbar icons, the connection lamp and the dialogs' decorative pictures with QPainter
 * instead of loading image files. Each public function fills a transparent pixmap and scales the
 * painter so the drawing code can work on a fixed grid. Icons use a 24-unit grid; decorations use
 * 48 units, or 96 wide for "Red". A chain of string comparisons then picks the drawing by name.
 * Shared helpers draw the disk, arrow, chip, relay and magnifier for several pictures. When no
 * name matches, the caller returns an empty icon or pixmap instead of a blank one.
 */
#include "app/iconos_barra.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The shared palette: outlines, folder, disk and ink blue, paper, and the green, red and grey
// accents used across the icons.
const QColor kContorno(40, 40, 60);
const QColor kCarpeta(236, 196, 80);
const QColor kDisco(60, 100, 190);
const QColor kPapel(250, 250, 245);
const QColor kVerde(40, 160, 60);
const QColor kRojo(210, 40, 40);
const QColor kGris(120, 120, 130);

// Draws the whole disk relative to r, so it keeps its shape at any size. The label takes the lower
// half at 60% width, and the shutter takes the top 30% at half width.
void srDisquete(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kContorno, 1));
    p.setBrush(kDisco);
    p.drawRoundedRect(r, 1.5, 1.5);
    p.setBrush(kPapel);
    p.drawRect(QRectF(r.x() + r.width() * 0.2, r.y() + r.height() * 0.5, r.width() * 0.6, r.height() * 0.5 - 1));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(r.x() + r.width() * 0.25, r.y() + 1, r.width() * 0.5, r.height() * 0.3));
}

// The arrowhead is built from the tip backwards. The shaft reversed from hasta is cut to 5 units,
// and two copies rotated by plus and minus 35 degrees give the two barbs, both starting at the
// tip.
void srFlecha(QPainter& p, QPointF desde, QPointF hasta, const QColor& c)
{
    p.setPen(QPen(c, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(desde, hasta);
    QLineF l(hasta, desde);
    l.setLength(5);
    QLineF a = l, b = l;
    a.setAngle(l.angle() + 35);
    b.setAngle(l.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

// Four pins are spread evenly from 2 units inside each side. For a width of 12 the step is (12 -
// 4) / 3, about 2.67, putting the pins at x + 2, 4.67, 7.33 and 10. They stick out 2 units above
// and below the body, so the body drawn afterwards does not cover them.
void srChip(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kContorno, 1));
    for (int i = 0; i < 4; ++i) {
        const double x = r.x() + 2 + i * (r.width() - 4) / 3;
        p.drawLine(QPointF(x, r.y() - 2), QPointF(x, r.y()));
        p.drawLine(QPointF(x, r.bottom()), QPointF(x, r.bottom() + 2));
    }
    p.setBrush(QColor(50, 50, 55));
    p.drawRect(r);
}

// Returns true only when the name matched and something was drawn. All coordinates are on the 24 x
// 24 grid set up by the caller.
bool srDibujar(QPainter& p, const QString& s)
{
    if (s == "Btn_Abrir") {
        p.setPen(QPen(kContorno, 1));
        p.setBrush(kCarpeta.darker(115));
        // The back of the folder goes first; the front flap drawn next overlaps it, which gives
        // the open look.
        p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(9, 6), QPointF(11, 8), QPointF(20, 8), QPointF(20, 19), QPointF(2, 19)}));
        p.setBrush(kCarpeta);
        p.drawPolygon(QPolygonF({QPointF(2, 19), QPointF(6, 11), QPointF(23, 11), QPointF(19, 19)}));
    } else if (s == "Btn_Guardar") {
        srDisquete(p, QRectF(3, 3, 18, 18));
    } else if (s == "Btn_Guardar_Como") {
        // A smaller disk in the top left leaves the lower right corner free for the pencil.
        srDisquete(p, QRectF(2, 2, 15, 15));
        // A pencil: the same list under another name.
        p.setPen(QPen(kContorno, 1));
        p.setBrush(QColor(240, 170, 40));
        p.drawPolygon(QPolygonF({QPointF(12, 20), QPointF(20, 12), QPointF(23, 15), QPointF(15, 23), QPointF(11, 23)}));
    } else if (s == "Btn_Agregar") {
        p.setPen(QPen(kContorno, 1));
        p.setBrush(QColor(225, 225, 230));
        p.drawRoundedRect(QRectF(2, 4, 13, 17), 2, 2);
        p.setBrush(kVerde);
        p.drawEllipse(QPointF(17, 15), 6.5, 6.5);
        p.setPen(QPen(Qt::white, 2.2));
        p.drawLine(QPointF(17, 11), QPointF(17, 19));
        p.drawLine(QPointF(13, 15), QPointF(21, 15));
    } else if (s == "Btn_Errores") {
        p.setPen(QPen(kContorno, 1));
        p.setBrush(QColor(250, 205, 40));
        p.drawPolygon(QPolygonF({QPointF(12, 2), QPointF(23, 21), QPointF(1, 21)}));
        // Round caps make the exclamation bar and the dot read clearly at small sizes.
        p.setPen(QPen(Qt::black, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 8), QPointF(12, 14));
        p.drawPoint(QPointF(12, 18));
    } else if (s == "Command2") {
        // Devices on a bus, found by the magnifier.
        p.setPen(QPen(kContorno, 1.5));
        p.drawLine(QPointF(1, 20), QPointF(23, 20));
        p.setBrush(QColor(225, 225, 230));
        for (double x : {2.0, 9.0}) p.drawRect(QRectF(x, 13, 5, 7));
        p.setPen(QPen(kContorno, 2));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QPointF(15, 9), 5.5, 5.5);
        p.setPen(QPen(kContorno, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 13), QPointF(22.5, 16.5));
    } else if (s == "Btn_Configurar") {
        // A gear.
        QPainterPath rueda;
        const QPointF c(12, 12);
        // Each of the 8 teeth sits every 45 degrees. Its two outer corners are at radius 10, at
        // plus and minus 11 degrees around the tooth's angle, and its two root corners at radius
        // 7.5. The path runs root, tip, tip, root, and each next tooth's first lineTo draws the
        // root edge between teeth.
        for (int i = 0; i < 8; ++i) {
            QLineF d(c, c + QPointF(10, 0));
            d.setAngle(i * 45);
            QLineF a = d, b = d;
            a.setAngle(d.angle() - 11);
            b.setAngle(d.angle() + 11);
            QLineF ai = a, bi = b;
            ai.setLength(7.5);
            bi.setLength(7.5);
            if (i == 0) rueda.moveTo(ai.p2());
            else rueda.lineTo(ai.p2());
            rueda.lineTo(a.p2());
            rueda.lineTo(b.p2());
            rueda.lineTo(bi.p2());
        }
        rueda.closeSubpath();
        QPainterPath hueco;
        hueco.addEllipse(c, 3.2, 3.2);
        p.setPen(QPen(kContorno, 1));
        p.setBrush(kGris);
        // Subtracting the centre circle makes a real hole, so the background shows through instead
        // of a filled disc.
        p.drawPath(rueda.subtracted(hueco));
    } else if (s == "Btn_Escribir") {
        // Changes sent down to the device.
        p.setPen(QPen(kContorno, 1));
        p.setBrush(QColor(225, 225, 230));
        p.drawRoundedRect(QRectF(4, 13, 16, 9), 2, 2);
        p.setBrush(kVerde);
        p.drawEllipse(QPointF(8, 17.5), 1.6, 1.6);
        srFlecha(p, QPointF(12, 1), QPointF(12, 11), kDisco);
    } else if (s == "Btn_Guardar_Memoria") {
        srChip(p, QRectF(2, 4, 12, 9));
        srFlecha(p, QPointF(8, 13.5), QPointF(8, 21), kDisco);
        srDisquete(p, QRectF(14, 12, 9, 10));
    } else if (s == "Btn_Restaurar_Memoria") {
        srChip(p, QRectF(2, 4, 12, 9));
        srDisquete(p, QRectF(14, 12, 9, 10));
        srFlecha(p, QPointF(18, 11), QPointF(15, 5), kVerde);
    } else if (s == "Btn_Reporte") {
        p.setPen(QPen(kContorno, 1));
        p.setBrush(kPapel);
        p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(15, 2), QPointF(20, 7), QPointF(20, 22), QPointF(4, 22)}));
        p.setPen(QPen(kDisco, 1.4));
        for (double y : {9.0, 12.5, 16.0, 19.0}) p.drawLine(QPointF(7, y), QPointF(17, y));
    } else if (s == "Btn_Preferencias") {
        // Sliders.
        p.setPen(QPen(kContorno, 1.6));
        for (double y : {6.0, 12.0, 18.0}) p.drawLine(QPointF(3, y), QPointF(21, y));
        p.setPen(QPen(kContorno, 1));
        p.setBrush(QColor(90, 140, 220));
        p.drawRect(QRectF(13, 3, 4, 6));
        p.drawRect(QRectF(6, 9, 4, 6));
        p.drawRect(QRectF(15, 15, 4, 6));
    } else if (s == "Btn_Registrar_Datos") {
        // A trend line being recorded.
        p.setPen(QPen(kContorno, 1));
        p.drawLine(QPointF(3, 3), QPointF(3, 21));
        p.drawLine(QPointF(3, 21), QPointF(22, 21));
        p.setPen(QPen(kDisco, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4, 17), QPointF(8, 12), QPointF(12, 14), QPointF(16, 7)}));
        // The red recording dot is filled with no outline.
        p.setPen(Qt::NoPen);
        p.setBrush(kRojo);
        p.drawEllipse(QPointF(18.5, 6), 3.5, 3.5);
    } else {
        return false;
    }
    return true;
}

}

QIcon fIconoBarra(const QString& sBoton, int iLado)
{
    // Any iLado works: for 32 the scale is 32/24, about 1.33, and the 24-unit drawing fills the
    // whole pixmap.
    QPixmap pm(iLado, iLado);
    pm.fill(Qt::transparent);
    bool bDibujado = false;
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(iLado / 24.0, iLado / 24.0);
        bDibujado = srDibujar(p, sBoton);
    }
    return bDibujado ? QIcon(pm) : QIcon();
}

QPixmap fImagenEstadoConexion(bool bConectado, int iLado)
{
    QPixmap pm(iLado, iLado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(iLado / 24.0, iLado / 24.0);
    const QColor c = bConectado ? QColor(30, 200, 60) : QColor(225, 35, 35);
    // The gradient centre is set up and left of the lamp's centre, so the lighter spot reads as a
    // highlight on a glass lamp.
    QRadialGradient g(QPointF(9, 8), 11);
    g.setColorAt(0, c.lighter(170));
    g.setColorAt(1, c.darker(130));
    p.setPen(QPen(c.darker(200), 1));
    p.setBrush(g);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    // A plug drawn on the lamp: pins in, or pulled out and crossed.
    p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    if (bConectado) {
        p.drawLine(QPointF(10, 6), QPointF(10, 10));
        p.drawLine(QPointF(14, 6), QPointF(14, 10));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(8, 10, 8, 5), 1.5, 1.5);
        p.drawLine(QPointF(12, 15), QPointF(12, 19));
    } else {
        p.drawLine(QPointF(7.5, 7.5), QPointF(16.5, 16.5));
        p.drawLine(QPointF(16.5, 7.5), QPointF(7.5, 16.5));
    }
    return pm;
}

namespace {

// A relay's front on the 48 grid: case, display, two lamps and terminals on top.
void srRele(QPainter& p, const QRectF& r)
{
    // Every part is placed as a fraction of r: the display spans 64% of the width from 15% down,
    // and the two lamps sit at 70% of the height. One routine serves relays of any size.
    p.setPen(QPen(kContorno, 1.2));
    p.setBrush(QColor(0xB8, 0xB8, 0xB0));
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(QColor(0x30, 0x90, 0x30));
    p.drawRect(QRectF(r.x() + r.width() * 0.18, r.y() + r.height() * 0.15, r.width() * 0.64, r.height() * 0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(kRojo);
    p.drawEllipse(QPointF(r.x() + r.width() * 0.33, r.y() + r.height() * 0.7), r.width() * 0.08, r.width() * 0.08);
    p.setBrush(kVerde);
    p.drawEllipse(QPointF(r.x() + r.width() * 0.67, r.y() + r.height() * 0.7), r.width() * 0.08, r.width() * 0.08);
}

// The handle is laid out from the lens centre at -45 degrees, which points down and right because
// y grows downward, with a length of twice the radius. Only its outer half is drawn, starting at
// the rim. The lens is then painted over it with a fill of alpha 170, so what lies beneath still
// shows.
void srLupa(QPainter& p, QPointF c, double dRadio)
{
    p.setPen(QPen(kContorno, dRadio / 4, Qt::SolidLine, Qt::RoundCap));
    QLineF mango(c, c + QPointF(dRadio, 0));
    mango.setAngle(-45);
    mango.setLength(dRadio * 2);
    p.drawLine(QLineF(mango.pointAt(0.5), mango.p2()));
    p.setPen(QPen(kContorno, dRadio / 5));
    p.setBrush(QColor(200, 230, 255, 170));
    p.drawEllipse(c, dRadio, dRadio);
}

// Same contract as srDibujar, on the 48-unit grid, or 96 x 48 for "Red".
bool srDibujarDecorativa(QPainter& p, const QString& s)
{
    if (s == "Abrir") {
        p.setPen(QPen(kContorno, 1.2));
        p.setBrush(kCarpeta.darker(115));
        p.drawPolygon(QPolygonF({QPointF(3, 10), QPointF(17, 10), QPointF(21, 14), QPointF(42, 14), QPointF(42, 40), QPointF(3, 40)}));
        // The list's sheet in the folder.
        p.setBrush(kPapel);
        p.drawRect(QRectF(10, 6, 26, 22));
        p.setPen(QPen(kDisco, 1.6));
        for (double y : {11.0, 15.5, 20.0}) p.drawLine(QPointF(14, y), QPointF(32, y));
        p.setPen(QPen(kContorno, 1.2));
        p.setBrush(kCarpeta);
        // The front flap is drawn after the sheet, so the sheet looks tucked into the folder.
        p.drawPolygon(QPolygonF({QPointF(3, 40), QPointF(10, 22), QPointF(46, 22), QPointF(39, 40)}));
    } else if (s == "Guardar") {
        p.setPen(QPen(kContorno, 1.2));
        p.setBrush(kPapel);
        p.drawRect(QRectF(4, 4, 22, 26));
        p.setPen(QPen(kDisco, 1.6));
        for (double y : {10.0, 14.5, 19.0, 23.5}) p.drawLine(QPointF(8, y), QPointF(22, y));
        srFlecha(p, QPointF(23, 20), QPointF(31, 28), kVerde);
        srDisquete(p, QRectF(24, 24, 21, 21));
    } else if (s == "Detectar") {
        srRele(p, QRectF(6, 14, 22, 30));
        srLupa(p, QPointF(28, 18), 11);
    } else if (s == "Red") {
        // On a 96 x 48 grid: the PC on the left, the bus along the bottom, four relays on it.
        p.setPen(QPen(kContorno, 1.2));
        p.setBrush(QColor(0xD8, 0xD8, 0xD0));
        p.drawRoundedRect(QRectF(2, 6, 24, 18), 1.5, 1.5);
        p.setBrush(QColor(0x20, 0x50, 0xA0));
        p.drawRect(QRectF(4.5, 8.5, 19, 13));
        p.setBrush(QColor(0xC0, 0xC0, 0xB8));
        p.drawRect(QRectF(11, 24, 6, 4));
        p.drawRoundedRect(QRectF(7, 28, 14, 3), 1, 1);
        p.setPen(QPen(Qt::black, 1.6));
        p.drawLine(QPointF(14, 31), QPointF(14, 42));
        p.drawLine(QPointF(14, 42), QPointF(94, 42));
        // Each relay is 12 wide, so its drop line at x + 6 leaves from its bottom centre (y 36)
        // and meets the bus at y 42. The line is drawn first, and the relay is painted over its
        // top end.
        for (double x : {32.0, 48.0, 64.0, 80.0}) {
            p.setPen(QPen(Qt::black, 1.6));
            p.drawLine(QPointF(x + 6, 36), QPointF(x + 6, 42));
            srRele(p, QRectF(x, 14, 12, 22));
        }
    } else if (s == "Rele") {
        srRele(p, QRectF(11, 4, 26, 40));
    } else if (s == "Nuevo") {
        srRele(p, QRectF(4, 10, 24, 34));
        // The name tag the operator fills.
        p.setPen(QPen(kContorno, 1.2));
        p.setBrush(QColor(255, 245, 190));
        p.drawPolygon(QPolygonF({QPointF(26, 6), QPointF(44, 6), QPointF(44, 20), QPointF(26, 20), QPointF(22, 13)}));
        p.setBrush(kContorno);
        p.drawEllipse(QPointF(27.5, 13), 1.3, 1.3);
        p.setPen(QPen(kDisco, 1.4));
        p.drawLine(QPointF(31, 11), QPointF(41, 11));
        p.drawLine(QPointF(31, 15), QPointF(38, 15));
    } else {
        return false;
    }
    return true;
}

}

QPixmap fImagenDecorativa(const QString& sNombre, QSize tamano)
{
    QPixmap pm(tamano);
    pm.fill(Qt::transparent);
    bool bDibujado = false;
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The grid scaled into the size, centred, its proportions kept.
        const double dAnchoGrilla = sNombre == QLatin1String("Red") ? 96 : 48;
        const double dEscala = std::min(tamano.width() / dAnchoGrilla, tamano.height() / 48.0);
        p.translate((tamano.width() - dAnchoGrilla * dEscala) / 2, (tamano.height() - 48 * dEscala) / 2);
        p.scale(dEscala, dEscala);
        bDibujado = srDibujarDecorativa(p, sNombre);
    }
    // The painter block has closed by now. An unmatched name gives a null pixmap rather than the
    // transparent one.
    return bDibujado ? pm : QPixmap();
}
