// The readings log of a run, end to end: the simulated equipment streams
// over the real link into a test screen, and the CSV the screen leaves is
// read back. One row for every chunk that reached the screen's receiver with
// readings, in time order; opening the report seals the file the report
// names; and a disk that fills under the log stops the log, never the test.
#include "screens_nox/sonda/tela_teste_sonda.h"
#include "screens_nox/temperatura/tela_sensor_temp.h"

#include "ambiente_teste.h"
#include "formulario_relatorio.h"
#include "casa_temporaria.h"
#include "dialogos.h"
#include "fabrica_um_equipamento.h"
#include "namespace_montagem.h"

#include "comum/all_texts.h"
#include "comum/registro_leituras.h"
#include "link/ad_serial_com.h"
#include "link/sessao_link.h"
#include "link/unidades_leituras.h"
#include "reports/form_relatorio.h"
#include "screens_nox/framework/painel_veredito.h"
#include "simulador/cenario_equipamento.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// A screen that counts the chunks that brought one of its readings: the log
// owes each of them one row. The class name (and so the log's file
// name) stays the screen's own.
class Contador {
public:
    int blocos = 0;
};

template <class Tela>
class Contada : public Tela, public Contador {
public:
    using Tela::Tela;

protected:
    // A chunk counts when it wrote one of the readings the screen logs; one
    // that brought only the equipment's status is no reading.
    void _aoReceberDado(const QByteArray &bytes) override
    {
        const QStringList chaves = this->opcoes().leiturasRegistradas;
        QList<quint64> antes;
        for (const QString &c : chaves)
            antes << this->receptor().leituras.escrita(c);
        Tela::_aoReceberDado(bytes);
        for (qsizetype i = 0; i < chaves.size(); ++i)
            if (this->receptor().leituras.escrita(chaves[i]) != antes[i]) {
                ++blocos;
                break;
            }
    }
};

int blocos(TelaTesteBase &tela)
{
    return dynamic_cast<Contador &>(tela).blocos;
}

// One CSV field list per line; quoted fields as RFC 4180 writes them.
QStringList camposCsv(const QString &linha)
{
    QStringList campos{QString()};
    bool aspas = false;
    for (int i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (aspas && c == '"' && i + 1 < linha.size() && linha[i + 1] == '"') {
            campos.last() += c;
            ++i;
        } else if (c == '"') {
            aspas = !aspas;
        } else if (c == ',' && !aspas) {
            campos << QString();
        } else {
            campos.last() += c;
        }
    }
    return campos;
}

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The logs in the folder, oldest name first.
QStringList logsNaPasta(const QString &pasta, const QString &tela)
{
    return QDir(pasta).entryList({tela + QStringLiteral("_*.csv")}, QDir::Files, QDir::Name);
}

// The log's whole content: UTF-8, the header, then `linhas` rows, each a time
// (ISO 8601 with milliseconds and offset) and one field per column. The rows'
// times never go back; two chunks may share a millisecond (an answer is
// handed over inside the command that asked for it), so equal times are
// allowed.
void conferirLog(const QByteArray &bruto, const QString &cabecalho, int linhas)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(bruto);
    ASSERT_FALSE(utf8.hasError()) << "not UTF-8";
    ASSERT_TRUE(texto.endsWith(QStringLiteral("\r\n")));
    const QStringList todas = texto.chopped(2).split(QStringLiteral("\r\n"));
    ASSERT_FALSE(todas.isEmpty());
    EXPECT_EQ(todas.first(), cabecalho);
    const auto colunas = camposCsv(cabecalho).size();
    EXPECT_EQ(todas.size() - 1, linhas) << "rows against chunks with readings";
    static const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(Z|[+-]\\d\\d:\\d\\d)$"));
    QDateTime anterior;
    for (int i = 1; i < todas.size(); ++i) {
        const QStringList campos = camposCsv(todas[i]);
        ASSERT_EQ(campos.size(), colunas) << todas[i].toStdString();
        ASSERT_TRUE(iso.match(campos[0]).hasMatch()) << campos[0].toStdString();
        const QDateTime momento = QDateTime::fromString(campos[0], Qt::ISODateWithMs);
        ASSERT_TRUE(momento.isValid()) << campos[0].toStdString();
        if (anterior.isValid())
            ASSERT_GE(momento, anterior) << "row " << i;
        anterior = momento;
    }
}

