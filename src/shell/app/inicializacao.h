#pragma once

// The program's entry: checks the screen, hands over the display scaling,
// finds the assets, loads the configuration and texts, opens the window with
// the splash and then the main menu.
namespace inicializacao {
int executar(int argc, char **argv);
}
