#pragma once
#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QWidget>

// The folder picker of the file dialogs: a drive list, a folder list and a file list, kept in step
// with each other. On Linux the "drives" are the file-system roots: "/" and the mount points under
// /media and /mnt. Paths use '/'.
namespace plataforma {

// The folder the file dialogs show for sRuta: the folder itself while it can be listed, else its
// nearest parent that can (a folder removed meanwhile gives way to what remains of its path).
// "" for an empty path, or when not even the root can be listed.
QString fsCarpetaMasCercana(const QString& sRuta);

// Drive1: the drives; Drive is the root of the chosen one.
class ListaUnidades : public QComboBox {
    Q_OBJECT
public:
    explicit ListaUnidades(QWidget* parent = nullptr);
    QString Drive() const;
    // Chooses the drive that holds sRuta (the longest root it starts with).
    void srFijarDrive(const QString& sRuta);
    void Refresh();
signals:
    void Change();   // the operator chose another drive
protected:
    void showEvent(QShowEvent* e) override;
};

// Dir1: the open folder, its parents above it, its subfolders below it. Activating an entry
// (double click or Enter) opens that folder. Each time it shows it reads the folder again: a folder
// removed meanwhile gives way to its nearest parent that remains (and Change is emitted).
class ListaCarpetas : public QListWidget {
    Q_OBJECT
public:
    explicit ListaCarpetas(QWidget* parent = nullptr);
    QString Path() const { return m_sPath; }
    // False (and the folder unchanged) when sRuta is not a readable folder.
    bool fbFijarPath(const QString& sRuta);
    void Refresh();
    // The folder of an entry (the entries of parents and subfolders carry their full path).
    static QString fsRutaEntrada(const QListWidgetItem* item);
signals:
    void Change();
protected:
    void showEvent(QShowEvent* e) override;
private:
    QString m_sPath;
};

// File1: the files of Path that match Pattern (several patterns separated by ';'); FileName is the
// selected entry, "" when none. Each time it shows it lists the folder as it is then (the dialogs
// that hold one stay loaded while hidden), keeping the selected entry while its file is there.
class ListaArchivos : public QListWidget {
    Q_OBJECT
public:
    explicit ListaArchivos(QWidget* parent = nullptr);
    QString Path() const { return m_sPath; }
    // Lists that folder; a selection made in another folder is dropped.
    void srFijarPath(const QString& sRuta);
    QString Pattern() const { return m_sPattern; }
    void srFijarPattern(const QString& sPatron);
    QString FileName() const;
    // Selects the entry of that name; false (and no selection) when the list has none.
    bool fbFijarFileName(const QString& sNombre);
    void Refresh();
signals:
    void Click();    // an entry was clicked
protected:
    void showEvent(QShowEvent* e) override;
private:
    QString m_sPath;
    QString m_sPattern = QStringLiteral("*.*");
};

// The three lists together: a change of Dir1 shows its files in File1; a change of Drive1 opens its
// root in Dir1, and a drive that cannot be read falls back to "/". Each showing reads the drives,
// the folder and its files again.
class SelectorArchivos : public QWidget {
    Q_OBJECT
public:
    explicit SelectorArchivos(QWidget* parent = nullptr);
    // Pattern of File1 and starting folder of Dir1 (a missing folder opens the program folder).
    void srIniciar(const QString& sPatron, const QString& sCarpeta);
    // Dir1's folder and File1's selected name joined; "" when no file is selected.
    QString fsArchivoElegido() const;

    ListaUnidades* Drive1 = nullptr;
    ListaCarpetas* Dir1 = nullptr;
    ListaArchivos* File1 = nullptr;

    void Drive1_Change();
    void Dir1_Change();
};

}
