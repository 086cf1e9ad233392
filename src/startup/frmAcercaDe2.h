#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The collaborators of the rice crop's help.
class frmAcercaDe2 : public QDialog {
    Q_OBJECT
public:
    explicit frmAcercaDe2(QWidget* parent = nullptr);
    // Shows the window modally.
    void Mostrar();

    QLabel* lblTitulo = nullptr;
    QLabel* imgColaboradores = nullptr;
    QLabel* lblNota1 = nullptr;
    QLabel* lblNota2 = nullptr;
    QLabel* lblNota3 = nullptr;
    QPushButton* cmdCerrar = nullptr;
};
