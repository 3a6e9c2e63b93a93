// The five text catalogues: every key the application looks up, in every
// language, with real wording, loadable by AllTexts.
#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "comum/log.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>
#include <gtest/gtest.h>

using ombrelux::CapturaLog;

// Readable failure messages for texts.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Every key the screens, reports and bars look up. Punctuation and spaces are
// part of the key ("carga:", "temp.motor", "aquecedormangueira ").
const QStringList kChaves = {
    "%", "abrir", "adicionarimg", "aguardarleiturabancada", "aguarde", "ajuda", "aprovacao", "aprovado",
    "aquecedor", "aquecedormangueira ", "aquecedornaook", "aquecedorok", "aquecimentoTanque",
    "atualizacaoapp", "atualizacaosoftequip", "avarias", "avisosobre", "bateria", "bomba", "bombaobd",
    "cadastro", "camponaoaceitanum", "camponaonulo", "camposoaceitanum", "cancelar", "caracteresespeciais",
    "carga", "carga:", "cargabaixa", "cargaobd", "carregando", "cgraus", "comfalhas", "conclusao",
    "conectando", "conectar", "conectese", "conectorquebrado", "conecxaoIniciada", "conecxaoNaoIniciada",
    "configrede", "configuracoes", "confirmar_exclusao", "consarla", "contate", "contrapressao",
    "curtocircuitotemperatura", "dadoscolhidos", "dadosrelatorio", "danosfisicos", "desconectar", "diagrama",
    "digitenomecliente", "digitenometecnico", "digiteovalordoteste", "digiteserialequip",
    "digiteserialnumber", "dosagem", "eficiencia", "eficienciaabaixo", "eficienciaabreviatura",
    "eficienciacat", "eficienciainconsistente", "eficienciaobd", "emleitura", "empreparacao", "entre17e21",
    "erroaoconectar", "errocircuitoaberto", "erronivelarla", "errotank", "espanhol", "excluirarquivo",
    "falhaaquecedor", "falhanox", "falhao2", "falhas", "falhasjumpy", "falhatensao", "fechar",
    "fecharjanela", "fiacaorompida", "foradosparametros", "frances", "fuligem", "gerarrelatorio", "grafico",
    "heater_open_wire", "historico", "historicoindisponivel", "historicorecriado", "impossiveldesconexao", "infosequip", "infosgerais", "infosoftware", "ingles",
    "iniciar", "injecao", "injetando", "injetor", "insiraatequatroimgs", "inspecaovisual", "italiano",
    "leituraconcluida", "leiturafinalizada", "leituraobd", "leve", "lido", "limparparametros", "linkapp",
    "listarelatorios", "listarparametros", "maiorque230", "maiorque35", "maiorque50", "maiorque70",
    "maistestes", "menorque40", "menu", "nao", "naook", "naopresente", "naoregenerando",
    "naousaralimentacao", "naousarobd", "newProbe", "nh3elevado", "nh3lido", "nivearla", "nivelaberto",
    "nivelarla", "nivelarlalitros", "nivelarlamm", "nivelarlaporc", "no2elevado", "no2lido", "no_errors",
    "nomecliente", "nometecnico", "not_started_faults", "not_started_snd", "noxantes", "noxantes:",
    "noxantesobd", "noxdepois", "noxdepois:", "noxdepoisobd", "noxelevado", "noxstatus", "numerorelatorio",
    "numordemservico", "o2baixo", "o2elevado", "o2status", "obdgenerico", "observacoes", "ombrelux",
    "open_wire_binary_lambda", "open_wire_linear_lambda", "open_wire_nox", "ordemservico", "outros",
    "parametros", "particuladoua", "partnumber", "pdfsalvo", "pedal", "pesado", "pesquisar", "portugues",
    "ppm", "ppmdiferente", "ppmlido", "preaquecimento", "preaquecimentodois", "presente", "pressao",
    "pressaoarla", "pressaoarladigital", "pressaoarlareal", "pressarent", "pressarla", "pressarsai",
    "pressatm", "pressdpfdif", "pressturbo", "procedimento", "prontoprainjetar", "proximo", "pwmlido",
    "recomendado", "referencia_aprovacao_ar", "regeneracao", "regenerando", "relatorioombrelux",
    "relatorios", "reledesligado", "removerimg", "reprovado", "reprovadopor", "retornodoarla", "rotacaoobd",
    "rotbombaarla", "salvar", "searchsnd", "selecaoobrigatoria", "selecionarpasta", "selecioneumacategoria",
    "semavarias", "semfalhas", "semleitura", "semobservacao", "semsensoro2", "sensordepressaocircuitoaberto",
    "sensornivelarlabaixo", "sensornox", "sensorpressaodesligado", "sensortempdesligado", "serialequip",
    "serialnumber", "short_binary_lambda", "short_heater", "short_linear_lambda", "short_nox", "sim",
    "sinaisviolacao", "sistema", "sistemadesligado", "sobre", "solenoideaberto", "somentenafaseemleitura",
    "sonda", "sondanaoencontrada", "sondapart", "status", "statusaquecedor", "statuscarga", "statusdosagem",
    "statuseficienciaabaixo", "statuseficienciaincon", "statusnox", "statuso2", "statustemp1", "statustemp2",
    "statustempmotor", "statustensao", "statustodos", "tecnicorespon", "telaeficienciacatalitica",
    "telaemitec", "telaleituraobd", "telasensoramomia", "telasondaparticulado", "telatestedesonda", "temp",
    "temp.motor", "tempagua", "tempantes", "tempaquecedor", "tempar", "temparadm", "temparla", "temparlaobd",
    "tempcatal", "tempdepois", "temperaturaaberto", "temperaturaagua", "temperaturaescap",
    "temperaturaescap2", "temperaturagraus", "tempesc1", "tempesc2", "tempexau1", "tempexau2", "tempext",
    "tempmotor", "tempografico", "temptanqarla", "tensao", "tensaonaook", "tensaook", "tentarNovamente",
    "teordecinza", "terminaisamassados", "testedosagem", "testevalvulaar", "textojumpy", "tituloamonia",
    "titulobancada", "tituloefic", "tituloemitec", "titulojumpy", "tituloobd", "tituloparticulado",
    "titulosensortemp", "torque", "ua", "usedProbe", "usosonda", "valordosado", "valoresperado",
    "valoresperadodosagem", "valorinjetadoforaesperado", "valorlido", "valvula", "valvulaar",
    "verifiqueconexao", "visualizar", "visualizarpdf", "voltar",
    // Our own messages: help without an address, a card whose test is not in
    // this version, a report that could not be written.
    "ajudanaoconfigurada", "testeindisponivel", "errogerarrelatorio",
    // Why the help chat could not open.
    "ajudanaoiniciou", "ajudaroot", "ajudaenderecoinvalido", "ajudafechou",
    // The settings file refused a choice (no restart follows).
    "configuracoesnaosalvas",
    // The readings log stopped (a full disk).
    "registroleituras", "registroleiturasparou", "abrirpastadados",
    // The evidence block at the foot of a report's second page.
    "evidencia", "versaoestacao", "equipamentoevid", "limitesaplicados", "fimleitura", "semregistro",
    "registroincompleto",
    "registroperdido",
    "registroapagado",
    "armazenamentonaograva",
    // The report form: what holds a step back, the photographs' limit, and
    // what the system could not open (file, folder or address).
    "confiraparaavancar", "limitefotos", "fotosdeixadas", "naoabriu", "arquivonaoabriu", "pastanaoabriu",
    "endereconaoabriu", "arquivonaoencontrado", "abrirpasta",
    // What a chart's time axis counts; a condition or a report row without a
    // reading.
    "tempoamostras", "statussemleitura", "naomedido",
    // A timed reading cut short by a lost link.
    "leiturainterrompida", "tituloleiturainterrompida", "leiturainterrompidadesconexao",
    // The banner of a link lost by itself: reconnecting, or to be reconnected
    // by hand.
    "linkperdidoreconectando", "linkperdidomanual",
    // The settings' switch for that reconnection.
    "reconexaoautomatica",
    // The dosed quantity: its prompt with unit and range, a text that is not
    // a number, and a dosing period that never injected.
    "digitequantidadedosada", "quantidadenaonumerica", "periodosemdosagem",
    // The record of readings (tests that give no verdict): its conclusion and
    // summaries, its rows' words, and page 1's glance at the test.
    "conclusaoregistro", "resumojumpy", "resumotemperatura", "resumoobd", "naoinformadoveiculo",
    "veiculorelatorio", "testeemcurso", "nenhumteste", "naoverificado", "testerelatorio", "dataleitura",
    "semlimites", "aguardandoleituras",
    // Texts that used to be fixed on screen: the status bars' labels, the
    // reports list's order, the temperature card and gauges, the particulate
    // chart's axes, the OBD parameters without a key, the about box's link
    // line, the photo filter, the page label, the exhaust rows of the
    // efficiency report, the restart dialog and the stale-data veil.
    "status:", "serial:", "os:", "sensortempman", "exau", "eixopm", "eixotemp", "tempgasesrecirc1",
    "massagasesrecirc1", "massaarentrada", "pressentradadpf", "presssaidadpf", "torquedemandadomotorista",
    "torquedemandadomotor", "posicaopedal", "aceleradorremoto", "torquemaximoatual", "torqueatual",
    "temperaturacombustivel", "temperaturaoleo", "pressaoturbo", "temperaturaadmissao", "temperaturadescarga",
    "pressaooleo", "pressaognv", "mododetorque", "fontedecontrole", "naoidentificado", "saudelink", "imagens",
    "pag", "tempesc1abrev", "tempesc2abrev", "reiniciaraplicacao", "reiniciandoem", "dadosdesatualizados",
    // The vehicle on the form and on page 1, the VIN's warnings, what the
    // form says of a part or a vehicle tested before, and the workshop of the
    // settings printed at the head of page 1.
    "dadosveiculo", "placa", "digiteplaca", "vin", "digitevin", "hodometro", "hodometrokm", "digitehodometro",
    "vintamanho", "vinletras", "vistoantespeca", "vistoantespeca1", "vistoantesplaca", "vistoantesplaca1",
    "semveredito", "conclusaonaoregistrada", "oficinadorelatorio", "documentooficina", "oficina", "nomeoficina",
    "enderecooficina", "documentofiscal", "logotipo", "semlogotipo", "escolherlogotipo", "removerlogotipo",
    "logotipoinvalido",
    // The reports list as the test history: its columns and filters, the
    // conclusions' words, a PDF gone or changed, the CSV export, and a part's
    // past with its chart.
    "conclusaosemveredito", "conclusaonaoinformada", "testeprimeiraexecucao", "coldata", "colteste",
    "colconclusao", "colcliente", "colordem", "colpartnumber", "colserialpeca", "colplaca", "colvin",
    "colveiculo", "colnumero", "colarquivo", "colremovido", "colleitura", "removidoem", "buscahistorico",
    "todostestes", "todasconclusoes", "filtrode", "filtroate", "mostrarremovidos", "historicopeca", "exportarcsv",
    "nrelatorios", "historiconaoabriu", "pdfausente", "pdfalterado", "csvexportado", "csvnaoexportado",
    "historicopecatitulo", "historicoveiculotitulo", "semleiturasgrafico",
    // The chain's central server in the settings, and its state in the
    // status bars.
    "servidorcentral", "notaservidorcentral", "servidorhost", "servidorporta", "servidorbanco", "servidorusuario",
    "servidorsenha", "senhaguardada", "semsenhaguardada", "senhavaziamantem", "apagarsenha", "servidortls",
    "certificadoautoridade", "escolhercertificado", "certificados", "estacaonome", "servidornaoconfigurado",
    "senhanaoguardada", "centralsincronizado", "centralaguardando", "centralinacessivel",
    "dicacentralsincronizado", "dicacentralaguardando", "dicacentralinacessivel",
    // The reports list over the chain's server: the switch, the bay's column,
    // a server that does not answer, another bay's PDF missing, changed or not
    // written.
    "todarede", "colestacao", "redeinacessivel", "pdfforarede", "pdfredealterado", "pdfredenaogravado",
};