// The header a screen's log must have: "momento", then its readings with
// their units, in its order.
QString cabecalhoDe(const TelaTesteBase &tela)
{
    QStringList campos{QStringLiteral("momento")};
    for (const QString &chave : tela.opcoes().leiturasRegistradas)
        campos << RegistroLeituras::campoCsv(tituloColunaLeitura(chave));
    return campos.join(QLatin1Char(','));
}

// Opens the screen, counting, as the menu would.
template <class Tela>
std::unique_ptr<TelaTesteBase> abrir(SessaoLink &sessao)
{
    auto t = std::make_unique<Contada<Tela>>(sessao);
    t->resize(1280, 720);
    t->show();
    t->iniciar();
    return t;
}

QString semEspacos(QString s)
{
    return s.remove(QRegularExpression(QStringLiteral("\\s")));
}

class RegistroSimulador : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!RegistroLeituras::ligado())
            GTEST_SKIP() << "the readings log is off (OMBRELUX_SEM_REGISTRO)";
        ASSERT_TRUE(casa.home.isValid());
        ASSERT_TRUE(dados.isValid());
        AllTexts::setLanguage(QStringLiteral("ptbr"));
        QDir().mkpath(casa.caminho() + "/TalvoranRel/RelatoriosNOx");
        pastaAntiga = RegistroLeituras::pastaPadrao();
        RegistroLeituras::definirPastaPadrao(dados.path());
    }
    void TearDown() override
    {
        fecharDialogos();
        if (!pastaAntiga.isEmpty())
            RegistroLeituras::definirPastaPadrao(pastaAntiga);
        AllTexts::descarregar();
    }

    // The menu's part: a link to the scenario, its bench phases shortened,
    // connected and receiving.
    std::unique_ptr<SessaoLink> conectar()
    {
        CenarioEquipamento c = *cenarioPorNome(QStringLiteral("bom"));
        c.bancada.configurandoMs = 100;
        c.bancada.procurandoMs = 100;
        auto sessao = std::make_unique<SessaoLink>(std::make_shared<FabricaUmEquipamento>(c));
        ADSerialCom *link = &sessao->link();
        link->searchEquip();
        EXPECT_TRUE(esperarAte([&] { return !link->buscandoEquip(); }, 5000));
        EXPECT_TRUE(link->isConected());
        link->periodicTimerEvent();
        return sessao;
    }

    // The NOx probe test past its search and waiting dialogs, through a whole
    // reading (the countdown's ticks driven by the test), to its verdict.
    static void lerAteOVeredito(TelaTesteSonda &tela)
    {
        ASSERT_TRUE(esperarAte([&] { return tela.dialogoEspera() != nullptr; }, 15000));
        tela.dialogoEspera()->findChild<QPushButton *>("okEspera")->click();
        ASSERT_TRUE(esperarAte([&] { return tela.dados().noxSeries.size() >= 10; }, 5000));
        tela.painelVeredito()->botao()->click();
        ASSERT_TRUE(tela.timer()->rodando);
        while (tela.timer()->rodando) {
            tela.timer()->tickParaTestes();
            QTest::qWait(5);
        }
        ASSERT_TRUE(tela.timer()->finalizado);
        const int antes = blocos(tela);
        ASSERT_TRUE(esperarAte([&] { return blocos(tela) > antes + 2; }, 3000));
        EXPECT_EQ(tela.painelVeredito()->botao()->text(), tr_("gerarrelatorio"));
        EXPECT_EQ(tela.painelVeredito()->textoFaixa()->text(), tr_("aprovado"));
    }

    // Fills the open form, writes the report and returns the PDF's text
    // (empty when it was not written).
    QString escrever(FormRelatorio *form)
    {
        const RelatorioEscrito r = escreverRelatorioPeloFormulario(form);
        EXPECT_TRUE(r.ok()) << r.erro.toStdString();
        if (!r.ok())
            return {};
        EXPECT_TRUE(r.caminho.startsWith(casa.caminho() + "/TalvoranRel/RelatoriosNOx/")) << r.caminho.toStdString();
        return textoPdf(r.caminho);
    }

    CasaTemporaria casa;
    QTemporaryDir dados; // the readings logs' folder
    QString pastaAntiga;
};

