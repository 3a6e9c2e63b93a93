// A saved report and its record: written when the PDF is whole, with every
// field and the digests of the files as they lie on disk; nothing for a
// report that failed; the record carried in the PDF, from which a lost or
// unreadable database is built again; and a report saved while the database
// is held by another program.
#include "ambiente_historico.h"
#include "ambiente_relatorios.h"
#include "relatorio_exemplo.h"

#include "comum/evidencia_registro.h"
#include "comum/versao_app.h"
#include "historico/registro_pdf.h"
#include "link/globais_equip.h"
#include "reports/desenho_pdf.h"
#include "reports/form_list_relatorios.h"
#include "reports/historico_relatorio.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace historico;

namespace {

// Gives an empty array when the file cannot be opened, which makes digest and content comparisons
// fail instead of stopping the test.
QByteArray lerTudo(const QString &caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Lowercase hex of the SHA-256, the form the record's digests are compared in.
QString sha256(const QByteArray &b)
{
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// A record of readings, as the OBD screen gives it: the vehicle in a row.
class TabelaRegistro : public IReportTable {
public:
    // A header row, then the vehicle row that historicoRelatorio::montar reads the vehicle from,
    // then one reading.
    TabelaRelatorio gerarTabela() const override
    {
        return {{tr_("parametros"), tr_("valorlido")}, {tr_("veiculorelatorio"), "Volvo FH 540"}, {"Rotação", "800"}};
    }
    QString conclusion() const override { return QStringLiteral("Registro de leituras."); }
    // This type makes the record's conclusion Conclusao::registro, whatever the conclusion text
    // says.
    TipoRelatorio tipo() const override { return TipoRelatorio::registroDeLeituras; }
};

// One approved row and an approved conclusion. Reconstrucao relies on it so that at least one of
// its three records is approved.
class TabelaAprovada : public IReportTable {
public:
    TabelaRelatorio gerarTabela() const override
    {
        return {{tr_("parametros"), tr_("valorlido"), tr_("valoresperado"), tr_("aprovacao")},
                {"NOx", "80", "0 - 1500", tr_("aprovado")}};
    }
    QString conclusion() const override { return tr_("aprovado"); }
};

// Writes a report with dadosExemplo() except for the order number, under a file name with a fixed
// timestamp, so two calls differ only by the order.
ResultadoRelatorio salvar(const AmbienteRelatorios &amb, const QString &ordem, const IReportTable &tabela,
                          const ReportDataValidacao &form = {}, const QString &titulo = tr_("titulobancada"))
{
    DadosForm d = dadosExemplo();
    d.ordemServico = ordem;
    return Relatorio().gerarRelatorio(titulo, d, tabela, form,
                                      RelatorioUtils::caminhoNaPasta(RelatorioUtils::nomeArquivo(
                                          ordem, QStringLiteral("03_02_2025_14_05_09"))),
                                      amb.store());
}

// Reads every record, removed ones included and with the limit set to 0. When the database cannot
// be opened for reading it returns an empty list.
QList<RegistroHistorico> todosOsRegistros()
{
    QList<RegistroHistorico> l;
    BancoHistorico b;
    if (!b.abrirArquivo(historicoRelatorio::caminhoBanco(), BancoHistorico::Modo::leitura).ok())
        return l;
    FiltroHistorico f;
    f.removidos = Removidos::incluir;
    f.limite = 0;
    for (const ItemHistorico &i : buscar(b, f))
        l << *registro(b, i.id);
    return l;
}

// The writer's thread is done with everything handed over.
void esperarHistorico()
{
    // Its use of ASSERT_TRUE is why this helper returns void; a writer still busy after 20 s fails
    // the calling test.
    ASSERT_TRUE(historicoRelatorio::historico()->aguardar(20000));
}

} // namespace

// False saves the report on the test's thread; true goes through escritorPadrao and gets the
// result through its callback.
class SalvoNoHistorico : public ::testing::TestWithParam<bool> {};

TEST_P(SalvoNoHistorico, RecordHoldsEveryFieldAndTheDigestsOfTheFilesOnDisk)
{
    const bool emSegundoPlano = GetParam();
    AmbienteRelatorios amb;
    amb.criarPasta();
    // The stored report number becomes the record's numero (41 below).
    amb.store().escrever(ChavesArmazenamento::numeroRelatorio, QStringLiteral("41"));
    // The equipment globals are reset before and after, so the values set here reach only this
    // report.
    reiniciarGlobaisEquip();
    serialEquip = QStringLiteral("20231");
    versaoHardwareEquip = QStringLiteral("1.2.0");
    versaoSoftwareEquip = QStringLiteral("2.5.1");
    const QByteArray csv = "momento,nox (ppm)\r\n2026-12-15T14:05:09.120-03:00,120\r\n";
    const QString log = amb.home.filePath(QStringLiteral("TelaTesteSonda_20261215_140509.csv"));
    {
        QFile f(log);
        f.open(QIODevice::WriteOnly);
        f.write(csv);
    }
    ReportDataValidacao form;
    form.fotos = {fotoDeTeste(amb.home.path(), QStringLiteral("peca.jpg"), QSize(320, 240))};
    // File name, digest of the CSV bytes and a true flag, which the record keeps as
    // registroLeituras, sha256Registro and registroCompleto.
    form.anexos.registro = {QFileInfo(log).fileName(), sha256(csv), true};
    // The end of reading carries a −03:00 offset, and the record must keep that offset, not only
    // the instant.
    form.anexos.fimLeitura =
        QDateTime(QDate(2026, 12, 15), QTime(14, 6, 40), QTimeZone(-3 * 3600));
    form.anexos.veiculo = QStringLiteral("Scania P360");
    const DadosForm d = dadosExemplo();
    const QString titulo = tr_(QStringLiteral("titulobancada"));
    const QString caminho = RelatorioUtils::caminhoNaPasta(QStringLiteral("RelatorioOmbrelux_OS-4521_15_12_2026_14_06_41.pdf"));

    ResultadoRelatorio r;
    if (emSegundoPlano) {
        // The background writer hands its result to the callback; the test waits up to 20 s for
        // it.
        std::optional<ResultadoRelatorio> pronto;
        Relatorio::escritorPadrao()(titulo, d, std::make_shared<TabelaNOx>(), form, caminho, amb.store(),
                                    [&](const ResultadoRelatorio &x) { pronto = x; });
        ASSERT_TRUE(esperarAte([&] { return pronto.has_value(); }, 20000));
        r = *pronto;
    } else {
        r = Relatorio().gerarRelatorio(titulo, d, TabelaNOx(), form, caminho, amb.store());
    }
    reiniciarGlobaisEquip();
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // The report being ok does not mean its record is written; the history writer runs separately
    // and must drain first.
    esperarHistorico();

    const QList<RegistroHistorico> todos = todosOsRegistros();
    ASSERT_EQ(todos.size(), 1);
    const RegistroHistorico &h = todos.first();
    EXPECT_FALSE(QUuid::fromString(h.id).isNull());
    EXPECT_EQ(h.numero, 41);
    EXPECT_EQ(h.teste, QStringLiteral("titulobancada"));
    EXPECT_EQ(h.titulo, titulo);
    EXPECT_EQ(h.lidoEm, form.anexos.fimLeitura);
    EXPECT_EQ(h.lidoEm.offsetFromUtc(), -3 * 3600);
    // TabelaNOx has a rejected row, so the record's conclusion is rejected even though its NOx row
    // passes.
    EXPECT_EQ(h.conclusao, Conclusao::reprovado);
    EXPECT_EQ(h.textoConclusao, TabelaNOx().conclusion());
    EXPECT_EQ(h.nomeCliente, d.nomeCliente);
    EXPECT_EQ(h.nomeTecnico, d.nomeTecnico);
    EXPECT_EQ(h.ordemServico, d.ordemServico);
    EXPECT_EQ(h.serialEquipamento, d.serialEquipamento);
    EXPECT_EQ(h.partNumber, d.partNumber);
    EXPECT_EQ(h.serialNumber, d.serialNumber);
    EXPECT_EQ(h.observacoes, d.observacoes);
    EXPECT_EQ(h.danosFisicos, d.danosFisicos);
    EXPECT_EQ(h.conectorQuebrado, d.conectorQuebrado);
    EXPECT_EQ(h.outrasAvarias, d.outrasAvarias);
    // Fields the form did not fill stay empty, and the odometer has no value at all rather than
    // zero.
    EXPECT_TRUE(h.semAvarias.isEmpty());
    EXPECT_EQ(h.fotos, QStringList{QStringLiteral("peca.jpg")});
    EXPECT_EQ(h.veiculo, QStringLiteral("Scania P360"));
    EXPECT_TRUE(h.placa.isEmpty());
    EXPECT_FALSE(h.odometroKm.has_value());
    const QList<LinhaHistorico> linhas{{"NOx", "120", "0 - 1500", "Aprovado"}, {"Aquecedor", "OFF", "ON", "Reprovado"}};
    EXPECT_EQ(h.linhas, linhas);
    // The files as they lie on disk.
    EXPECT_EQ(h.arquivoPdf, QFileInfo(r.caminho).fileName());
    // Both digests are taken from the files on disk after saving, not from data held in memory.
    EXPECT_EQ(h.sha256Pdf, sha256(lerTudo(r.caminho)));
    EXPECT_EQ(h.registroLeituras, QFileInfo(log).fileName());
    EXPECT_EQ(h.sha256Registro, sha256(lerTudo(log)));
    EXPECT_TRUE(h.registroCompleto);
    EXPECT_EQ(h.versaoEstacao, versaoApp);
    EXPECT_EQ(h.serialEquip, QStringLiteral("20231"));
    EXPECT_EQ(h.versaoHardware, QStringLiteral("1.2.0"));
    EXPECT_EQ(h.versaoSoftware, QStringLiteral("2.5.1"));
    EXPECT_EQ(h.origem, Origem::gravacao);

    // The PDF carries the same record but for what only the file can tell.
    std::optional<RegistroHistorico> doPdf = registroDoPdf(lerTudo(r.caminho));
    ASSERT_TRUE(doPdf.has_value());
    doPdf->arquivoPdf = h.arquivoPdf;
    doPdf->sha256Pdf = h.sha256Pdf;
    doPdf->origem = Origem::gravacao;
    EXPECT_EQ(*doPdf, h);
    // The log's own evidence is still where the checker looks for it.
    EXPECT_EQ(ombrelux::evidencia::lerDoPdf(lerTudo(r.caminho))->sha256, sha256(csv));
}

INSTANTIATE_TEST_SUITE_P(Escrita, SalvoNoHistorico, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return std::string(i.param ? "em_segundo_plano" : "na_mesma_thread");
                         });

namespace {

// Stands for a disk that refuses the report part way through.
class DiscoQueRecusa : public QIODevice {
public:
    // Opened for writing at once so the report writer can use it without opening it.
    explicit DiscoQueRecusa(QIODevice *destino) : m_destino(destino) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *d, qint64 n) override
    {
        if (m_destino->size() > 4000) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return m_destino->write(d, n);
    }

private:
    QIODevice *m_destino;
};

} // namespace

