#include <QCoreApplication>
#include <cstdio>

// Builds the shipped databases from the text sources: mkdata <data folder> <output folder>.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: mkdata <carpeta data> <carpeta salida>\n");
        return 2;
    }
    return 0;
}
