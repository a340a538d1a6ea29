// The formatters of every display kind: value labels, enumerations, computed numbers, text values,
// fault and event record texts, LEDs, the colour rule, and what their wrappers write on the view.
#include "vista_prueba.h"

#include "catalogue/configuracion_tipo.h"
#include "catalogue/modelo.h"
#include "catalogue/identificacion_modelo.h"
#include "polling/decodificacion.h"
#include "polling/eventos.h"
#include "polling/formateo.h"
#include "polling/historico.h"
#include "polling/led.h"
#include "polling/textos_valores.h"
#include "polling/valores_calculados.h"
#include "state/estado.h"
#include "state/estado_enlace.h"
#include "state/preferencias.h"

#include <QtTest>

#include <limits>

using Palabras = QVector<qint32>;
Q_DECLARE_METATYPE(Palabras)

namespace {

constexpr qint32 kColorLetra = 0x00123456;
constexpr qint32 kFondoValor = 0x00404000;   // the recorder's back colour of Lbl_Valor

// A property as the poll cycle leaves it before the display pass: markers set, value decoded.
tPropiedad fpDecodificada(qint16 iControlLectura, qint16 iTipoValor, qint16 iModoLectura)
{
    tPropiedad p;
    p.iControlLectura = iControlLectura;
    p.iTipoValor = iTipoValor;
    p.iModoLectura = iModoLectura;
    p.cyValor = -1;
    p.dValor = -1.1;
    p.dValorGrafico = -2.0;
    p.bCargadoEtiquetaValor = iControlLectura == 1 || iControlLectura == 2 || iControlLectura == 8;
    p.bCargadoEnumerado = iControlLectura == 16;
    p.bCargadoLed = iControlLectura == 32;
    p.bInicializado = true;
    return p;
}

// Group 0 holds the given properties (one spare element, as the builder leaves it).
void srModeloCon(const QVector<tPropiedad> &aPropiedades, const QString &sGrupo = QStringLiteral("MEDICIONES"))
{
    aGrupos = QVector<tGrupo>(2);
    aGrupos[0].sNombre = sGrupo;
    aGrupos[0].Propiedades = aPropiedades;
    aGrupos[0].Propiedades.append(tPropiedad());
    aGrupos[0].iNumeroPropiedades = static_cast<qint16>(aPropiedades.size());
    iNumeroGrupos = 1;
}

tPropiedad &P(int k) { return aGrupos[0].Propiedades[k]; }

// The history rows placed by the pair (0, iFallas), as a read of the relay's ring places them, and
// then read: placing them forgets what they held.
void srColocarYLeer(int iFallas)
{
    srColocarAnillo(0, qint16(iFallas));
    for (tPropiedad &p : aGrupos[0].Propiedades) p.bInicializado = true;
}

}

class TstFormateo : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Value label
    void valor_data();
    void valor();
    void valorBloqueEncadenado_data();
    void valorBloqueEncadenado();
    void valorEncadenadoSatura();

    // Colour rule and what the wrappers write
    void colorSegunLectura_data();
    void colorSegunLectura();
    void escribeSoloLoQueCambia();
    void celdaDeTablaNoTocaEtiquetas();
    void indicesInexistentes();

    // Enumerations
    void enumerado_data();
    void enumerado();
    void enumeradoDeBloque();

    // Computed values
    void formula_data();
    void formula();
    void formulaF28();
    void formulaF43YF34();
    void desbalance_data();
    void desbalance();
    void entradasDesbalance();

    // Text values
    void texto_data();
    void texto();
    void textoFijaValoresYEtiqueta();

    // Fault and event records
    void evento_data();
    void evento();

    // LEDs
    void bitLed_data();
    void bitLed();
    void ledInvertido_data();
    void ledInvertido();
    void ledEnlaceYLectura();
    void ledCeldaDeTabla();
};

void TstFormateo::init()
{
    bConectado = true;
    tPreferencias.lColorLetra = kColorLetra;
    tConfiguracionHistorico = {};
    srOlvidarAnillo();
    tDesbalance = {};
    Identificacion = tIdentificacion();
    dValorF43 = 1.0;
}

void TstFormateo::cleanup()
{
    srVaciarModelo();
    bConectado = false;
}

// ---------------------------------------------------------------- value label

void TstFormateo::valor_data()
{
    QTest::addColumn<int>("iTipoValor");
    QTest::addColumn<int>("iModoLectura");
    QTest::addColumn<double>("dMascara");
    QTest::addColumn<double>("dFlotante");
    QTest::addColumn<QString>("sUnidad");
    QTest::addColumn<QString>("sTexto");          // "-" when no caption is written
    QTest::addColumn<double>("dGrafico");
    const double d2305 = fdConvertirAFlotante(17254, 32768, QStringLiteral("ZR1"), true);
    QTest::newRow("real de registros") << 4 << 14 << 0.0 << d2305 << "V" << "230.5000 V" << 230.5;
    QTest::newRow("real cuatro decimales") << 4 << 14 << 0.0 << 3.14159 << "V" << "3.1416 V" << 3.14159;
    QTest::newRow("real cero") << 4 << 14 << 0.0 << 0.0 << "V" << "0.0000 V" << 0.0;
    QTest::newRow("real negativo") << 4 << 14 << 0.0 << -2.5 << "A" << "-2.5000 A" << -2.5;
    QTest::newRow("real sin cortar digitos") << 4 << 14 << 0.0 << 123456789.0 << "W" << "123456789.0000 W" << 123456789.0;
    QTest::newRow("entero") << 2 << 12 << 230.0 << 0.0 << "V" << "230 V" << 230.0;
    QTest::newRow("entero escalado") << 3 << 13 << 12.5 << 0.0 << "A" << "12.5 A" << 12.5;
    QTest::newRow("sin unidad deja el blanco") << 5 << 15 << -0.25 << 0.0 << "" << "-0.25 " << -0.25;
    QTest::newRow("bandera no cambia nada") << 1 << 12 << 5.0 << 0.0 << "V" << "-" << -2.0;
}

