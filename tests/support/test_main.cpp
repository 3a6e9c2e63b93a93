// Every test program runs inside a QApplication on the offscreen platform,
// with the asset root of the build tree, so widgets, timers and texts work.
#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "comum/registro_leituras.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    Configuracoes::initializeMainAddr();
    // Readings logs of screens under test stay out of the real home folder.
    QTemporaryDir dados;
    RegistroLeituras::definirPastaPadrao(dados.path());
    return RUN_ALL_TESTS();
}