struct CasoTela {
    const char *nome; // the screen's class, which names its log
    std::unique_ptr<TelaTesteBase> (*abrir)(SessaoLink &);
    const char *cabecalho;
};
void PrintTo(const CasoTela &c, std::ostream *os) { *os << c.nome; }

class RegistroPorTela : public RegistroSimulador, public ::testing::WithParamInterface<CasoTela> {};

// Readings stream for a while, the screen leaves: its one log holds a row
// for every chunk that brought readings.
TEST_P(RegistroPorTela, OneRowPerChunkWithReadingsUntilTheScreenLeaves)
{
    const CasoTela &c = GetParam();
    auto sessao = conectar();
    auto tela = c.abrir(*sessao);
    ASSERT_TRUE(esperarAte([&] { return blocos(*tela) >= 40; }, 15000));
    ASSERT_TRUE(tela->registroLeituras());
    tela->acaoSair();
    tela->aoSerFechada();
    const int recebidos = blocos(*tela);

    const QStringList logs = logsNaPasta(dados.path(), QString::fromLatin1(c.nome));
    ASSERT_EQ(logs.size(), 1) << logs.join(' ').toStdString();
    EXPECT_EQ(cabecalhoDe(*tela), QString::fromUtf8(c.cabecalho));
    conferirLog(lerArquivo(dados.filePath(logs.first())), QString::fromUtf8(c.cabecalho), recebidos);
}

INSTANTIATE_TEST_SUITE_P(
    Telas, RegistroPorTela,
    ::testing::Values(
        CasoTela{"TelaTesteSonda", &abrir<TelaTesteSonda>,
                 "momento,nox (ppm),o2Depois (%),noxStatus,o2Status,aquecedor,tensao,statusnoxbancada"},
        CasoTela{"TelaSensorTemp", &abrir<TelaSensorTemp>,
                 "momento,sensortemp1 (°C),sensortemp2 (°C),sensortemp3 (°C),sensortemp4 (°C)"}),
    [](const auto &info) { return std::string(info.param.nome); });