void TstFormateo::valor()
{
    QFETCH(int, iTipoValor);
    QFETCH(int, iModoLectura);
    QFETCH(double, dMascara);
    QFETCH(double, dFlotante);
    QFETCH(QString, sUnidad);
    QFETCH(QString, sTexto);
    QFETCH(double, dGrafico);
    tPropiedad p = fpDecodificada(1, static_cast<qint16>(iTipoValor), static_cast<qint16>(iModoLectura));
    p.cyValorMascara = dMascara;
    p.dValorFlotante = dFlotante;
    p.sUnidadMostrada = sUnidad;
    const auto s = fsMostrarValor(p, nullptr);
    QCOMPARE(s.value_or(QStringLiteral("-")), sTexto);
    QCOMPARE(p.dValorGrafico, dGrafico);
    if (iTipoValor == 4)
        QCOMPARE(p.dValor, dFlotante);
    else if (iTipoValor != 1)
        QCOMPARE(p.cyValor.aDouble(), dMascara);
    else
        QCOMPARE(p.cyValor.aDouble(), -1.0);
}

void TstFormateo::valorBloqueEncadenado_data()
{
    QTest::addColumn<QString>("sFormato");
    QTest::addColumn<int>("iPropio");        // the property's own bit field
    QTest::addColumn<bool>("bEncadenar");
    QTest::addColumn<int>("k");              // its index in the group
    QTest::addColumn<QString>("sTexto");
    QTest::addColumn<double>("dValor");
    QTest::addColumn<double>("dLeido");
    QTest::newRow("12288 es ninguno") << "E15.5" << 0 << true << 1 << "0 min" << 0.0 << 0.0;
    QTest::newRow("12289") << "E15.5" << 1 << true << 1 << "12289 min" << 12289.0 << 12289.0;
    QTest::newRow("otro codigo no se anula") << "F16.2" << 0 << true << 1 << "12288 min" << 12288.0 << 12289.0;
    QTest::newRow("sin encadenar") << "E15.5" << 5 << false << 1 << "5 min" << 5.0 << 1.0;
    QTest::newRow("primera no se encadena") << "E15.5" << 5 << true << 0 << "5 min" << 5.0 << 1.0;
}

void TstFormateo::valorBloqueEncadenado()
{
    QFETCH(QString, sFormato);
    QFETCH(int, iPropio);
    QFETCH(bool, bEncadenar);
    QFETCH(int, k);
    QFETCH(QString, sTexto);
    QFETCH(double, dValor);
    QFETCH(double, dLeido);
    VistaPrueba vista;
    // The previous property (an enumeration already refreshed in this pass) holds 3.
    tPropiedad anterior = fpDecodificada(16, 2, 16);
    anterior.cyValor = 3;
    anterior.cyValorLeido = 3;
    anterior.cyValorMascara = 3;
    tPropiedad p = fpDecodificada(1, 4, 16);   // a real read as a block shows the block's integer
    p.sFormato = sFormato;
    p.sUnidadMostrada = QStringLiteral("min");
    p.iBitInicial = 20;
    p.iBitFinal = 31;
    p.lBloque = {0, static_cast<qint32>(iPropio << 4)};
    p.bEncadenarAnterior = bEncadenar;
    p.iMultiplicadorEncadenado = 4096;
    p.cyValorLeido = 1;
    p.cyValorMascara = 1;
    p.dValorFlotante = 7.5;
    if (k == 0)
        srModeloCon({p, anterior});
    else
        srModeloCon({anterior, p});
    srMostrarValor(0, static_cast<qint16>(k), 4);
    const tPropiedad &r = P(k);
    QCOMPARE(vista.texto(ControlValor::Lbl_Valor, 4), sTexto);
    QCOMPARE(r.cyValor.aDouble(), dValor);
    QCOMPARE(r.dValorGrafico, dValor);
    QCOMPARE(r.cyValorLeido.aDouble(), dLeido);
    QCOMPARE(r.cyValorMascara, r.cyValorLeido);
    QCOMPARE(r.dValor, 7.5);   // the real value is left alone by the block
}

void TstFormateo::valorEncadenadoSatura()
{
    tPropiedad anterior = fpDecodificada(1, 2, 16);
    anterior.cyValor = Moneda::desdeUnidades(std::numeric_limits<qint64>::max() / 2);
    anterior.cyValorLeido = anterior.cyValor;
    anterior.cyValorMascara = Moneda::desdeUnidades(std::numeric_limits<qint64>::min() / 2);
    tPropiedad p = fpDecodificada(1, 2, 16);
    p.iBitInicial = 0;
    p.iBitFinal = 15;
    p.lBloque = {1};
    p.bEncadenarAnterior = true;
    p.iMultiplicadorEncadenado = 4096;
    QCOMPARE(fsMostrarValor(p, &anterior).value_or(QString()), QStringLiteral("922337203685477.5807 "));
    QCOMPARE(p.cyValor.unidades(), std::numeric_limits<qint64>::max());
    QCOMPARE(p.cyValorMascara.unidades(), std::numeric_limits<qint64>::min());
}

// ---------------------------------------------------------------- colour rule

void TstFormateo::colorSegunLectura_data()
{
    QTest::addColumn<bool>("bEnlace");
    QTest::addColumn<bool>("bLeida");
    QTest::addColumn<QString>("sGrupo");
    QTest::addColumn<int>("iIndiceRango");   // the record of a range element; three are stored
    QTest::addColumn<bool>("bColocado");     // the rows placed by the ring's pair
    QTest::addColumn<qint32>("lColor");
    QTest::addColumn<bool>("bMensaje");
    QTest::newRow("enlace y leida") << true << true << "MEDICIONES" << -1 << true << kColorLetra << false;
    QTest::newRow("enlace caido") << false << true << "MEDICIONES" << -1 << true << kFondoValor << false;
    QTest::newRow("sin leer") << true << false << "MEDICIONES" << -1 << true << kFondoValor << true;
    QTest::newRow("caido y sin leer") << false << false << "MEDICIONES" << -1 << true << kFondoValor << true;
    QTest::newRow("elemento de otra tabla") << true << true << "EVENTOS" << 5 << true << kColorLetra << false;
    // A history record shows only what was read of it, as any value does.
    QTest::newRow("historico guardado y leido") << true << true << "HISTORICO" << 2 << true << kColorLetra << false;
    QTest::newRow("historico guardado sin leer") << true << false << "HISTORICO" << 1 << true << kFondoValor << true;
    QTest::newRow("historico no guardado") << true << true << "HISTORICO" << 3 << true << kFondoValor << false;
    QTest::newRow("historico sin colocar") << true << true << "HISTORICO" << 0 << false << kFondoValor << false;
    QTest::newRow("historico caido") << false << true << "HISTORICO" << 0 << true << kFondoValor << false;
}

