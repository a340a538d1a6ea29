#include "app/iconos_barra.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kContorno(40, 40, 60);
const QColor kCarpeta(236, 196, 80);
const QColor kDisco(60, 100, 190);
const QColor kPapel(250, 250, 245);
const QColor kVerde(40, 160, 60);
const QColor kRojo(210, 40, 40);
const QColor kGris(120, 120, 130);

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

bool srDibujar(QPainter& p, const QString& s)
{
    if (s == "Btn_Abrir") {
        p.setPen(QPen(kContorno, 1));
        p.setBrush(kCarpeta.darker(115));
        p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(9, 6), QPointF(11, 8), QPointF(20, 8), QPointF(20, 19), QPointF(2, 19)}));
        p.setBrush(kCarpeta);
        p.drawPolygon(QPolygonF({QPointF(2, 19), QPointF(6, 11), QPointF(23, 11), QPointF(19, 19)}));
    } else if (s == "Btn_Guardar") {
        srDisquete(p, QRectF(3, 3, 18, 18));
    } else if (s == "Btn_Guardar_Como") {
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