class FalhaNaoGrava : public ::testing::TestWithParam<const char *> {
protected:
    // The output wrapper is cleared after each case so later reports write straight to disk.
    void TearDown() override { Relatorio::definirEnvoltorioSaidaParaTestes({}); }
};

TEST_P(FalhaNaoGrava, FailedReportLeavesNoRecordAndNothingQueued)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    // A first good save proves the setup works and leaves exactly one record to compare against.
    ASSERT_TRUE(salvar(amb, QStringLiteral("1"), TabelaNOx()).ok);
    const QString falha = QString::fromLatin1(GetParam());
    // One case removes the watermark the report needs; the other makes the disk refuse the write
    // part way.
    if (falha == QLatin1String("sem_marca_dagua"))
        amb.apagarMarca();
    else
        Relatorio::definirEnvoltorioSaidaParaTestes([](QIODevice *arquivo) { return new DiscoQueRecusa(arquivo); });
    EXPECT_FALSE(salvar(amb, QStringLiteral("2"), TabelaNOx()).ok);
    esperarHistorico();

    const QList<RegistroHistorico> todos = todosOsRegistros();
    ASSERT_EQ(todos.size(), 1);
    EXPECT_EQ(todos.first().ordemServico, QStringLiteral("1"));
    // The failed report must leave nothing waiting in memory and no queue file beside the
    // database.
    EXPECT_EQ(historicoRelatorio::historico()->pendentes(), 0);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(historicoRelatorio::caminhoBanco()).dir().filePath("historico.fila")));
}