void TstFormateo::colorSegunLectura()
{
    QFETCH(bool, bEnlace);
    QFETCH(bool, bLeida);
    QFETCH(QString, sGrupo);
    QFETCH(int, iIndiceRango);
    QFETCH(bool, bColocado);
    QFETCH(qint32, lColor);
    QFETCH(bool, bMensaje);
    VistaPrueba vista;
    tConfiguracionHistorico.sGrupoHistorico = QStringLiteral("HISTORICO");
    tPropiedad p = fpDecodificada(1, 2, 12);
    p.cyValorMascara = 230;
    p.sUnidadMostrada = QStringLiteral("V");
    p.bRango = iIndiceRango >= 0;
    p.iIndiceRango = qint16(iIndiceRango);
    srModeloCon({p}, sGrupo);
    if (bColocado) srColocarYLeer(3);
    P(0).bInicializado = bLeida;
    bConectado = bEnlace;
    srMostrarValor(0, 0, 0);
    // The caption is written in every case; the colour decides whether it is seen.
    QCOMPARE(vista.texto(ControlValor::Lbl_Valor, 0), QStringLiteral("230 V"));
    QVERIFY(vista.tieneColor(ControlValor::Lbl_Valor, 0));
    QCOMPARE(vista.colorLetra(ControlValor::Lbl_Valor, 0), lColor);
    QCOMPARE(vista.mensajeLeyendo(), bMensaje);
}

void TstFormateo::escribeSoloLoQueCambia()
{
    VistaPrueba vista;
    tPropiedad p = fpDecodificada(1, 2, 12);
    p.cyValorMascara = 230;
    p.sUnidadMostrada = QStringLiteral("V");
    srModeloCon({p});
    srMostrarValor(0, 0, 0);
    QCOMPARE(vista.escriturasTexto(), 1);
    QCOMPARE(vista.escriturasColor(), 1);
    vista.limpiarCuentas();
    srMostrarValor(0, 0, 0);                 // same value, same state: nothing written
    QCOMPARE(vista.escriturasTexto(), 0);
    QCOMPARE(vista.escriturasColor(), 0);
    P(0).cyValorMascara = 231;               // new value: only the caption
    srMostrarValor(0, 0, 0);
    QCOMPARE(vista.escriturasTexto(), 1);
    QCOMPARE(vista.escriturasColor(), 0);
    QCOMPARE(vista.texto(ControlValor::Lbl_Valor, 0), QStringLiteral("231 V"));
    bConectado = false;                      // link down: only the colour
    srMostrarValor(0, 0, 0);
    QCOMPARE(vista.escriturasTexto(), 1);
    QCOMPARE(vista.escriturasColor(), 1);
    QCOMPARE(vista.colorLetra(ControlValor::Lbl_Valor, 0), kFondoValor);
    // After someone else wrote the widgets, everything is written again.
    vista.limpiarCuentas();
    srOlvidarVistaMostrada();
    srMostrarValor(0, 0, 0);
    QCOMPARE(vista.escriturasTexto(), 1);
    QCOMPARE(vista.escriturasColor(), 1);
}

void TstFormateo::celdaDeTablaNoTocaEtiquetas()
{
    VistaPrueba vista;
    tPropiedad valor = fpDecodificada(1, 2, 12);
    valor.cyValorMascara = 7;
    tPropiedad enumerado = fpDecodificada(16, 2, 12);
    enumerado.cyValorMascara = 1;
    tPropiedad formula = fpDecodificada(2, 4, 12);
    formula.sFormato = QStringLiteral("F29");
    formula.cyValorLeido = 4;
    tPropiedad texto = fpDecodificada(8, 2, 12);
    texto.sFormato = QStringLiteral("F27A");
    texto.cyValorMascara = 5;
    QVector<tPropiedad> a{valor, enumerado, formula, texto};
    for (tPropiedad &p : a) {
        p.bTipoSinControles = true;
        p.bCargadoEtiquetaValor = p.bCargadoEnumerado = false;
        p.bInicializado = false;
    }
    srModeloCon(a);
    srMostrarValor(0, 0, 0);
    srMostrarEnumerado(0, 1, 1);
    srCalcularValorFormula(0, 2, 2);
    srFormatearValorTexto(0, 3, 3);
    QCOMPARE(vista.escriturasTexto(), 0);
    QCOMPARE(vista.escriturasColor(), 0);
    QVERIFY(vista.mensajeLeyendo());   // unread cells still raise the banner
    QCOMPARE(P(0).dValorGrafico, 7.0);
    QCOMPARE(P(1).dValorGrafico, 1.0);
    QCOMPARE(P(2).dValor, 8.0);
    QCOMPARE(P(3).sValorTexto, QStringLiteral("UV - VUB"));
}

void TstFormateo::indicesInexistentes()
{
    VistaPrueba vista;
    srModeloCon({fpDecodificada(1, 2, 12)});
    srMostrarValor(0, 5, 0);
    srMostrarEnumerado(3, 0, 0);
    srCalcularValorFormula(-1, 0, 0);
    srFormatearValorTexto(0, -1, 0);
    srProcesarValorLed(7, 7, 0);
    srColorSegunLectura(9, 0, ControlValor::Lbl_Valor, 0);
    QCOMPARE(vista.escriturasTexto() + vista.escriturasColor() + vista.escriturasLed(), 0);
}

// ---------------------------------------------------------------- enumerations

void TstFormateo::enumerado_data()
{
    QTest::addColumn<double>("dValor");
    QTest::addColumn<QString>("sFueraDeRango");
    QTest::addColumn<bool>("bConOpciones");
    QTest::addColumn<QString>("sTexto");
    QTest::newRow("opcion") << 0.0 << "F.D.Rango" << true << "Falla Finalizada";
    QTest::newRow("repetida: gana la ultima") << 1.0 << "F.D.Rango" << true << "Falla Activa";
    QTest::newRow("texto vacio") << 2.0 << "F.D.Rango" << true << "";
    QTest::newRow("fuera de rango") << 9.0 << "F.D.Rango" << true << "9:F.D.Rango";
    QTest::newRow("el repuesto nunca coincide") << 7.0 << "F.D.Rango" << true << "7:F.D.Rango";
    QTest::newRow("indefinido") << 7.0 << "" << true << "<Indefinido>";
    QTest::newRow("fraccion") << 12.5 << "Encriptado" << true << "12.5:Encriptado";
    QTest::newRow("negativo") << -1.0 << "F.D.Rango" << true << "-1:F.D.Rango";
    QTest::newRow("sin opciones") << 0.0 << "F.D.Rango" << false << "0:F.D.Rango";
    QTest::newRow("sin opciones ni texto") << 0.0 << "" << false << "<Indefinido>";
}

