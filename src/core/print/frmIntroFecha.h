#pragma once
#include <QDialog>
#include <QString>

class QDateEdit;
class QLabel;
class QPushButton;

// Asks for one date with a date picker; returns it as a day of the year and a
// "dd/mm/yyyy" text.
class frmIntroFecha : public QDialog {
    Q_OBJECT
public:
    explicit frmIntroFecha(QWidget* parent = nullptr);

    // FechaAnioIni: date shown first ("dd/mm/yyyy"); empty: the campaign start of AnioCampania
    // (1111, the means year, stands for the current year). The prompt reads "Seleccione " +
    // DescFecha. On acceptance FechaAnioSel receives the date and the result is its day of the
    // year; 0 when cancelled (FechaAnioSel untouched); -1 when cleared. Modo is not used.
    int Mostrar(const QString& FechaAnioIni, const QString& DescFecha, int AnioCampania, QString& FechaAnioSel,
                const QString& Modo = QString());

    QLabel* lblDescFecha;
    QLabel* lblFecha;
    QDateEdit* dtpFecha;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    QPushButton* cmdBorrar;

public slots:
    void reject() override;   // Esc: as "Cancelar"

private slots:
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdBorrar_Click();

private:
    void Form_Load();
    QString fechaIni_, descFecha_;
    int anio_ = 0;
    int resultado_ = 0;       // 1 accepted, 0 cancelled, -1 cleared
    int diaSel_ = 0;
    QString fechaSel_;
};