INSTANTIATE_TEST_SUITE_P(Falhas, FalhaNaoGrava, ::testing::Values("sem_marca_dagua", "disco_recusa"));

// --- Rebuilding from the folder ----------------------------------------------

class Reconstrucao : public ::testing::TestWithParam<bool> {};

TEST_P(Reconstrucao, LostOrUnreadableDatabaseIsBuiltAgainFromThePdfs)
{
    // True writes garbage over the database file; false deletes it together with its -wal and -shm
    // files.
    const bool ilegivel = GetParam();
    AmbienteRelatorios amb;
    amb.criarPasta();
    amb.store().escrever(ChavesArmazenamento::numeroRelatorio, QStringLiteral("10"));
    ReportDataValidacao comVeiculo;
    // A reading end at +01:00, given only to the OBD report.
    comVeiculo.anexos.fimLeitura = QDateTime(QDate(2026, 5, 2), QTime(9, 30), QTimeZone(3600));
    ASSERT_TRUE(salvar(amb, QStringLiteral("A1"), TabelaNOx()).ok);
    ASSERT_TRUE(salvar(amb, QStringLiteral("A2"), TabelaRegistro(), comVeiculo, tr_(QStringLiteral("tituloobd"))).ok);
    ASSERT_TRUE(salvar(amb, QStringLiteral("A3"), TabelaAprovada()).ok);
    esperarHistorico();
    const QList<RegistroHistorico> antes = todosOsRegistros();
    ASSERT_EQ(antes.size(), 3);
    // At least one of the three records is approved, so the rebuild is checked on more than one
    // conclusion.
    EXPECT_EQ(antes[0].conclusao == Conclusao::aprovado || antes[1].conclusao == Conclusao::aprovado
                  || antes[2].conclusao == Conclusao::aprovado,
              true);

    // A report from before reports carried their record.
    const QString antigo = RelatorioUtils::caminhoNaPasta(QStringLiteral("RelatorioOmbrelux_OS5_02_01_2025_10_00_00.pdf"));
    const QByteArray bytesAntigo = "%PDF-1.4\n"
        + ombrelux::evidencia::pacoteXmp(QStringLiteral("Relatório"), QStringLiteral("antigo.csv"), QString(64, 'c'),
                                         QStringLiteral("7"))
        + "\n%%EOF\n";
    {
        QFile f(antigo);
        f.open(QIODevice::WriteOnly);
        f.write(bytesAntigo);
    }

    const QString banco = historicoRelatorio::caminhoBanco();
    // Deleting the history object lets the next historico() call build a new one that opens the
    // file from scratch.
    delete historicoRelatorio::historico();
    const QByteArray lixo = QByteArray("isto nao e um banco de dados\n").repeated(200);
    if (ilegivel) {
        QFile f(banco);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lixo);
    } else {
        // The WAL and shared-memory files go too, so nothing of the old database survives beside
        // it.
        for (const char *s : {"", "-wal", "-shm"})
            QFile::remove(banco + QLatin1String(s));
    }

    Historico *h = historicoRelatorio::historico();
    // The spy is attached right after the new object is made, before esperarHistorico lets the
    // rebuild finish.
    QSignalSpy recriado(h, &Historico::recriado);
    esperarHistorico();
    ASSERT_TRUE(esperarAte([&] { return recriado.count() == (ilegivel ? 1 : 0); }, 2000));
    // Lets any queued second emission arrive before the exact count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(recriado.count(), ilegivel ? 1 : 0);
    if (ilegivel) {
        const QString guardado = recriado.first().at(0).toString();
        // The unreadable file is kept beside the database under its own name plus a suffix ending
        // in ".ilegivel", with its bytes unchanged.
        EXPECT_TRUE(guardado.startsWith(banco + QLatin1Char('.')));
        EXPECT_TRUE(guardado.endsWith(QStringLiteral(".ilegivel")));
        EXPECT_EQ(lerTudo(guardado), lixo);
        // The second argument is the number of records rebuilt: the three new PDFs plus the
        // older-style one.
        EXPECT_EQ(recriado.first().at(1).toInt(), 4);
    }

    const QList<RegistroHistorico> depois = todosOsRegistros();
    ASSERT_EQ(depois.size(), 4);
    // Each earlier record comes back equal in every field except origin, which becomes pdf.
    for (RegistroHistorico r : antes) {
        r.origem = Origem::pdf;
        EXPECT_TRUE(depois.contains(r)) << r.ordemServico.toStdString();
    }
    const auto velho = std::find_if(depois.begin(), depois.end(),
                                    [](const RegistroHistorico &r) { return r.origem == Origem::pdfAntigo; });
    ASSERT_NE(velho, depois.end());
    EXPECT_EQ(velho->ordemServico, QStringLiteral("5"));
    EXPECT_EQ(velho->numero, 7);
    EXPECT_EQ(velho->lidoEm, QDateTime(QDate(2025, 1, 2), QTime(10, 0)));
    // A PDF with only the evidence packet gives no verdict, so the conclusion is indeterminate.
    EXPECT_EQ(velho->conclusao, Conclusao::indeterminada);
    EXPECT_EQ(velho->registroLeituras, QStringLiteral("antigo.csv"));
    EXPECT_EQ(velho->sha256Pdf, sha256(bytesAntigo));
}