void TstFormateo::enumerado()
{
    QFETCH(double, dValor);
    QFETCH(QString, sFueraDeRango);
    QFETCH(bool, bConOpciones);
    QFETCH(QString, sTexto);
    VistaPrueba vista;
    tPropiedad p = fpDecodificada(16, 2, 12);
    p.cyValorMascara = dValor;
    if (bConOpciones) {
        p.iNumeroOpciones = 4;
        p.dOpciones = {0, 1, 2, 1, 7};   // index 4 is the spare element
        p.sOpciones = {QStringLiteral("Falla Finalizada"), QStringLiteral("Falla"), QString(),
                       QStringLiteral("Falla Activa"), QStringLiteral("Repuesto")};
    }
    p.sTextoFueraDeRango = sFueraDeRango;
    srModeloCon({p});
    srMostrarEnumerado(0, 0, 2);
    QCOMPARE(vista.texto(ControlValor::Enumerado, 2), sTexto);
    QVERIFY(!vista.tieneTexto(ControlValor::Lbl_Valor, 2));
    QCOMPARE(vista.colorLetra(ControlValor::Enumerado, 2), kColorLetra);
    QCOMPARE(P(0).cyValor.aDouble(), dValor);
    QCOMPARE(P(0).dValorGrafico, dValor);
}

void TstFormateo::enumeradoDeBloque()
{
    // A field of a block record (as F12.0, bits 0-7) comes from the bit image, not from the
    // masked value, which a block leaves at 0.
    tPropiedad p = fpDecodificada(16, 2, 16);
    p.iBitInicial = 0;
    p.iBitFinal = 7;
    p.lBloque = {0x0304, 0};
    p.cyValorMascara = 0;
    p.iNumeroOpciones = 5;
    p.dOpciones = {0, 1, 2, 3, 4, 0};
    p.sOpciones = {QStringLiteral("Falla En Frecuencia"), QStringLiteral("PR-Fase Invertida"),
                   QStringLiteral("VSP-Fase Perdida De Tensión"), QStringLiteral("VUB-Desbalance De Voltaje"),
                   QStringLiteral("UV-Voltaje Bajo"), QString()};
    p.sTextoFueraDeRango = QStringLiteral("F.D.Rango");
    QCOMPARE(fsMostrarEnumerado(p), QStringLiteral("UV-Voltaje Bajo"));
    p.iBitInicial = 8;
    p.iBitFinal = 15;
    QCOMPARE(fsMostrarEnumerado(p), QStringLiteral("VUB-Desbalance De Voltaje"));
    // A range element read one register at a time takes its own value.
    tPropiedad r = fpDecodificada(16, 2, 12);
    r.bRango = true;
    r.cyValorMascara = 2;
    r.iNumeroOpciones = 3;
    r.dOpciones = p.dOpciones;
    r.sOpciones = p.sOpciones;
    QCOMPARE(fsMostrarEnumerado(r), QStringLiteral("VSP-Fase Perdida De Tensión"));
}

// ---------------------------------------------------------------- computed values

void TstFormateo::formula_data()
{
    QTest::addColumn<QString>("sFormato");
    QTest::addColumn<double>("dLeido");
    QTest::addColumn<int>("iTension");
    QTest::addColumn<int>("iRango");
    QTest::addColumn<QString>("sTexto");
    QTest::newRow("F2") << "F2" << 71.0 << 0 << 0 << "2.07 V";
    QTest::newRow("F2 bits altos ignorados") << "F2" << 71.0 + 256 << 0 << 0 << "2.07 V";
    QTest::newRow("F20 120") << "F20" << 150.0 << 120 << 0 << "132.00 V";
    QTest::newRow("F20 cero") << "F20" << 0.0 << 120 << 0 << "72.00 V";
    QTest::newRow("F20 380") << "F20" << 150.0 << 380 << 0 << "0.00 V";
    QTest::newRow("F23 208") << "F23" << 128.0 << 208 << 0 << "171.91 V";
    QTest::newRow("F23 sin tension") << "F23" << 128.0 << -1 << 0 << "0.00 V";
    QTest::newRow("F24 440") << "F24" << 64.0 << 440 << 0 << "530.53 V";
    QTest::newRow("F21") << "F21" << 40.0 << 0 << 0 << "62.50 V";
    QTest::newRow("F32") << "F32" << 122.0 << 0 << 0 << "62.50 V";
    QTest::newRow("F21 denominador cero") << "F21" << -460.0 << 0 << 0 << "-1.10 V";
    QTest::newRow("F32 denominador cero") << "F32" << -128.0 << 0 << 0 << "-1.10 V";
    QTest::newRow("F22") << "F22" << 2.5 << 0 << 0 << "15.00 V";
    QTest::newRow("F22 satura") << "F22" << 9e14 << 0 << 0
                                << fsNumeroConDecimales(Moneda::desdeUnidades(std::numeric_limits<qint64>::max()), 2) + " V";
    QTest::newRow("F25") << "F25" << 100.0 << 0 << 0 << "2.25 V";
    QTest::newRow("F25 cero") << "F25" << 0.0 << 0 << 0 << "0.50 V";
    QTest::newRow("F26") << "F26" << 10.0 << 0 << 0 << "16.50 V";
    QTest::newRow("F29") << "F29" << 3.5 << 0 << 0 << "7.00 V";
    QTest::newRow("F31") << "F31" << 18.0 + 3 * 65536 << 0 << 0 << "1.28 V";
    QTest::newRow("F31 bit alto del primero") << "F31" << 32786.0 + 3 * 65536 << 0 << 0 << "1.28 V";
    QTest::newRow("F33") << "F33" << 10.0 << 0 << 0 << "36.00 V";
    QTest::newRow("F34 sin F43") << "F34" << 50.0 << 0 << 32 << "0.88 V";
    QTest::newRow("F34 rango 50") << "F34" << 50.0 << 0 << 50 << "0.00 V";
    QTest::newRow("F40") << "F40" << 10.0 << 0 << 0 << "2.50 V";
    QTest::newRow("F43 rango 0") << "F43" << 146.0 << 0 << 0 << "146.00 V";
    QTest::newRow("F43 rango -1") << "F43" << 146.0 << 0 << -1 << "146.00 V";
    QTest::newRow("F_ZMR_I 4") << "F_ZMR_I" << 567.0 << 0 << 4 << "5.67 V";
    QTest::newRow("F_ZMR_I 80") << "F_ZMR_I" << 567.0 << 0 << 80 << "56.70 V";
    QTest::newRow("F_ZMR_I 50") << "F_ZMR_I" << 567.0 << 0 << 50 << "-1.00 V";
    QTest::newRow("codigo desconocido") << "F99" << 5.0 << 0 << 0 << "-1.10 V";
    QTest::newRow("minusculas no coinciden") << "f2" << 71.0 << 0 << 0 << "-1.10 V";
}

