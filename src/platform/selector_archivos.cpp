#include "platform/selector_archivos.h"

#include "platform/carpeta.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <algorithm>

namespace plataforma {

namespace {

constexpr int kRolRuta = Qt::UserRole + 1;

QString fsLimpiarRuta(const QString& sRuta)
{
    QString s = QDir::cleanPath(QDir::fromNativeSeparators(sRuta));
    return s.isEmpty() ? QStringLiteral("/") : s;
}

QStringList fsRaices()
{
    QStringList raices{QStringLiteral("/")};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString s = v.rootPath();
        if (v.isValid() && v.isReady() && (s.startsWith("/media/") || s.startsWith("/mnt/")) && !raices.contains(s))
            raices << s;
    }
    return raices;
}

}

QString fsCarpetaMasCercana(const QString& sRuta)
{
    if (sRuta.isEmpty())
        return QString();
    for (QString s = QFileInfo(fsLimpiarRuta(sRuta)).absoluteFilePath();; s = QFileInfo(s).absolutePath()) {
        const QFileInfo fi(s);
        if (fi.isDir() && fi.isReadable())
            return s;
        if (fi.isRoot())
            return QString();
    }
}

// ---- Drive1

ListaUnidades::ListaUnidades(QWidget* parent) : QComboBox(parent)
{
    Refresh();
    connect(this, &QComboBox::activated, this, [this](int) { emit Change(); });
}

void ListaUnidades::Refresh()
{
    const QString sActual = currentText();
    QSignalBlocker bloqueo(this);
    clear();
    addItems(fsRaices());
    const int i = findText(sActual);
    setCurrentIndex(i >= 0 ? i : 0);
}

void ListaUnidades::showEvent(QShowEvent* e)
{
    QComboBox::showEvent(e);
    Refresh();   // media mounted or removed while the dialog was hidden
}

QString ListaUnidades::Drive() const
{
    return currentText().isEmpty() ? QStringLiteral("/") : currentText();
}

void ListaUnidades::srFijarDrive(const QString& sRuta)
{
    const QString s = fsLimpiarRuta(sRuta);
    int iMejor = 0, iLargo = 0;
    for (int i = 0; i < count(); ++i) {
        const QString r = itemText(i);
        const bool bContiene = r == "/" || s == r || s.startsWith(r + "/");
        if (bContiene && r.size() > iLargo) {
            iMejor = i;
            iLargo = r.size();
        }
    }
    QSignalBlocker bloqueo(this);
    setCurrentIndex(iMejor);
}

// ---- Dir1

ListaCarpetas::ListaCarpetas(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QString s = fsRutaEntrada(item);
        if (!s.isEmpty() && s != m_sPath && fbFijarPath(s))
            emit Change();
    });
}

QString ListaCarpetas::fsRutaEntrada(const QListWidgetItem* item)
{
    return item ? item->data(kRolRuta).toString() : QString();
}

bool ListaCarpetas::fbFijarPath(const QString& sRuta)
{
    const QString s = fsLimpiarRuta(sRuta);
    const QFileInfo fi(s);
    if (!fi.isDir() || !fi.isReadable())
        return false;
    m_sPath = fi.absoluteFilePath();
    Refresh();
    return true;
}

void ListaCarpetas::showEvent(QShowEvent* e)
{
    QListWidget::showEvent(e);
    const QString s = fsCarpetaMasCercana(m_sPath);
    const bool bOtra = s != m_sPath;
    if (!s.isEmpty() && fbFijarPath(s) && bOtra)
        emit Change();
}

void ListaCarpetas::Refresh()
{
    clear();
    if (m_sPath.isEmpty())
        return;
    // The parents, from the root down to the open folder, indented as a path.
    QStringList partes = m_sPath.split('/', Qt::SkipEmptyParts);
    QString sRuta = QStringLiteral("/");
    int iNivel = 0;
    auto agregar = [this](const QString& sTexto, const QString& sDestino, int iSangria) {
        auto* item = new QListWidgetItem(QString(iSangria * 2, ' ') + sTexto, this);
        item->setData(kRolRuta, sDestino);
        return item;
    };
    agregar(QStringLiteral("/"), sRuta, iNivel++);
    for (const QString& p : partes) {
        sRuta = sRuta.endsWith('/') ? sRuta + p : sRuta + "/" + p;
        agregar(p, sRuta, iNivel++);
    }
    setCurrentRow(count() - 1);
    // The subfolders of the open folder.
    QDir dir(m_sPath);
    const QStringList sub = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& d : sub)
        agregar(d, dir.filePath(d), iNivel);
}

