#pragma once
#include <QString>

#include "core/mdlVariables.h"

// Sets the decimal separator for one test and puts the previous one back afterwards.
class Separador {
public:
    explicit Separador(const QString& s) : antes_(mdlVariables::gSepDecimal) { mdlVariables::gSepDecimal = s; }
    ~Separador() { mdlVariables::gSepDecimal = antes_; }
    Separador(const Separador&) = delete;
    Separador& operator=(const Separador&) = delete;

private:
    QString antes_;
};