void TstFormateo::formula()
{
    QFETCH(QString, sFormato);
    QFETCH(double, dLeido);
    QFETCH(int, iTension);
    QFETCH(int, iRango);
    QFETCH(QString, sTexto);
    VistaPrueba vista;
    Identificacion.iTensionNominal = static_cast<qint16>(iTension);
    Identificacion.iRangoCorriente = static_cast<qint16>(iRango);
    tPropiedad p = fpDecodificada(2, 4, 12);
    p.sFormato = sFormato;
    p.cyValorLeido = dLeido;
    p.sUnidadMostrada = QStringLiteral("V");
    srModeloCon({p});
    srCalcularValorFormula(0, 0, 1);
    QCOMPARE(vista.texto(ControlValor::Lbl_Valor, 1), sTexto);
    QCOMPARE(P(0).dValorGrafico, P(0).dValor);
    QCOMPARE(vista.colorLetra(ControlValor::Lbl_Valor, 1), kColorLetra);
}

void TstFormateo::formulaF28()
{
    tPropiedad p = fpDecodificada(2, 2, 16);
    p.sFormato = QStringLiteral("F28");
    p.lBloque = {308, 258};
    double dF43 = 1.0;
    QCOMPARE(fsCalcularValorFormula(p, Identificacion, dF43, tDesbalance), QStringLiteral("141.00 "));
    QCOMPARE(p.dValor, 141.0);
    QCOMPARE(p.cyValor.fsTexto(), QStringLiteral("141"));
    p.lBloque.clear();   // never read: no words at all
    QCOMPARE(fsCalcularValorFormula(p, Identificacion, dF43, tDesbalance), QStringLiteral("0.00 "));
}

void TstFormateo::formulaF43YF34()
{
    Identificacion.iRangoCorriente = 32;
    tPropiedad f43 = fpDecodificada(2, 4, 12);
    f43.sFormato = QStringLiteral("F43");
    f43.cyValorLeido = 146;
    tPropiedad f34 = fpDecodificada(2, 4, 12);
    f34.sFormato = QStringLiteral("F34");
    f34.cyValorLeido = 50;
    srModeloCon({f43, f34});
    srCalcularValorFormula(0, 0, 0);
    QCOMPARE(P(0).dValor, 64.0);
    QCOMPARE(dValorF43, 146.0);   // the read value, not the result
    srCalcularValorFormula(0, 1, 1);
    QCOMPARE(fsNumeroConDecimales(P(1).dValor, 2), QStringLiteral("128.00"));
}

void TstFormateo::desbalance_data()
{
    QTest::addColumn<QString>("sFormato");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<QString>("sTexto");
    QTest::newRow("corriente") << "DESBALANCE_I" << 10.0 << 10.0 << 7.0 << "1.00";
    QTest::newRow("corriente %") << "DESBALANCE_I_%" << 10.0 << 10.0 << 7.0 << "11.11";
    QTest::newRow("voltaje %") << "DESBALANCE_V_%" << 230.0 << 230.0 << 220.0 << "1.47";
    QTest::newRow("voltaje") << "DESBALANCE_V" << 230.0 << 230.0 << 220.0 << "3.33";
    for (const char *s : {"DESBALANCE_I", "DESBALANCE_V", "DESBALANCE_I_%", "DESBALANCE_V_%"})
        QTest::newRow(qPrintable(QStringLiteral("ceros ") + QLatin1String(s))) << s << 0.0 << 0.0 << 0.0 << "0.00";
}

void TstFormateo::desbalance()
{
    QFETCH(QString, sFormato);
    QFETCH(double, x0);
    QFETCH(double, x1);
    QFETCH(double, x2);
    QFETCH(QString, sTexto);
    struct tDesbalance d;
    const bool bCorriente = sFormato.startsWith(QLatin1String("DESBALANCE_I"));
    (bCorriente ? d.dCorrientes : d.dVoltajes) = {x0, x1, x2, 99};
    (bCorriente ? d.dVoltajes : d.dCorrientes) = {500, 1, 1, 0};   // the other kind plays no part
    tPropiedad p = fpDecodificada(2, 4, 12);
    p.sFormato = sFormato;
    double dF43 = 1.0;
    QCOMPARE(fsCalcularValorFormula(p, Identificacion, dF43, d), sTexto + QLatin1Char(' '));
}

void TstFormateo::entradasDesbalance()
{
    struct tDesbalance d;
    d.sDesbalanceCorriente = {QStringLiteral("Corriente L1"), QStringLiteral("Corriente L2"),
                              QStringLiteral("Corriente L3"), QString()};
    d.sDesbalanceVoltaje = {QStringLiteral("Voltaje L1"), QString(), QString(), QString()};
    tPropiedad real;
    real.sNombre = QStringLiteral("Corriente L2");
    real.iTipoValor = 4;
    real.dValor = 10.5;
    real.cyValor = 3;
    srTomarValorDesbalance(real, d);
    QCOMPARE(d.dCorrientes[1], 10.5);
    tPropiedad entero;
    entero.sNombre = QStringLiteral("Voltaje L1");
    entero.iTipoValor = 3;
    entero.cyValor = 230;
    srTomarValorDesbalance(entero, d);
    QCOMPARE(d.dVoltajes[0], 230.0);
    tPropiedad bandera = entero;
    bandera.iTipoValor = 1;
    bandera.cyValor = 1;
    srTomarValorDesbalance(bandera, d);
    QCOMPARE(d.dVoltajes[0], 230.0);   // value type 1 stores nothing
    tPropiedad otraLetra = real;
    otraLetra.sNombre = QStringLiteral("corriente L1");
    srTomarValorDesbalance(otraLetra, d);
    QCOMPARE(d.dCorrientes[0], 0.0);
    tPropiedad sinNombre = real;
    sinNombre.sNombre.clear();           // does not fill the inputs no variable is named for
    srTomarValorDesbalance(sinNombre, d);
    QCOMPARE(d.dVoltajes[1], 0.0);
}

// ---------------------------------------------------------------- text values

