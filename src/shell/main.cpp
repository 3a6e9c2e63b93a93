/*
 * Start-up and the whole run are left to inicializacao::executar, whose result is the exit code.
 */
#include "shell/inicializacao.h"

int main(int argc, char **argv)
{
    return inicializacao::executar(argc, argv);
}
