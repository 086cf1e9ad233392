#include <QApplication>

#include "core/mdlConfig.h"
#include "core/ui/Aplicacion.h"
#include "core/ui/LetraPrograma.h"
#include "core/ui/Prompts.h"
#include "core/ui/TextoPlano.h"
#include "startup/afrmIntro.h"
#include "startup/mdlArranque.h"

// The program starts on the start window, with the vegetables crop preselected; entering
// opens the main window for the chosen crop. The program ends when the start window's exit
// button (or its closing) says so, never because a window closed.
int main(int argc, char** argv)
{
    ui::Aplicacion app(argc, argv);
    mdlArranque::ElProgramaDecideElFinal();
    QApplication::setApplicationName(QStringLiteral("Ulvera"));
    QApplication::setOrganizationName(QStringLiteral("Ulvera"));
    // The desktop shows the windows with the icon and name of the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("ulvera"));
    ui::LetraDelPrograma();
    // Texts from the data show as written, never read as markup.
    ui::TextosPlanos();
    // Numbers, dates and calendars in Spanish whatever the system's locale.
    mdlConfig::FijaIdiomaPrograma();
    // The toolkit's own texts (standard dialogs, buttons) in Spanish, like the program's.
    ui::DialogosEnEspanol();
    // The program folder (auxiliary databases, examples, help) is found from the program
    // file's own place unless ULVERA_HOME says otherwise.
    mdlConfig::CarpetaPrograma();
    afrmIntro::Mostrar(0, QString());
    return app.exec();
}
