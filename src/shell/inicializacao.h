#pragma once
#include <QSize>
#include <QString>
#include <QStringList>

// The program's entry: checks the screen, hands over the display scaling,
// finds the assets, loads the configuration and texts, opens the window with
// the splash and then the main menu.
namespace inicializacao {

struct Opcoes {
    bool simulador = false;   // list the simulated equipment first among the ports
    QString cenario;          // its scenario (empty: the default one)
    bool ajuda = false;
    QString erro;             // a clear message for an option we do not know
};

Opcoes lerOpcoes(const QStringList &argumentos);
QString textoAjuda();

// The three screen sizes the workstation refuses to run on.
bool resolucaoNaoSuportada(const QSize &tela);

int executar(int argc, char **argv);

} // namespace inicializacao