INSTANTIATE_TEST_SUITE_P(Banco, Reconstrucao, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return std::string(i.param ? "ilegivel" : "apagado");
                         });

// --- A database held by another program --------------------------------------

TEST(HistoricoOcupado, ReportIsSavedTheRecordWaitsTheUserIsToldOnceAndItIsWrittenLater)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    ASSERT_TRUE(salvar(amb, QStringLiteral("1"), TabelaNOx()).ok);
    esperarHistorico();
    Historico *h = historicoRelatorio::historico();
    QSignalSpy indisponivel(h, &Historico::indisponivel);
    QSignalSpy disponivel(h, &Historico::disponivel);
    // The queue file sits in the database's folder; it exists only while records are waiting.
    const QString fila = QFileInfo(historicoRelatorio::caminhoBanco()).dir().filePath("historico.fila");

    // Another program takes the write lock and keeps it.
    const QString conexao = QStringLiteral("outro-programa");
    {
        // A separate SQLite connection to the same file. BEGIN IMMEDIATE takes the write lock and
        // holds it until the ROLLBACK below.
        QSqlDatabase outro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
        outro.setDatabaseName(historicoRelatorio::caminhoBanco());
        ASSERT_TRUE(outro.open());
        ASSERT_TRUE(QSqlQuery(outro).exec(QStringLiteral("BEGIN IMMEDIATE")));

        // Both PDFs are saved even though their records cannot be written yet.
        for (const char *ordem : {"2", "3"}) {
            const ResultadoRelatorio r = salvar(amb, QString::fromLatin1(ordem), TabelaNOx());
            ASSERT_TRUE(r.ok) << r.erro.toStdString();
            EXPECT_TRUE(QFileInfo::exists(r.caminho));
            esperarHistorico();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(h->pendentes(), 2);
        // One line per waiting record in the queue file.
        EXPECT_EQ(lerTudo(fila).count('\n'), 2);
        // Two failed writes, but the user is told only once.
        EXPECT_EQ(indisponivel.count(), 1);
        EXPECT_EQ(contarRegistros(historicoRelatorio::caminhoBanco()), 1);

        ASSERT_TRUE(QSqlQuery(outro).exec(QStringLiteral("ROLLBACK")));
        outro.close();
    }
    // The connection is removed only after the QSqlDatabase handle has gone out of scope, as Qt
    // requires.
    QSqlDatabase::removeDatabase(conexao);

    // The next save takes what waited with it, in order.
    ASSERT_TRUE(salvar(amb, QStringLiteral("4"), TabelaNOx()).ok);
    esperarHistorico();
    QCoreApplication::processEvents();
    EXPECT_EQ(h->pendentes(), 0);
    EXPECT_FALSE(QFileInfo::exists(fila));
    EXPECT_EQ(disponivel.count(), 1);
    EXPECT_EQ(indisponivel.count(), 1);
    QStringList ordens;
    for (const RegistroHistorico &r : todosOsRegistros())
        ordens << r.ordemServico;
    // Sorted, so the check covers which records exist and not the order the search returns them
    // in.
    ordens.sort();
    EXPECT_EQ(ordens, (QStringList{"1", "2", "3", "4"}));
}

