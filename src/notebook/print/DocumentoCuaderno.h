#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <deque>
#include <future>
#include <utility>

class QImage;

// The word-processor copy of the printed notebook: an ODF text document holding one picture
// per page, each page picture whole on an A4 page of its own orientation (a picture wider than
// high on a landscape page, any other on a portrait one), in the order added.
class DocumentoCuaderno {
public:
    // Adds a finished page picture that shows anchoMM by altoMM of the page drawn. It goes into
    // the document at that size, or smaller to fit the page within its margins.
    void AnadePagina(const QImage& pagina, double anchoMM, double altoMM);
    int Paginas() const { return paginas_.size(); }
    // Writes the document whole, replacing a file of that name only once it is complete. False,
    // with the reason (the cause and the path), when it cannot: an earlier file is kept as it was.
    bool Guarda(const QString& ruta, QString& error);

    // Paper of the document's pages and their margins, in millimetres.
    static constexpr double kLadoCorto = 210.0, kLadoLargo = 297.0;
    static constexpr double kMargenLateral = 7.0, kMargenVertical = 10.0;

private:
    struct Pagina {
        QByteArray png;
        double anchoMM = 0, altoMM = 0;
    };
    QList<Pagina> paginas_;
    // Pages still being compressed in another thread, oldest first: (page index, its PNG).
    std::deque<std::pair<int, std::future<QByteArray>>> pendientes_;
    void RecogeMasAntigua();
    QByteArray Contenido() const;
    static QByteArray Estilos();
};