// Opening the report seals the run's log: the report names the file and its
// digest, the file stays as it was while readings go on, and they go to a
// new file of their own.
TEST_F(RegistroSimulador, TheReportSealsItsLogAndLaterReadingsGoToANewFile)
{
    auto sessao = conectar();
    auto base = abrir<TelaTesteSonda>(*sessao);
    auto &tela = static_cast<TelaTesteSonda &>(*base);
    lerAteOVeredito(tela);
    if (HasFatalFailure())
        return;
    tela.painelVeredito()->botao()->click();
    FormRelatorio *form = tela.formRelatorio();
    ASSERT_TRUE(form);
    const int noSelo = blocos(tela);
    EXPECT_FALSE(tela.registroLeituras());

    const RegistroDoRelatorio selado = form->dados().anexos.registro;
    QStringList logs = logsNaPasta(dados.path(), "TelaTesteSonda");
    ASSERT_EQ(logs, QStringList{selado.nomeArquivo});
    EXPECT_TRUE(selado.completo);
    const QByteArray conteudo = lerArquivo(dados.filePath(selado.nomeArquivo));
    EXPECT_EQ(selado.sha256, QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex()));
    conferirLog(conteudo, cabecalhoDe(tela), noSelo);

    // Readings go on under the open form, past the new log's first write.
    ASSERT_TRUE(esperarAte([&] { return blocos(tela) >= noSelo + 30; }, 10000));
    ASSERT_TRUE(tela.registroLeituras());
    ASSERT_TRUE(esperarAte([&] { return tela.registroLeituras()->bytesGravados() > 0; }, 5000));
    EXPECT_EQ(lerArquivo(dados.filePath(selado.nomeArquivo)), conteudo);
    form->close();
    tela.acaoSair();
    tela.aoSerFechada();
    EXPECT_EQ(lerArquivo(dados.filePath(selado.nomeArquivo)), conteudo);

    // The new file: the sealed one's name with "_2" (or a later number), or
    // a later start time.
    logs = logsNaPasta(dados.path(), "TelaTesteSonda");
    ASSERT_EQ(logs.size(), 2) << logs.join(' ').toStdString();
    logs.removeOne(selado.nomeArquivo);
    const QString novo = logs.first();
    static const QRegularExpression nome(QStringLiteral("^TelaTesteSonda_(\\d{8}_\\d{6})(?:_(\\d+))?\\.csv$"));
    const auto a = nome.match(selado.nomeArquivo), b = nome.match(novo);
    ASSERT_TRUE(a.hasMatch() && b.hasMatch()) << novo.toStdString();
    EXPECT_TRUE(b.captured(1) > a.captured(1) || (b.captured(1) == a.captured(1) && b.captured(2).toInt() >= 2))
        << selado.nomeArquivo.toStdString() << " then " << novo.toStdString();
    conferirLog(lerArquivo(dados.filePath(novo)), cabecalhoDe(tela), blocos(tela) - noSelo);
}

// The logs' folder deleted while the reading runs: the technician is told
// once, the test goes on, and the report names the log as lost rather than
// saying the run kept none.
TEST_F(RegistroSimulador, DeletingTheLogsFolderMidRunAlertsOnceAndTheReportSaysTheLogWasLost)
{
    DialogosMostrados alertas(QStringLiteral("CustomAlertDialog"));
    const QString parou = tr_("registroleiturasparou");
    auto sessao = conectar();
    auto base = abrir<TelaTesteSonda>(*sessao);
    auto &tela = static_cast<TelaTesteSonda &>(*base);
    ASSERT_TRUE(esperarAte([&] { return tela.registroLeituras() && tela.registroLeituras()->bytesGravados() > 0; },
                           15000));
    const QString nome = QFileInfo(tela.registroLeituras()->caminho()).fileName();
    ASSERT_TRUE(QDir(dados.path()).removeRecursively());

    lerAteOVeredito(tela);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(tela.registroLeituras()->perdido());
    EXPECT_EQ(alertas.comecandoPor(parou), 1) << alertas.textos.join(" | ").toStdString();
    EXPECT_TRUE(alertas.textos.contains(parou + tr_("registroapagado"))) << alertas.textos.join(" | ").toStdString();
    for (QDialog *d : dialogosAbertos<QDialog>())
        if (d->objectName() == "CustomAlertDialog")
            d->accept();
    tela.painelVeredito()->botao()->click();
    FormRelatorio *form = tela.formRelatorio();
    ASSERT_TRUE(form);
    const RegistroDoRelatorio registro = form->dados().anexos.registro;
    EXPECT_TRUE(registro.perdido);
    EXPECT_EQ(registro.nomeArquivo, nome);
    EXPECT_TRUE(registro.sha256.isEmpty());
    const QString texto = semEspacos(escrever(form));
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(semEspacos(nome + QLatin1Char(' ') + tr_("registroperdido")))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(semEspacos(tr_("semregistro"))));
    form->close();
    tela.acaoSair();
    tela.aoSerFechada();
    EXPECT_EQ(alertas.comecandoPor(parou), 1) << alertas.textos.join(" | ").toStdString();
}

