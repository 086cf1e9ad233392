#pragma once
#include <QString>
#include <exception>
#include <string>

// An error of the database engine, with the engine's error number and its description.
// Numbers callers test: 3022 duplicate key, 3021 no current record, 3314 required field,
// 3163 field too small, 3464 data type mismatch, 3078 table not found, 3265 item not found,
// 3061 unknown name in a query, 3024 file not found, 3343 not a database, 3031 bad password.
class ErrorBD : public std::exception {
public:
    ErrorBD(int numero, QString descripcion)
        : numero(numero), descripcion(std::move(descripcion)), texto_(this->descripcion.toStdString()) {}
    const char* what() const noexcept override { return texto_.c_str(); }

    int numero;
    QString descripcion;

private:
    std::string texto_;
};

namespace NumErrorBD {
inline constexpr int ClaveDuplicada = 3022;
inline constexpr int SinRegistroActual = 3021;
inline constexpr int CampoRequerido = 3314;
inline constexpr int CampoPequenio = 3163;
inline constexpr int TiposIncompatibles = 3464;
inline constexpr int TablaNoEncontrada = 3078;
inline constexpr int ElementoNoEncontrado = 3265;
inline constexpr int PocosParametros = 3061;
inline constexpr int ArchivoNoEncontrado = 3024;
inline constexpr int FormatoNoReconocido = 3343;
inline constexpr int ClaveNoValida = 3031;
inline constexpr int ErrorSintaxis = 3075;
inline constexpr int SinBaseAbierta = 3420;
inline constexpr int ActualizacionSinEdit = 3020;
inline constexpr int SoloLectura = 3027;
inline constexpr int Bloqueo = 3218;
inline constexpr int General = 3000;
inline constexpr int RegistroEliminado = 3167;   // the row was deleted (through the set or by another user)
inline constexpr int DatosCambiados = 3197;      // another user changed the row since it was read
inline constexpr int ClaveNula = 3058;   // Null in a column of the primary key
inline constexpr int Desbordamiento = 6;   // a number beyond what its column holds
}