// --- Removing from the list --------------------------------------------------

TEST(RemovidoDaLista, DeletingAReportFromTheListMarksItsRecordAndKeepsIt)
{
    AmbienteRelatorios amb;
    amb.criarPasta();
    const ResultadoRelatorio a = salvar(amb, QStringLiteral("A"), TabelaNOx());
    const ResultadoRelatorio b = salvar(amb, QStringLiteral("B"), TabelaAprovada());
    ASSERT_TRUE(a.ok && b.ok);
    esperarHistorico();
    const QList<RegistroHistorico> antes = todosOsRegistros();
    ASSERT_EQ(antes.size(), 2);

    QWidget tela;
    tela.resize(1366, 768);
    tela.show();
    QObject dono;
    auto *lista = new FormListRelatorios(&dono);
    // The opener is stubbed so that nothing outside the test opens.
    lista->setAbridor([](const QString &) { return true; });
    lista->formListRelatorio(&tela);
    // Row of report A in the list; B is kept to check that only A's record is marked.
    const int i = int(lista->caminhos().indexOf(a.caminho));
    ASSERT_GE(i, 0);
    // Time taken before the delete; the removal time stored must be within 5 s of it.
    const QDateTime momento = QDateTime::currentDateTime();
    QTest::mouseClick(lista->botaoExcluir(i), Qt::LeftButton);
    ASSERT_NE(lista->botaoSim(), nullptr);
    QTest::mouseClick(lista->botaoSim(), Qt::LeftButton);
    // Confirming removes the PDF itself from the folder.
    ASSERT_FALSE(QFileInfo::exists(a.caminho));
    esperarHistorico();

    BancoHistorico banco;
    ASSERT_TRUE(banco.abrirArquivo(historicoRelatorio::caminhoBanco(), BancoHistorico::Modo::leitura).ok());
    QString idA, idB;
    for (const RegistroHistorico &r : antes)
        (r.ordemServico == QLatin1String("A") ? idA : idB) = r.id;
    const std::optional<QDateTime> quando = removidoEm(banco, idA);
    ASSERT_TRUE(quando.has_value());
    EXPECT_LE(qAbs(quando->secsTo(momento)), 5);
    EXPECT_FALSE(removidoEm(banco, idB).has_value());
    // The record itself is as it was.
    EXPECT_EQ(todosOsRegistros(), antes);
    // With the default filter, removed records are left out, so only B is found.
    EXPECT_EQ(buscar(banco, {}).size(), 1);
}