// The logs' folder on a real disk that is full after a few kilobytes (a
// tmpfs in a mount namespace of its own), the reports' folder elsewhere: the
// log stops with one alert, the test goes on to its verdict, and the report
// is written and says its log is incomplete (or names none).
TEST_F(RegistroSimulador, AFullDiskStopsTheLogWithOneAlertButNeitherTheTestNorItsReport)
{
    if (!namespaceMontagem::dentro()) {
        namespaceMontagem::rodarDentro(QStringLiteral("size=4k"));
        return;
    }
    RegistroLeituras::definirPastaPadrao(namespaceMontagem::pasta());
    DialogosMostrados alertas(QStringLiteral("CustomAlertDialog"));
    const QString parou = tr_("registroleiturasparou");
    auto sessao = conectar();
    auto base = abrir<TelaTesteSonda>(*sessao);
    auto &tela = static_cast<TelaTesteSonda &>(*base);

    ASSERT_TRUE(esperarAte(
        [&] { return tela.registroLeituras() && !tela.registroLeituras()->ativo(); }, 60000));
    const int naFalha = blocos(tela);
    std::cout << "motivo: " << tela.registroLeituras()->motivoParada().toStdString() << ", "
              << tela.registroLeituras()->bytesGravados() << " bytes" << std::endl;
    // What the log counts as written is what the disk took.
    EXPECT_EQ(tela.registroLeituras()->bytesGravados(), QFileInfo(tela.registroLeituras()->caminho()).size());
    // The alert gives the system's reason for the refused write.
    ASSERT_EQ(alertas.comecandoPor(parou), 1) << alertas.textos.join(" | ").toStdString();
    EXPECT_TRUE(std::any_of(alertas.textos.begin(), alertas.textos.end(),
                            [&](const QString &t) {
                                // The system's reason, in the workstation's language.
                                return t == parou + QCoreApplication::translate("QIODevice", "No space left on device");
                            }))
        << alertas.textos.join(" | ").toStdString();
    for (QDialog *d : dialogosAbertos<QDialog>())
        if (d->objectName() == "CustomAlertDialog")
            d->accept();

    lerAteOVeredito(tela);
    if (HasFatalFailure())
        return;
    EXPECT_GT(blocos(tela), naFalha);
    tela.painelVeredito()->botao()->click();
    FormRelatorio *form = tela.formRelatorio();
    ASSERT_TRUE(form);
    const RegistroDoRelatorio registro = form->dados().anexos.registro;
    EXPECT_TRUE(registro.nomeArquivo.isEmpty() || !registro.completo) << registro.nomeArquivo.toStdString();
    const QString texto = semEspacos(escrever(form));
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(semEspacos(tr_("registroincompleto"))) || texto.contains(semEspacos(tr_("semregistro"))))
        << texto.toStdString();
    if (!registro.nomeArquivo.isEmpty())
        EXPECT_TRUE(texto.contains(registro.nomeArquivo)) << registro.nomeArquivo.toStdString();
    // The run after the report keeps a log of its own on the same full disk:
    // it stops too, by the time the screen leaves, without a second alert.
    ASSERT_TRUE(esperarAte([&] { return tela.registroLeituras() != nullptr; }, 5000));
    form->close();
    tela.acaoSair();
    tela.aoSerFechada();
    EXPECT_FALSE(tela.registroLeituras()->ativo());
    EXPECT_EQ(alertas.comecandoPor(parou), 1) << alertas.textos.join(" | ").toStdString();
    // The refused run leaves no empty file beside the sealed one.
    const QStringList restantes = QDir(namespaceMontagem::pasta()).entryList(QDir::Files);
    EXPECT_EQ(restantes, registro.nomeArquivo.isEmpty() ? QStringList() : QStringList{registro.nomeArquivo})
        << restantes.join(" ").toStdString();
}

} // namespace
