/*
 * Builds the Qt application object from the command line and returns 0.
 */
#include "shell/app/inicializacao.h"

#include <QApplication>

namespace inicializacao {
int executar(int argc, char **argv)
{
    QApplication app(argc, argv);
    return 0;
}
} // namespace inicializacao
