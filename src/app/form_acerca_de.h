#pragma once
#include "platform/formulario.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

// "Acerca De TALMERA": the program, its version and the models of the catalogue with the firmware
// versions each accepts. Built anew at every load.
class FormAcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit FormAcercaDe(QWidget* parent = nullptr);
    void Form_Load();

    QLabel* Picture1 = nullptr;
    QLabel* Lbl_Nombre_Programa = nullptr;
    QLabel* Lbl_Acerca_De_Version = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label5 = nullptr;
    QTreeWidget* ListView_Productos_Soportados = nullptr;
    QPushButton* Command1 = nullptr;

    void Command1_Click();

    // The "Versiones" text of a model: "Todas", "<min> en adelante" or "<min>~<max>" (max -1: no
    // upper bound).
    static QString fsTextoVersiones(double dVersionMinima, double dVersionMaxima);

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
};

plataforma::Ventana<FormAcercaDe>& Form_Acerca_De();
