// One workstation of the load test: its own home, history and folders; it
// saves N reports (a small PDF-like file and a readings log each, with their
// real SHA-256) as fast as the history takes them, feeding the central
// server named on its command line, and ends once the server has every one.
// Prints "gravados" when the N are in the local history and "pronto" when
// the server has them.
//   historico_central_carga_filho SERVIDOR_DIR BANCO HOME ESTACAO N
#include "servidor_pg.h"

#include "historico/historico.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QTimeZone>
#include <cstdio>

namespace {

QString sha256Hex(const QByteArray &d)
{
    return QString::fromLatin1(QCryptographicHash::hash(d, QCryptographicHash::Sha256).toHex());
}

bool escrever(const QString &caminho, const QByteArray &d)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(d) == d.size();
}

// Records of the local history the server does not have yet.
int faltando(const QString &banco)
{
    int n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("contagem"));
        db.setDatabaseName(banco);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM relatorio r WHERE NOT EXISTS"
                                      " (SELECT 1 FROM central_relatorio e WHERE e.relatorio_id = r.id)"))
                && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("contagem"));
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 6)
        return 2;
    qputenv("OMBRELUX_SERVIDOR_PG", a.at(1).toLocal8Bit());
    const ServidorPgTeste servidor = servidorPgTeste();
    if (!servidor.disponivel) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor.motivo));
        return 3;
    }
    const QDir casa(a.at(3));
    casa.mkpath(QStringLiteral("RelatoriosNOx"));
    casa.mkpath(QStringLiteral("Dados"));
    const int estacao = a.at(4).toInt();
    const int total = a.at(5).toInt();

    historico::ConfigHistorico local;
    local.caminhoBanco = casa.filePath(QStringLiteral("historico.db"));
    local.pastaRelatorios = casa.filePath(QStringLiteral("RelatoriosNOx"));
    local.pastaDados = casa.filePath(QStringLiteral("Dados"));
    historico::Historico h(local);

    historico::ConfigCentral central;
    central.host = servidor.host;
    central.porta = servidor.porta;
    central.banco = a.at(2);
    central.usuario = servidor.usuario;
    central.senha = servidor.senha;
    central.estacaoId = QStringLiteral("estacao-%1").arg(estacao);
    central.estacaoNome = QStringLiteral("Box %1").arg(estacao);
    h.iniciarCentral(central);

    for (int i = 0; i < total; ++i) {
        historico::RegistroHistorico r;
        r.id = historico::RegistroHistorico::novoId();
        r.numero = i + 1;
        r.teste = QStringLiteral("titulobancada");
        r.titulo = QStringLiteral("Teste de bancada da sonda NOx");
        r.lidoEm = QDateTime::currentDateTime();
        r.conclusao = i % 3 ? historico::Conclusao::aprovado : historico::Conclusao::reprovado;
        r.nomeCliente = QStringLiteral("Cliente %1").arg(i % 37);
        r.ordemServico = QStringLiteral("OS-%1-%2").arg(estacao).arg(i);
        r.serialNumber = QStringLiteral("SN-%1").arg(i % 101);
        r.linhas = {{QStringLiteral("NOx"), QStringLiteral("%1 ppm").arg(100 + i % 50), QStringLiteral("0 - 1500"),
                     QStringLiteral("Aprovado")}};
        r.arquivoPdf = QStringLiteral("RelatorioCarga_%1_%2.pdf").arg(estacao).arg(i);
        r.registroLeituras = QStringLiteral("Leituras_%1_%2.csv").arg(estacao).arg(i);
        QByteArray pdf = "%PDF-1.4\n% " + r.id.toLatin1() + "\n";
        const int tamanho = 3000 + int(QRandomGenerator::global()->bounded(6000));
        while (pdf.size() < tamanho)
            pdf += QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ' ';
        pdf += "\n%%EOF\n";
        const QByteArray csv = "tempo,NOx (ppm)\n" + QDateTime::currentDateTime().toString(Qt::ISODate).toLatin1() + ','
            + QByteArray::number(100 + i % 50) + '\n' + r.id.toLatin1() + '\n';
        if (!escrever(QDir(local.pastaRelatorios).filePath(r.arquivoPdf), pdf)
            || !escrever(QDir(local.pastaDados).filePath(r.registroLeituras), csv))
            return 4;
        r.sha256Pdf = sha256Hex(pdf);
        r.sha256Registro = sha256Hex(csv);
        h.gravar(r);
        QCoreApplication::processEvents();
    }
    if (!h.aguardar(120000))
        return 5;
    std::fputs("gravados\n", stdout);
    std::fflush(stdout);

    // Until the server has them all (the sync's own bookkeeping says so).
    QDeadlineTimer prazo(600000);
    while (faltando(local.caminhoBanco) != 0) {
        if (prazo.hasExpired())
            return 6;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
        QThread::msleep(200);
    }
    std::fputs("pronto\n", stdout);
    std::fflush(stdout);
    return 0;
}
