// Writes history records into the database named on its command line, one
// transaction each, until it is killed: "inicio" before it opens the file,
// then "ok" after every commit that returned. The test kills it at spread
// moments and looks at what the file holds.
#include "historico/banco_historico.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    std::fputs("inicio\n", stdout);
    std::fflush(stdout);
    historico::BancoHistorico banco;
    const historico::Resultado aberto =
        banco.abrirArquivo(QString::fromLocal8Bit(argv[1]), historico::BancoHistorico::Modo::escrita, 10000);
    if (!aberto.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(aberto.motivo));
        return 3;
    }
    for (int i = 0; i < 1000000; ++i) {
        historico::RegistroHistorico r;
        r.id = historico::RegistroHistorico::novoId();
        r.numero = i;
        r.teste = QStringLiteral("titulobancada");
        r.lidoEm = QDateTime::currentDateTime();
        r.conclusao = i % 2 ? historico::Conclusao::aprovado : historico::Conclusao::reprovado;
        r.nomeCliente = QStringLiteral("Cliente %1").arg(i);
        r.ordemServico = QStringLiteral("OS-%1").arg(i);
        r.serialNumber = QStringLiteral("SN-%1").arg(i % 50);
        r.observacoes = QString(2000, QLatin1Char('x')); // a few pages per record
        for (int l = 0; l < 5; ++l)
            r.linhas.append({QStringLiteral("item %1").arg(l), QString::number(i + l), QStringLiteral("0 - 10"),
                             QStringLiteral("Aprovado")});
        r.arquivoPdf = QStringLiteral("RelatorioOmbrelux_OS%1.pdf").arg(i);
        const historico::Resultado g = banco.gravar(r);
        if (!g.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(g.motivo));
            return 4;
        }
        std::fputs("ok\n", stdout);
        std::fflush(stdout);
    }
    return 0;
}
