#pragma once
#include <QString>
#include <QVariant>

class QComboBox;
class QListWidget;
class QWidget;

// The list-type control a list reader fills: a combo box or a list box. Readers address
// both through these few operations, so a caller may hand either one over.
// Item data is kept in Qt::UserRole of the item.
class ControlLista {
public:
    ControlLista(QComboBox* combo) : combo_(combo) {}
    ControlLista(QListWidget* lista) : lista_(lista) {}

    QComboBox* Combo() const { return combo_; }
    QListWidget* Lista() const { return lista_; }
    QWidget* Widget() const;

    void Limpia() const;
    int Agrega(const QString& texto) const;                 // index of the new item
    int Agrega(const QString& texto, const QVariant& dato) const;
    void PonDato(int indice, const QVariant& dato) const;
    QVariant Dato(int indice) const;                  // null when there is no data
    QString Texto(int indice) const;
    int Cuenta() const;
    // Makes the item the current (chosen) one, as the user would: selection signals go out.
    // -1 leaves nothing chosen.
    void Selecciona(int indice) const;
    // Selected state of one item of a multi-select list box (combo boxes ignore it).
    void Marca(int indice, bool seleccionado) const;
    bool Marcado(int indice) const;

private:
    QComboBox* combo_ = nullptr;
    QListWidget* lista_ = nullptr;
};

// While a reader fills a control: the control's own signals are held back (filling does
// not count as a choice of the user), a combo box is left with nothing chosen (a combo box
// would otherwise choose its first item by itself), and a list view the user sorted by a
// column puts the rows in that order when the fill ends (mdlFunciones::RestableceOrden).
class RellenoLista {
public:
    explicit RellenoLista(const ControlLista& control);
    explicit RellenoLista(QWidget* widget);           // any other control (list views)
    ~RellenoLista();
    RellenoLista(const RellenoLista&) = delete;
    RellenoLista& operator=(const RellenoLista&) = delete;
    // Keeps the current item of a combo box when the fill ends (readers that add to a
    // list without emptying it).
    void ConservaSeleccion() { conserva_ = true; }

private:
    QWidget* w_;
    QComboBox* combo_ = nullptr;
    bool antes_ = false;
    bool conserva_ = false;
};