void TstFormateo::texto_data()
{
    QTest::addColumn<QString>("sFormato");
    QTest::addColumn<Palabras>("lBloque");
    QTest::addColumn<double>("dValor");
    QTest::addColumn<QString>("sUnidad");
    QTest::addColumn<QString>("sTexto");
    QTest::newRow("T1") << "T1" << Palabras{5, 14} << 0.0 << "" << "14 : 05";
    QTest::newRow("T1A") << "T1A" << Palabras{5, 14} << 0.0 << "" << "05 : 14";
    QTest::newRow("T2") << "T2" << Palabras{7, 3, 24} << 0.0 << "" << "07 / 03 / 2024";
    QTest::newRow("T2 sin anno") << "T2" << Palabras{7, 3, 0} << 0.0 << "" << "-- / -- / ----";
    QTest::newRow("T2 bloque corto") << "T2" << Palabras{7} << 0.0 << "" << "-- / -- / ----";
    QTest::newRow("T3") << "T3" << Palabras{3103} << 0.0 << "" << "31 / 12";
    QTest::newRow("T3 cero") << "T3" << Palabras{0} << 0.0 << "" << "-- / -- ";
    QTest::newRow("T5") << "T5" << Palabras{3103} << 0.0 << "" << "12 / 31";
    QTest::newRow("T5 cero") << "T5" << Palabras{0} << 0.0 << "" << "-- / -- ";
    QTest::newRow("T4 ceros") << "T4" << Palabras{0, 0} << 0.0 << "" << "00 / 00";
    QTest::newRow("T4 no corta digitos") << "T4" << Palabras{123, 5} << 0.0 << "" << "123 / 05";
    QTest::newRow("T6 ceros") << "T6" << Palabras{0, 0} << 0.0 << "" << "00 / 00";
    QTest::newRow("F49") << "F49" << Palabras{4, 12} << 0.0 << "" << "12 / 04";
    QTest::newRow("M11.0") << "M11.0" << Palabras{} << 727.0 << "" << "11 : 23";
    QTest::newRow("M11.1 interruptor horario") << "M11.1" << Palabras{} << 7.0 * 64 + 30 + 2048 << "" << "07 : 30";
    QTest::newRow("M12.0") << "M12.0" << Palabras{9, 9, 3103} << 0.0 << "" << "31 / 12";
    QTest::newRow("M12.1") << "M12.1" << Palabras{9, 9, 9, 0x1E07} << 0.0 << "" << "07 : 30";
    QTest::newRow("F16.0") << "F16.0" << Palabras{15 * 2048, 3} << 0.0 << "" << "15 / 03";
    QTest::newRow("E15.0") << "E15.0" << Palabras{15 * 2048 + 100, 16 + 3} << 0.0 << "" << "15 / 03";
    QTest::newRow("F16.1") << "F16.1" << Palabras{9 * 64 + 41} << 0.0 << "" << "09 : 41";
    QTest::newRow("E15.1") << "E15.1" << Palabras{31 * 2048 + 9 * 64 + 41} << 0.0 << "" << "09 : 41";
    QTest::newRow("F48.0") << "F48.0" << Palabras{0, 7, 30} << 0.0 << "" << "07 : 30";
    QTest::newRow("F48A.1") << "F48A.1" << Palabras{0, 0, 0, 22, 5} << 0.0 << "" << "22 : 05";
    QTest::newRow("F50.0") << "F50.0" << Palabras{0, 0, 0, 7, 3} << 0.0 << "" << "07 / 03";
    QTest::newRow("F50.1") << "F50.1" << Palabras{0, 0, 0, 0, 0, 14, 5} << 0.0 << "" << "14 : 05";
    QTest::newRow("F27A") << "F27A" << Palabras{} << 5.0 << "" << "UV - VUB";
    QTest::newRow("F27A ninguna") << "F27A" << Palabras{} << 0.0 << "" << "";
    QTest::newRow("F27A bit 5 ignorado") << "F27A" << Palabras{} << 32.0 << "" << "";
    QTest::newRow("M30") << "M30" << Palabras{} << 129.0 << "" << "OV - OL";
    QTest::newRow("M30 todas") << "M30" << Palabras{} << 255.0 << ""
                               << "OV - UV - CUB - VUB - VSP - CSP - PR - OL";
    QTest::newRow("F9_TEMP sin sensor") << "F9_TEMP" << Palabras{} << 255.0 << "C" << "---";
    QTest::newRow("F9_TEMP 65535") << "F9_TEMP" << Palabras{} << 65535.0 << "C" << "-1 C";
    QTest::newRow("F9_TEMP 32000") << "F9_TEMP" << Palabras{} << 32000.0 << "C" << "32000 C";
    QTest::newRow("F9_TEMP 32001") << "F9_TEMP" << Palabras{} << 32001.0 << "C" << "-33535 C";
    QTest::newRow("F9_TEMP sin unidad") << "F9_TEMP" << Palabras{} << 25.0 << "" << "25 ";
    QTest::newRow("valor de evento") << "F47A_4_A" << Palabras{4, 208, 12} << 0.0 << "" << " 208 VAC L1L2";
    QTest::newRow("codigo sin forma") << "F99" << Palabras{1, 2} << 3.0 << "" << "";
}

void TstFormateo::texto()
{
    QFETCH(QString, sFormato);
    QFETCH(Palabras, lBloque);
    QFETCH(double, dValor);
    QFETCH(QString, sUnidad);
    QFETCH(QString, sTexto);
    tPropiedad p = fpDecodificada(8, 2, lBloque.isEmpty() ? 12 : 16);
    p.sFormato = sFormato;
    p.lBloque = lBloque;
    p.cyValorMascara = dValor;
    p.sUnidadMostrada = sUnidad;
    QCOMPARE(fsFormatearValorTexto(p), sTexto);
    QCOMPARE(p.sValorTexto, sTexto);
    QCOMPARE(p.cyValor, p.cyValorMascara);
    QCOMPARE(p.dValorGrafico, -1.0);
}

void TstFormateo::textoFijaValoresYEtiqueta()
{
    VistaPrueba vista;
    tPropiedad p = fpDecodificada(8, 2, 16);
    p.sFormato = QStringLiteral("T2");
    p.lBloque = {7, 3, 24};
    srModeloCon({p});
    srFormatearValorTexto(0, 0, 5);
    QCOMPARE(vista.texto(ControlValor::Lbl_Valor, 5), QStringLiteral("07 / 03 / 2024"));
    P(0).sFormato = QStringLiteral("X");   // a code without a form empties the caption
    srFormatearValorTexto(0, 0, 5);
    QCOMPARE(vista.texto(ControlValor::Lbl_Valor, 5), QString());
    QCOMPARE(P(0).dValorGrafico, -1.0);
    // Without its label the text is still kept for tables and reports.
    P(0).sFormato = QStringLiteral("T1");
    P(0).bCargadoEtiquetaValor = false;
    vista.limpiarCuentas();
    srFormatearValorTexto(0, 0, 5);
    QCOMPARE(vista.escriturasTexto(), 0);
    QCOMPARE(P(0).sValorTexto, QStringLiteral("03 : 07"));
}