// --- What the record says of a report, in every language ---------------------

class ConclusaoPorIdioma : public ::testing::TestWithParam<const char *> {
protected:
    // Each case loads one language before the texts are built; TearDown unloads it.
    void SetUp() override { AllTexts::setLanguage(QString::fromLatin1(GetParam())); }
    void TearDown() override { AllTexts::descarregar(); }
};

TEST_P(ConclusaoPorIdioma, TestAndConclusionAreTheSameWhateverTheLanguageOfThePrint)
{
    ConteudoPdf c;
    // The record stores the key "tituloefic", not the translated title.
    c.titulo = tr_(QStringLiteral("tituloefic"));
    c.tabela = {{tr_("parametros"), tr_("valorlido"), tr_("valoresperado"), tr_("aprovacao")},
                {"NOx", "80", "0 - 1500", tr_("aprovado")}};
    // A conclusion made of the rejected phrase and a reason, in the loaded language.
    c.conclusao = tr_(QStringLiteral("reprovadopor")) + tr_(QStringLiteral("eficienciaabaixo"));
    const RegistroHistorico reprovado = historicoRelatorio::montar(c, QStringLiteral("Volvo FH 540"));
    EXPECT_EQ(reprovado.teste, QStringLiteral("tituloefic"));
    EXPECT_EQ(reprovado.conclusao, Conclusao::reprovado);
    EXPECT_EQ(reprovado.veiculo, QStringLiteral("Volvo FH 540"));
    EXPECT_EQ(reprovado.linhas.size(), 1); // the header is not a row

    // An approved start followed by punctuation, CRLF and another phrase still reads as approved.
    c.conclusao = tr_(QStringLiteral("aprovado")) + QStringLiteral(". \r\n") + tr_(QStringLiteral("foradosparametros"));
    EXPECT_EQ(historicoRelatorio::montar(c, {}).conclusao, Conclusao::aprovado);

    // Worded otherwise: the table's verdicts tell.
    c.conclusao = QStringLiteral("?");
    EXPECT_EQ(historicoRelatorio::montar(c, {}).conclusao, Conclusao::aprovado);
    // One rejected row in the table turns the verdict to rejected.
    c.tabela << QStringList{"O2", "17.6", "20 - 22", tr_("reprovado")};
    EXPECT_EQ(historicoRelatorio::montar(c, {}).conclusao, Conclusao::reprovado);

    // A record of readings gives no verdict; the OBD table names the vehicle.
    c.titulo = tr_(QStringLiteral("tituloobd"));
    // With an empty vehicle argument, the vehicle is taken from the OBD table's vehicle row.
    c.tipo = TipoRelatorio::registroDeLeituras;
    c.tabela = {{tr_("parametros"), tr_("valorlido")}, {tr_("veiculorelatorio"), "Scania P360"}};
    const RegistroHistorico registro = historicoRelatorio::montar(c, {});
    EXPECT_EQ(registro.teste, QStringLiteral("tituloobd"));
    EXPECT_EQ(registro.conclusao, Conclusao::registro);
    EXPECT_EQ(registro.veiculo, QStringLiteral("Scania P360"));
}

// The same checks run once for each of the five languages.
INSTANTIATE_TEST_SUITE_P(CincoIdiomas, ConclusaoPorIdioma, ::testing::Values("ptbr", "en", "es", "it", "fr"));
