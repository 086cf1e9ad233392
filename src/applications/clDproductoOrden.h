#pragma once
#include <QString>
#include <array>
#include <stdexcept>

// One product line of a printed treatment order: 1 kind ("P"/"F"), 2 name, 3 active
// substance and richness, 4 dose, 5 object, 6 justification, 7 registration number,
// 8 safety interval. An index outside 1..8 throws std::out_of_range.
class clDproductoOrden {
public:
    QString DPO(int NoDato) const { return datos_[Indice(NoDato)]; }
    void DPO(int NoDato, const QString& valor) { datos_[Indice(NoDato)] = valor; }

private:
    static int Indice(int n)
    {
        if (n < 1 || n > 8) throw std::out_of_range("clDproductoOrden: dato fuera de intervalo");
        return n;
    }
    std::array<QString, 9> datos_;    // element 0 unused
};
