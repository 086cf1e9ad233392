#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <deque>
#include <future>
#include <utility>

class QImage;

// The word-processor copy of the printed notebook: an ODF text document holding one
// picture per page, each page picture on a page of its own, in the order added.
class DocumentoCuaderno {
public:
    // Adds a finished page picture, shown anchoMM wide and altoMM high in the document.
    void AnadePagina(const QImage& pagina, double anchoMM, double altoMM);
    int Paginas() const { return paginas_.size(); }
    // Writes the document (replacing the file). False, with the reason, when it cannot.
    bool Guarda(const QString& ruta, QString& error);

private:
    struct Pagina {
        QByteArray png;
        double anchoMM = 0, altoMM = 0;
    };
    QList<Pagina> paginas_;
    // Pages still being compressed in another thread, oldest first: (page index, its PNG).
    std::deque<std::pair<int, std::future<QByteArray>>> pendientes_;
    void RecogeMasAntigua();
};