const QStringList kIdiomas = {"ptbr", "en", "es", "it", "fr"};

// Unit symbols read the same as their key in every language, and "lido" is
// itself the Portuguese word.
const QSet<QString> kValorIgualAChave = {"%", "ppm", "lido"};

QString caminhoNoFonte(const QString &codigo)
{
    return QStringLiteral(OMBRELUX_SOURCE_DIR "/assets/jsons/textos") + codigo + QStringLiteral(".json");
}

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QSet<QString> conjunto(const QStringList &lista) { return QSet<QString>(lista.begin(), lista.end()); }

class Catalogo : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override
    {
        bruto = lerArquivo(caminhoNoFonte(GetParam()));
        ASSERT_FALSE(bruto.isEmpty()) << caminhoNoFonte(GetParam()).toStdString();
        QJsonParseError erro{};
        const QJsonDocument doc = QJsonDocument::fromJson(bruto, &erro);
        ASSERT_EQ(erro.error, QJsonParseError::NoError) << erro.errorString().toStdString();
        ASSERT_TRUE(doc.isObject());
        objeto = doc.object();
    }
    void TearDown() override { AllTexts::descarregar(); }

    QByteArray bruto;
    QJsonObject objeto;
};

} // namespace

TEST(ListaDeChaves, HasNoRepeatedKey)
{
    EXPECT_EQ(conjunto(kChaves).size(), kChaves.size());
}

