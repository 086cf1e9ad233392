#pragma once
#include <QString>
#include <exception>
#include <string>

namespace mkdata {
// A build failure: the message names the source file and line when there is one.
class Fallo : public std::exception {
public:
    explicit Fallo(QString texto) : texto(std::move(texto)), utf8_(this->texto.toStdString()) {}
    Fallo(const QString& archivo, int linea, const QString& que)
        : Fallo(archivo + ":" + QString::number(linea) + ": " + que) {}
    const char* what() const noexcept override { return utf8_.c_str(); }
    QString texto;
private:
    std::string utf8_;
};
}