// ---- File1

ListaArchivos::ListaArchivos(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { emit Click(); });
}

void ListaArchivos::showEvent(QShowEvent* e)
{
    QListWidget::showEvent(e);
    Refresh();
    if (currentItem())
        scrollToItem(currentItem());
}

void ListaArchivos::srFijarPath(const QString& sRuta)
{
    const QString s = fsLimpiarRuta(sRuta);
    // A file chosen in another folder is not the one of the same name here.
    if (s != m_sPath) {
        clearSelection();
        setCurrentItem(nullptr);
    }
    m_sPath = s;
    Refresh();
}

void ListaArchivos::srFijarPattern(const QString& sPatron)
{
    m_sPattern = sPatron;
    Refresh();
}

QString ListaArchivos::FileName() const
{
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

bool ListaArchivos::fbFijarFileName(const QString& sNombre)
{
    const QList<QListWidgetItem*> l = findItems(sNombre, Qt::MatchExactly);
    if (l.isEmpty()) {
        clearSelection();
        setCurrentItem(nullptr);
        return false;
    }
    setCurrentItem(l.first());
    l.first()->setSelected(true);
    return true;
}

void ListaArchivos::Refresh()
{
    const QString sElegido = FileName();
    clear();
    if (m_sPath.isEmpty())
        return;
    QDir dir(m_sPath);
    const QStringList patrones = m_sPattern.split(';', Qt::SkipEmptyParts);
    // Case-insensitive, as the pattern "*.zel" also finds "LISTA.ZEL".
    dir.setNameFilters(patrones);
    dir.setFilter(QDir::Files | QDir::Hidden);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    addItems(dir.entryList());
    if (!sElegido.isEmpty())
        fbFijarFileName(sElegido);
}

// ---- the three together

SelectorArchivos::SelectorArchivos(QWidget* parent) : QWidget(parent)
{
    Drive1 = new ListaUnidades(this);
    Drive1->setObjectName("Drive1");
    Dir1 = new ListaCarpetas(this);
    Dir1->setObjectName("Dir1");
    File1 = new ListaArchivos(this);
    File1->setObjectName("File1");

    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Dir1);
    izquierda->addWidget(Drive1);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(izquierda, 1);
    l->addWidget(File1, 1);

    connect(Drive1, &ListaUnidades::Change, this, &SelectorArchivos::Drive1_Change);
    connect(Dir1, &ListaCarpetas::Change, this, &SelectorArchivos::Dir1_Change);
}

void SelectorArchivos::srIniciar(const QString& sPatron, const QString& sCarpeta)
{
    File1->srFijarPattern(sPatron);
    if (!Dir1->fbFijarPath(sCarpeta) && !Dir1->fbFijarPath(fsCarpetaPrograma()))
        Dir1->fbFijarPath(QStringLiteral("/"));
    Dir1_Change();
}

void SelectorArchivos::Dir1_Change()
{
    File1->srFijarPath(Dir1->Path());
    Drive1->srFijarDrive(Dir1->Path());
}

void SelectorArchivos::Drive1_Change()
{
    if (!Dir1->fbFijarPath(Drive1->Drive())) {
        // A drive that cannot be read: back to the root.
        Dir1->fbFijarPath(QStringLiteral("/"));
        Drive1->srFijarDrive(QStringLiteral("/"));
    }
    Dir1_Change();
}

QString SelectorArchivos::fsArchivoElegido() const
{
    const QString sNombre = File1->FileName();
    if (sNombre.isEmpty())
        return QString();
    const QString sCarpeta = Dir1->Path();
    return sCarpeta.endsWith('/') ? sCarpeta + sNombre : sCarpeta + "/" + sNombre;
}

}
