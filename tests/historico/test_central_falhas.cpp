// The central history through faults: the server stopped in the middle of a
// sync (as a crash stops it) and started again, the network dropped and then
// turned into a black hole, while the workstation keeps saving reports.
// Afterwards the server holds every record once, every file with the bytes
// on the workstation's disk, and the workstation lost nothing; each outage
// was told once, however often the sync tried again.
#include "ambiente_central.h"
#include "ambiente_teste.h"
#include "encaminhador_tcp.h"

#include <QSet>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace historico;

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }


TEST(CentralFalhas, ServerStoppedMidSyncAndNetworkCutTheServerEndsWithEveryRecordOnceAndEveryFileIntact)
{
    ServidorProprio servidor;
    if (!servidor.s.disponivel)
        GTEST_SKIP() << servidor.s.motivo.toStdString();
    BancoCentralTeste central(servidor.s);
    ASSERT_TRUE(central.pronto()) << central.motivo.toStdString();
    EncaminhadorTcp rede(servidor.s.host, servidor.s.porta);
    ASSERT_NE(rede.porta(), 0);

    EstacaoTeste estacao;
    Historico h(estacao.configHistorico());
    QSignalSpy estados(&h, &Historico::estadoCentral);
    int n = 0;
    const auto gravar = [&](int quantos) {
        for (int i = 0; i < quantos; ++i)
            h.gravar(estacao.registroComArquivos(++n, 60000));
    };
    const auto noServidor = [&] { return central.contar(QStringLiteral("relatorio")); };
    const auto inacessiveis = [&] {
        int k = 0;
        for (const QList<QVariant> &e : estados)
            k += e.at(0).value<EstadoCentral>() == EstadoCentral::inacessivel ? 1 : 0;
        return k;
    };

    gravar(150);
    ASSERT_TRUE(h.aguardar());
    h.iniciarCentral(central.config(QStringLiteral("Box falhas"), rede.porta()));

    // 1. The server stops while the first records are on their way.
    ASSERT_TRUE(esperarAte([&] { return noServidor() > 0; }, 60000));
    ASSERT_TRUE(pararServidor(servidor.s));
    const qint64 antesDaParada = central.contar(QStringLiteral("relatorio")); // 0: the server is down
    EXPECT_EQ(antesDaParada, 0);
    gravar(30);
    ASSERT_TRUE(esperarAte([&] { return inacessiveis() == 1; }, 60000));
    ASSERT_TRUE(iniciarServidor(servidor.s));
    const qint64 depoisDaVolta = noServidor();
    EXPECT_GT(depoisDaVolta, 0);
    EXPECT_LT(depoisDaVolta, 150) << "the server was not stopped in the middle of the sync";

    // 2. The network drops every connection and refuses new ones; the sync
    // tries again and again, and says so once.
    ASSERT_TRUE(esperarAte([&] { return noServidor() > depoisDaVolta; }, 60000));
    rede.cortar(EncaminhadorTcp::Corte::derrubar);
    const int conexoesNoCorte = rede.conexoes();
    gravar(30);
    ASSERT_TRUE(esperarAte([&] { return inacessiveis() == 2 && rede.conexoes() >= conexoesNoCorte + 4; }, 60000));
    rede.restaurar();

    // 3. A black hole: nothing crosses, nothing is refused, for a while.
    ASSERT_TRUE(esperarAte([&] { return estados.last().at(0).value<EstadoCentral>() != EstadoCentral::inacessivel; }, 60000));
    rede.cortar(EncaminhadorTcp::Corte::buraco);
    gravar(20);
    esperarAte([&] { return inacessiveis() == 3; }, 8000);
    rede.restaurar();

    // Everything arrives in the end.
    ASSERT_TRUE(esperarAte([&] { return noServidor() == n; }, 180000)) << noServidor() << " of " << n;
    ASSERT_TRUE(esperarAte([&] { return estados.last().at(0).value<EstadoCentral>() == EstadoCentral::sincronizado; },
                           60000));

    // Nothing lost on the workstation, nothing twice on the server.
    EXPECT_EQ(contarRegistros(estacao.banco()), n);
    QSet<QString> locais;
    BancoHistorico local;
    ASSERT_TRUE(local.abrirArquivo(estacao.banco(), BancoHistorico::Modo::leitura).ok());
    QList<QPair<QString, QString>> arquivos; // (folder, name) of every file named
    {
        QSqlQuery q(local.banco());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT id, arquivo_pdf, registro_leituras FROM relatorio")));
        while (q.next()) {
            locais.insert(q.value(0).toString());
            arquivos.append({estacao.relatorios(), q.value(1).toString()});
            arquivos.append({estacao.dados(), q.value(2).toString()});
        }
    }
    QSet<QString> remotos;
    for (const QVariantList &l : central.linhas(QStringLiteral("SELECT id FROM relatorio")))
        remotos.insert(l.at(0).toString());
    EXPECT_EQ(remotos, locais);
    EXPECT_EQ(central.contar(QStringLiteral("linha_relatorio")), 3 * n);

    // Every file the records name is on the server with the bytes on disk.
    QHash<QString, QString> digestos; // the digest it is kept under -> that of its bytes
    for (const QVariantList &l : central.linhas(QStringLiteral("SELECT sha256, encode(sha256(conteudo), 'hex') FROM arquivo")))
        digestos.insert(l.at(0).toString(), l.at(1).toString());
    EXPECT_EQ(digestos.size(), 2 * n);
    for (const auto &[pasta, nome] : arquivos) {
        const QString noDisco = sha256DoArquivo(pasta, nome);
        ASSERT_FALSE(noDisco.isEmpty()) << nome.toStdString();
        EXPECT_EQ(digestos.value(noDisco), noDisco) << nome.toStdString();
    }

    // Each outage told once: never two in a row, whatever the retries.
    for (int i = 1; i < estados.size(); ++i)
        EXPECT_FALSE(estados.at(i).at(0).value<EstadoCentral>() == EstadoCentral::inacessivel
                     && estados.at(i - 1).at(0).value<EstadoCentral>() == EstadoCentral::inacessivel);
    EXPECT_GE(inacessiveis(), 2);
}