TEST_P(Catalogo, IsValidUtf8)
{
    QStringDecoder decodificador(QStringDecoder::Utf8);
    const QString texto = decodificador(bruto);
    EXPECT_FALSE(decodificador.hasError());
    EXPECT_FALSE(texto.contains(QChar::ReplacementCharacter));
}

TEST_P(Catalogo, HoldsExactlyTheKeySet)
{
    const QSet<QString> chaves = conjunto(objeto.keys());
    const QSet<QString> esperadas = conjunto(kChaves);
    for (const QString &c : esperadas - chaves)
        ADD_FAILURE() << "missing key \"" << c.toStdString() << "\"";
    for (const QString &c : chaves - esperadas)
        ADD_FAILURE() << "unknown key \"" << c.toStdString() << "\"";
}

// The JSON reader keeps the last of two equal members silently, so a repeated
// key would hide one wording; look at the member lines themselves.
TEST_P(Catalogo, WritesEveryKeyOnce)
{
    static const QRegularExpression membro(QStringLiteral(R"re(^\s*"((?:[^"\\]|\\.)*)"\s*:)re"));
    QStringList vistas;
    for (const QString &linha : QString::fromUtf8(bruto).split(QLatin1Char('\n'))) {
        const auto m = membro.match(linha);
        if (m.hasMatch())
            vistas << m.captured(1);
    }
    EXPECT_EQ(vistas.size(), conjunto(vistas).size());
    EXPECT_EQ(vistas.size(), objeto.size());
}

TEST_P(Catalogo, EveryValueIsARealText)
{
    for (auto it = objeto.constBegin(); it != objeto.constEnd(); ++it) {
        const QString chave = it.key();
        ASSERT_TRUE(it.value().isString()) << chave.toStdString();
        const QString valor = it.value().toString();
        EXPECT_FALSE(valor.trimmed().isEmpty()) << "empty text for \"" << chave.toStdString() << "\"";
        if (!kValorIgualAChave.contains(chave))
            EXPECT_NE(valor, chave) << "placeholder text for \"" << chave.toStdString() << "\"";
        EXPECT_NE(valor, QStringLiteral("null")) << chave.toStdString();
    }
}

// The settings dialog maps the shown language name back to its code, so the
// five names must differ.
TEST_P(Catalogo, LanguageNamesAreDistinct)
{
    QSet<QString> nomes;
    for (const char *c : {"portugues", "ingles", "espanhol", "italiano", "frances"})
        nomes << objeto.value(QLatin1String(c)).toString();
    EXPECT_EQ(nomes.size(), 5);
}

TEST_P(Catalogo, SameKeysAsThePortugueseCatalogue)
{
    const QJsonObject ptbr = QJsonDocument::fromJson(lerArquivo(caminhoNoFonte("ptbr"))).object();
    EXPECT_EQ(conjunto(objeto.keys()), conjunto(ptbr.keys()));
}

// Loads the copy the build placed under the asset root, as the application does.
TEST_P(Catalogo, LoadsThroughAllTexts)
{
    AllTexts::descarregar();
    CapturaLog log;
    AllTexts::setLanguage(GetParam());
    ASSERT_TRUE(AllTexts::carregado()) << log.linhas().join('\n').toStdString();
    EXPECT_NE(AllTexts::getTexto("ppm"), QStringLiteral("null"));
    for (const QString &chave : kChaves) {
        const auto texto = AllTexts::getTexto(chave);
        ASSERT_TRUE(texto.has_value());
        EXPECT_EQ(*texto, objeto.value(chave).toString())
            << "the build's copy differs at \"" << chave.toStdString() << "\"";
    }
    for (const QString &linha : log.linhas())
        EXPECT_FALSE(linha.startsWith(QStringLiteral("erro ao configurar o idioma: "))) << linha.toStdString();
}

// Texts that were fixed on screen before they had a key: Portuguese reads
// exactly as before, and every language keeps the numbers they are filled
// with ("%1").
TEST_P(Catalogo, FormerlyFixedTextsKeepPortugueseAndTheirPlaceholders)
{
    static const QList<QPair<QString, QString>> fixos = {
        {"status:", "Status:"}, {"serial:", "Serial:"}, {"os:", "OS:"}, {"sensortempman", "Sensor Temp. MAN"},
        {"exau", "Exau %1"}, {"eixopm", "pm (uA)"}, {"eixotemp", "temp (°C)"},
        {"tempgasesrecirc1", "Temperatura dos gases de recirculação 1"},
        {"massagasesrecirc1", "Massa dos gases de recirculação 1"}, {"massaarentrada", "Massa do ar de entrada"},
        {"pressentradadpf", "pressão entrada DPF"}, {"presssaidadpf", "pressão saída DPF"},
        {"torquedemandadomotorista", "TORQUE DEMANDADO MOTORISTA"}, {"pressaognv", "PRESSÃO DO GNV"},
        {"fontedecontrole", "FONTE DE CONTROLE"}, {"naoidentificado", "Não identificado"},
        {"saudelink", "Link: quadros %1, checksum com falha %2, bytes descartados %3, leituras vazias %4"},
        {"imagens", "Imagens"}, {"pag", "Pág"}, {"tempesc1abrev", "Temp. Esc 1"}, {"tempesc2abrev", "Temp. Esc 2"},
        {"reiniciandoem", "O aplicativo será reiniciado para aplicar as alterações em %1 segundos"},
    };
    static const QRegularExpression marcador(QStringLiteral("%[1-9]"));
    const auto marcadores = [](const QString &t) {
        QStringList r;
        for (const auto &m : marcador.globalMatch(t))
            r << m.captured(0);
        r.sort();
        return r;
    };
    for (const auto &[chave, portugues] : fixos) {
        ASSERT_TRUE(objeto.value(chave).isString()) << chave.toStdString();
        const QString texto = objeto.value(chave).toString();
        if (GetParam() == QLatin1String("ptbr"))
            EXPECT_EQ(texto, portugues) << chave.toStdString();
        EXPECT_EQ(marcadores(texto), marcadores(portugues)) << chave.toStdString() << ": " << texto.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(CincoIdiomas, Catalogo, ::testing::ValuesIn(kIdiomas.begin(), kIdiomas.end()),
                         [](const auto &info) { return info.param.toStdString(); });