// ---------------------------------------------------------------- event records

void TstFormateo::evento_data()
{
    QTest::addColumn<QString>("sFormato");
    QTest::addColumn<Palabras>("lBloque");
    QTest::addColumn<QString>("sTexto");
    QTest::newRow("F47A Hz") << "F47A_4_A" << Palabras{0, 605} << " 60.5 Hz";
    QTest::newRow("F47A lineas") << "F47A_4_A" << Palabras{4, 208, 12} << " 208 VAC L1L2";
    QTest::newRow("F47A linea de un digito") << "F47A_4_A" << Palabras{4, 208, 5} << " 208 VAC L5L";
    QTest::newRow("F47A linea 0") << "F47A_4_A" << Palabras{5, 208, 0} << " 208 VAC L0L";
    QTest::newRow("F47A linea de tres digitos") << "F47A_4_A" << Palabras{4, 208, 123} << " 208 VAC L1L2";
    QTest::newRow("F47A fase") << "F47A_4_A" << Palabras{2, 3} << "Fase 3 ";
    QTest::newRow("F47A factor de potencia") << "F47A_4_A" << Palabras{8, 85} << " 0.85 ";
    QTest::newRow("F47A oculto 1") << "F47A_4_A" << Palabras{1, 5} << "";
    QTest::newRow("F47A oculto 13") << "F47A_4_A" << Palabras{13, 5} << "";
    QTest::newRow("F47A oculto 17") << "F47A_4_A" << Palabras{17, 5} << "";
    QTest::newRow("F47A modo 18") << "F47A_4_A" << Palabras{18, 7} << " 7 ";
    QTest::newRow("F50 prefijo de lineas") << "F50.4" << Palabras{2, 0, 23} << "L2L3 0 ";
    QTest::newRow("F50 prefijo relleno") << "F50.4" << Palabras{2, 0, 5} << "L5L  0 ";
    QTest::newRow("F50 unidad de linea") << "F50.4" << Palabras{11, 7, 3} << " 7 L3";
    QTest::newRow("F50 centesimas") << "F50.4" << Palabras{7, 85} << " 0.85 ";
    QTest::newRow("F50 amperes") << "F50.4" << Palabras{9, 12} << " 12 A";
    QTest::newRow("M12 fase") << "M12.4" << Palabras{13314, 4609} << "Fase 308 ";
    QTest::newRow("M12S fase") << "M12S.1" << Palabras{13314, 4609} << "Fase 308 ";
    QTest::newRow("M12 oculto 12") << "M12.4" << Palabras{12, 4609} << "";
    QTest::newRow("M12 oculto 13") << "M12.4" << Palabras{13, 4609} << "";
    QTest::newRow("M12 lineas") << "M12.4" << Palabras{4 + 208 * 256, 23 * 256} << " 208 VAC L2L3";
    QTest::newRow("E15 fase") << "E15.3" << Palabras{8204} << "Fase 12 ";
    QTest::newRow("E15 por ciento") << "E15A.1" << Palabras{20490} << " 10 %";
    QTest::newRow("E15 VAC") << "E15.3" << Palabras{36864 + 480} << " 480 VAC";
    QTest::newRow("E15 modo 15") << "E15.3" << Palabras{61731} << " 291 ";
    QTest::newRow("E15 bits 10 y 11") << "E15.3" << Palabras{3072} << " 0.0 Hz";
    QTest::newRow("E15 palabra negativa") << "E15.3" << Palabras{-1} << " 1023 ";
    for (const char *s : {"E15.3", "M12.4", "F50.4", "F47A_4_A"})
        QTest::newRow(qPrintable(QStringLiteral("ceros ") + QLatin1String(s))) << s << Palabras{0, 0, 0} << " 0.0 Hz";
    QTest::newRow("sin palabras") << "F50.4" << Palabras{} << " 0.0 Hz";
}

void TstFormateo::evento()
{
    QFETCH(QString, sFormato);
    QFETCH(Palabras, lBloque);
    QFETCH(QString, sTexto);
    const auto familia = ffFamiliaEvento(sFormato);
    QVERIFY(familia);
    QCOMPARE(fsTextoEvento(*familia, lBloque), sTexto);
}

// ---------------------------------------------------------------- LEDs

void TstFormateo::bitLed_data()
{
    QTest::addColumn<int>("iModo");
    QTest::addColumn<double>("dValor");
    QTest::addColumn<int>("iBit");
    QTest::addColumn<bool>("bEncendido");
    QTest::newRow("5 bit 0") << 12 << 5.0 << 0 << true;
    QTest::newRow("5 bit 1") << 12 << 5.0 << 1 << false;
    QTest::newRow("5 bit 2") << 12 << 5.0 << 2 << true;
    QTest::newRow("9C40 bit 15") << 12 << 40000.0 << 15 << true;
    QTest::newRow("9C40 bit 16") << 12 << 40000.0 << 16 << false;
    QTest::newRow("negativo bit 15") << 12 << -1.0 << 15 << true;
    QTest::newRow("1:32768 bit 15") << 13 << 65536.0 + 32768 << 15 << true;
    QTest::newRow("1:32768 bit 16") << 13 << 65536.0 + 32768 << 16 << true;
    QTest::newRow("1:32768 bit 17") << 13 << 65536.0 + 32768 << 17 << false;
    QTest::newRow("1:65535 bit 3") << 13 << 65536.0 + 65535 << 3 << true;
    QTest::newRow("1:65535 bit 16") << 13 << 65536.0 + 65535 << 16 << true;
    QTest::newRow("1:65535 bit 17") << 13 << 65536.0 + 65535 << 17 << false;
    QTest::newRow("65536 bit 16") << 13 << 65536.0 << 16 << true;
    QTest::newRow("65536 bit 0") << 13 << 65536.0 << 0 << false;
    QTest::newRow("bit 31 enciende") << 13 << 2147483648.0 << 31 << true;
    QTest::newRow("bit 31 apagado") << 13 << 2147483647.0 << 31 << false;
    QTest::newRow("bit 32") << 13 << 4294967295.0 << 32 << false;
    QTest::newRow("bit negativo") << 13 << 4294967295.0 << -1 << false;
    QTest::newRow("modo 14") << 14 << 5.0 << 0 << false;
    QTest::newRow("modo 15") << 15 << 5.0 << 0 << false;
}

