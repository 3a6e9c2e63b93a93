// Memory a closed screen freed does not stay resident once the window is back
// at the menu: the screen's memory is freed in the middle of the heap (blocks
// still in use around it, as the menu's own are), where the C library keeps
// it unless asked to hand it back.
#include "ambiente_teste.h"
#include "barras/pilha_telas.h"
#include "shell/janela_principal.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

long residenteKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

TEST(MemoriaDevolvida, AScreenClosedBackToTheMenuLeavesWhatItFreedNoLongerResident)
{
    if (residenteKb() < 0)
        GTEST_SKIP() << "no /proc/self/status here";
#if !defined(__GLIBC__)
    GTEST_SKIP() << "how freed memory stays depends on the C library";
#endif
    JanelaPrincipal janela;
    janela.definirTelaBase(new QWidget);
    janela.show();

    // What a screen holds while it is open: 32 MB in small blocks, with one
    // block in 64 that outlives it (the menu's, say), so what it frees sits
    // between blocks in use and never at the heap's top.
    constexpr int tamanho = 1024;
    std::vector<std::unique_ptr<char[]>> daTela;
    std::vector<std::unique_ptr<char[]>> ficam;
    for (int i = 0; i < 32 * 1024; ++i) {
        auto bloco = std::make_unique<char[]>(tamanho);
        std::memset(bloco.get(), 1, tamanho);
        (i % 64 == 63 ? ficam : daTela).push_back(std::move(bloco));
    }
    janela.pilha()->empilhar(new QWidget);
    QCoreApplication::processEvents();
    const long comTela = residenteKb();

    daTela.clear();
    ASSERT_TRUE(janela.pilha()->desempilhar());
    EXPECT_TRUE(esperarAte([&] { return residenteKb() < comTela - 24 * 1024; }, 5000))
        << comTela << " kB with the screen, " << residenteKb() << " kB after it closed";
}

} // namespace