void TstFormateo::bitLed()
{
    QFETCH(int, iModo);
    QFETCH(double, dValor);
    QFETCH(int, iBit);
    QFETCH(bool, bEncendido);
    VistaPrueba vista;
    tPropiedad p = fpDecodificada(32, 2, static_cast<qint16>(iModo));
    p.cyValorMascara = dValor;
    p.iBit = static_cast<qint16>(iBit);
    srModeloCon({p});
    srProcesarValorLed(0, 0, 6);
    QCOMPARE(vista.led(6), bEncendido ? VistaPrueba::LedEncendido : VistaPrueba::LedApagado);
    QCOMPARE(P(0).cyValor.aDouble(), bEncendido ? 1.0 : 0.0);
    QCOMPARE(P(0).dValorGrafico, bEncendido ? 1.0 : 0.0);
    // The same flag through the bit image of a block: bit b of word w at 16*w + b.
    if (iModo == 12 && dValor >= 0) {
        tPropiedad b = fpDecodificada(32, 2, 16);
        b.lBloque = {0, static_cast<qint32>(dValor)};
        b.iBit = static_cast<qint16>(iBit + 16);
        QCOMPARE(fbBanderaLed(b), bEncendido);
        QCOMPARE(b.cyValor.aDouble(), -1.0);   // not touched by a block
    }
}

void TstFormateo::ledInvertido_data()
{
    QTest::addColumn<QString>("sGrupo");
    QTest::addColumn<bool>("bInvertirHistorico");
    QTest::addColumn<bool>("bInvertirEventos");
    QTest::addColumn<bool>("bInvertido");
    QTest::newRow("eventos A") << "EVENTOS A" << false << true << true;
    QTest::newRow("eventos B") << "EVENTOS B" << false << true << true;
    QTest::newRow("eventos") << "EVENTOS" << false << true << true;
    QTest::newRow("historico") << "HISTORICO" << true << false << true;
    QTest::newRow("historico solo con eventos") << "HISTORICO" << false << true << false;
    QTest::newRow("eventos solo con historico") << "EVENTOS A" << true << false << false;
    QTest::newRow("otra letra") << "Historico" << true << true << false;
    QTest::newRow("otro grupo") << "MEDICIONES" << true << true << false;
}

void TstFormateo::ledInvertido()
{
    QFETCH(QString, sGrupo);
    QFETCH(bool, bInvertirHistorico);
    QFETCH(bool, bInvertirEventos);
    QFETCH(bool, bInvertido);
    VistaPrueba vista;
    tConfiguracionHistorico.sGrupoHistorico = QStringLiteral("HISTORICO");
    tConfiguracionHistorico.sGrupoEventos = QStringLiteral("EVENTOS");
    tConfiguracionHistorico.sGrupoEventosA = QStringLiteral("EVENTOS A");
    tConfiguracionHistorico.sGrupoEventosB = QStringLiteral("EVENTOS B");
    tConfiguracionHistorico.bInvertirHistorico = bInvertirHistorico;
    tConfiguracionHistorico.bInvertirEventos = bInvertirEventos;
    tPropiedad apagada = fpDecodificada(32, 2, 12);
    apagada.cyValorMascara = 0;
    tPropiedad encendida = apagada;
    encendida.cyValorMascara = 1;
    srModeloCon({apagada, encendida}, sGrupo);
    srColocarYLeer(2);
    srProcesarValorLed(0, 0, 0);
    srProcesarValorLed(0, 1, 1);
    QCOMPARE(vista.led(0), bInvertido ? VistaPrueba::LedEncendido : VistaPrueba::LedApagado);
    QCOMPARE(vista.led(1), bInvertido ? VistaPrueba::LedApagado : VistaPrueba::LedEncendido);
    QCOMPARE(P(0).dValorGrafico, bInvertido ? 1.0 : 0.0);
    QCOMPARE(P(1).cyValor.aDouble(), bInvertido ? 0.0 : 1.0);
}

void TstFormateo::ledEnlaceYLectura()
{
    VistaPrueba vista;
    tPropiedad p = fpDecodificada(32, 2, 12);
    p.cyValorMascara = 1;
    srModeloCon({p});
    srProcesarValorLed(0, 0, 2);
    QCOMPARE(vista.led(2), VistaPrueba::LedEncendido);
    QCOMPARE(vista.escriturasLed(), 1);
    srProcesarValorLed(0, 0, 2);                 // unchanged: not written again
    QCOMPARE(vista.escriturasLed(), 1);
    bConectado = false;                          // link down: both pictures hidden, state kept
    srProcesarValorLed(0, 0, 2);
    QCOMPARE(vista.led(2), VistaPrueba::LedOculto);
    QCOMPARE(P(0).cyValor.aDouble(), 1.0);
    QCOMPARE(P(0).dValorGrafico, 1.0);
    QVERIFY(!vista.mensajeLeyendo());
    bConectado = true;
    P(0).bInicializado = false;                  // not read yet: hidden, banner raised
    srProcesarValorLed(0, 0, 2);
    QCOMPARE(vista.led(2), VistaPrueba::LedOculto);
    QCOMPARE(vista.escriturasLed(), 2);
    QVERIFY(vista.mensajeLeyendo());
}

void TstFormateo::ledCeldaDeTabla()
{
    VistaPrueba vista;
    tConfiguracionHistorico.sGrupoHistorico = QStringLiteral("HISTORICO");
    tConfiguracionHistorico.bInvertirHistorico = true;
    tPropiedad p = fpDecodificada(32, 2, 12);
    p.bCargadoLed = false;
    p.bTipoSinControles = true;
    p.cyValorMascara = 4;
    p.iBit = 2;
    tPropiedad q = p;
    q.iModoLectura = 14;                        // no flag; its chart value keeps the marker
    srModeloCon({p, q}, QStringLiteral("HISTORICO"));
    srProcesarValorLed(0, 0, 0);
    srProcesarValorLed(0, 1, 1);
    QVERIFY(P(0).bLedEncendido);                 // as read, not inverted
    QCOMPARE(P(0).dValorGrafico, 4.0);
    QVERIFY(!P(1).bLedEncendido);
    QCOMPARE(P(1).dValorGrafico, -1.0);
    QCOMPARE(vista.escriturasLed(), 0);
}

QTEST_GUILESS_MAIN(TstFormateo)
#include "tst_formateo.moc"
