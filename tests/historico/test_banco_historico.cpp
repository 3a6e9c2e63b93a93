// The history's database on a real SQLite file: its schema and migrations,
// a record as written and read back, records that are never changed,
// removals as events, and what the list asks of it.
#include "ambiente_historico.h"

#include "historico/csv_historico.h"
#include "historico/sql_historico.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace historico;

// Lets gtest print a QString in a failure message as its text within quotes rather than as raw
// bytes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

TEST(BancoHistorico, NewFileGetsTheLatestSchemaOnceInWriteAheadLogMode)
{
    PastaHistorico p;
    // Three opens of one file: the first creates the schema, the later two must find it current
    // and apply nothing, which the row count of versao_esquema below checks.
    for (int vez = 0; vez < 3; ++vez) {
        BancoHistorico b;
        ASSERT_TRUE(b.abrirArquivo(p.banco(), BancoHistorico::Modo::escrita).ok());
        EXPECT_EQ(b.versaoEsquema(), sqlHistorico::versaoAtual());
        EXPECT_FALSE(b.esquemaMaisNovo());
    }
    // Read by valorSql through a connection of its own after every BancoHistorico has gone out of
    // scope; SQLite keeps the wal journal mode in the file itself, so any later connection reports
    // it.
    EXPECT_EQ(valorSql(p.banco(), QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    // Each migration applied once, however often the file was opened.
    EXPECT_EQ(valorSql(p.banco(), QStringLiteral("SELECT COUNT(*) FROM versao_esquema")).toInt(),
              int(sqlHistorico::migracoes().size()));
}

TEST(BancoHistorico, SchemaOfANewerProgramIsReadButNeverWritten)
{
    PastaHistorico p;
    {
        BancoHistorico b;
        ASSERT_TRUE(b.abrirArquivo(p.banco(), BancoHistorico::Modo::escrita).ok());
        ASSERT_TRUE(b.gravar(registroExemplo(1)).ok());
        QSqlQuery q(b.banco());
        // Adds a version row 99 directly, bypassing the program's own migrations.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO versao_esquema (versao, aplicada_em_utc_ms) VALUES (99, 0)")));
    }
    BancoHistorico b;
    ASSERT_TRUE(b.abrirArquivo(p.banco(), BancoHistorico::Modo::escrita).ok());
    // The open still succeeds; only writing is refused.
    EXPECT_TRUE(b.esquemaMaisNovo());
    const Resultado r = b.gravar(registroExemplo(2));
    // The refusal comes as the somenteLeitura failure, and the count of one shows record 1 still
    // reads while record 2 was not stored.
    EXPECT_EQ(r.falha, sqlHistorico::Falha::somenteLeitura);
    EXPECT_EQ(contar(b, {}), 1);
}

TEST(BancoHistorico, RecordComesBackWithEveryFieldAsWritten)
{
    PastaHistorico p;
    BancoHistorico b;
    ASSERT_TRUE(b.abrirArquivo(p.banco(), BancoHistorico::Modo::escrita).ok());
    // One record with every field filled and one with every optional field emptied, so both the
    // present and the absent case go through storage.
    RegistroHistorico cheio = registroExemplo(7);
    RegistroHistorico semVeiculo = registroExemplo(8);
    semVeiculo.veiculo.clear();
    semVeiculo.placa.clear();
    semVeiculo.vin.clear();
    semVeiculo.odometroKm.reset();
    semVeiculo.numero.reset();
    semVeiculo.registroLeituras.clear();
    semVeiculo.sha256Registro.clear();
    semVeiculo.fotos.clear();
    semVeiculo.conclusao = Conclusao::registro;
    // Each record is written, read back by id and compared whole, so any field the storage drops
    // or alters fails the equality.
    for (const RegistroHistorico &r : {cheio, semVeiculo}) {
        const Resultado g = b.gravar(r);
        ASSERT_TRUE(g.ok()) << g.motivo.toStdString();
        const std::optional<RegistroHistorico> lido = registro(b, r.id);
        ASSERT_TRUE(lido.has_value());
        EXPECT_EQ(*lido, r) << r.id.toStdString();
        // The test expects lidoEm to come back with an offset of minus three hours, not converted
        // to another zone.
        EXPECT_EQ(lido->lidoEm.offsetFromUtc(), -3 * 3600);
    }
    // What a test does not have is absent, not an empty text.
    EXPECT_EQ(valorSql(p.banco(), QStringLiteral("SELECT COUNT(*) FROM relatorio WHERE placa IS NULL AND vin IS NULL"
                                                 " AND veiculo IS NULL AND odometro_km IS NULL AND numero IS NULL"))
                  .toInt(),
              1);
    // The rows of both records are kept in linha_relatorio; six in all are expected.
    EXPECT_EQ(valorSql(p.banco(), QStringLiteral("SELECT COUNT(*) FROM linha_relatorio")).toInt(), 6);
}

TEST(BancoHistorico, RecordIsNeverChangedByASecondWriteOfItsId)
{
    PastaHistorico p;
    BancoHistorico b;
    ASSERT_TRUE(b.abrirArquivo(p.banco(), BancoHistorico::Modo::escrita).ok());
    const RegistroHistorico original = registroExemplo(1);
    RegistroHistorico outro = registroExemplo(2);
    outro.id = original.id;
    ASSERT_TRUE(b.gravar(original).ok());
    // The second write of a known id still reports ok, yet the record count, the record read back
    // and the row count all still match the original.
    ASSERT_TRUE(b.gravar(outro).ok());
    EXPECT_EQ(contarRegistros(p.banco()), 1);
    EXPECT_EQ(registro(b, original.id), original);
    EXPECT_EQ(valorSql(p.banco(), QStringLiteral("SELECT COUNT(*) FROM linha_relatorio")).toInt(),
              int(original.linhas.size()));
}

TEST(BancoHistorico, RemovalIsAnEventTheRecordStaysMarkedWithItsFirstTime)
{
    PastaHistorico p;
    BancoHistorico b;
    ASSERT_TRUE(b.abrirArquivo(p.banco(), BancoHistorico::Modo::escrita).ok());
    const RegistroHistorico r = registroExemplo(1);
    ASSERT_TRUE(b.gravar(r).ok());
    // A fixed moment in milliseconds since the epoch, so the test does not depend on the clock.
    const QDateTime primeira = QDateTime::fromMSecsSinceEpoch(1'780'000'000'000);
    ASSERT_TRUE(b.marcarRemovido(r.id, primeira).ok());
    // A second removal a minute later is accepted, but removidoEm below still returns the first
    // time.
    ASSERT_TRUE(b.marcarRemovido(r.id, primeira.addSecs(60)).ok());

    EXPECT_EQ(removidoEm(b, r.id), primeira);
    // Marking a record removed leaves the record itself as written.
    EXPECT_EQ(registro(b, r.id), r);
    FiltroHistorico f;
    // A default filter hides removed records; Removidos::incluir brings them back with their
    // removal time.
    EXPECT_TRUE(buscar(b, f).isEmpty());
    f.removidos = Removidos::incluir;
    const QList<ItemHistorico> itens = buscar(b, f);
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens.first().removidoEm, primeira);
    // The part was still tested.
    EXPECT_EQ(pecaVistaAntes(b, r.serialNumber).vezes, 1);
    // A removal of a record that was never written is refused, not kept.
    EXPECT_EQ(b.marcarRemovido(RegistroHistorico::novoId(), primeira).falha, sqlHistorico::Falha::recusado);
}

// --- The list's search and filters -------------------------------------------

namespace {

// Builds a time at the fixed offset UTC-3, so the date filters below test the day and year edges
// in that zone rather than in UTC.
QDateTime em(int ano, int mes, int dia, int hora = 12, int minuto = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto), QTimeZone(-3 * 3600));
}

// Five records: 0 and 3 are the same part and vehicle tested twice (3 was
// removed from the list); 4 lies just before the new year in local time.
QList<RegistroHistorico> registrosDaLista()
{
    QList<RegistroHistorico> l;
    for (int i = 0; i < 5; ++i)
        l << registroExemplo(i);
    // Record 0 holds accents, a hyphenated order, part number and plate, for the accent, case and
    // punctuation folding of the search.
    l[0].nomeCliente = QStringLiteral("João Câmara");
    l[0].ordemServico = QStringLiteral("OS-4521");
    l[0].partNumber = QStringLiteral("PN-778");
    l[0].serialNumber = QStringLiteral("SN-99");
    l[0].placa = QStringLiteral("ABC-1D23");
    l[0].vin = QStringLiteral("9BWZZZ377VT009999");
    l[0].lidoEm = em(2026, 3, 1);
    l[0].conclusao = Conclusao::aprovado;
    // The % and _ in record 1 are LIKE wildcards in SQL; porcentagem_literal and
    // sublinhado_literal expect them to match only as the characters themselves.
    l[1].nomeCliente = QStringLiteral("Oficina 50% Diesel");
    l[1].ordemServico = QStringLiteral("OS_77");
    l[1].teste = QStringLiteral("tituloefic");
    l[1].lidoEm = em(2026, 3, 10);
    l[1].conclusao = Conclusao::reprovado;
    // SQL text as a client name; texto_de_injecao_e_so_texto expects it found as plain text, and
    // every case then expects all five records still present.
    l[2].nomeCliente = QStringLiteral("'; DROP TABLE relatorio; --");
    l[2].partNumber = QStringLiteral("PN-778");
    l[2].serialNumber = QStringLiteral("SN-99X");
    l[2].teste = QStringLiteral("tituloobd");
    l[2].lidoEm = em(2026, 4, 2);
    l[2].conclusao = Conclusao::registro;
    // Same serial as record 0, and the same plate in lower case without its hyphen.
    l[3].nomeCliente = QStringLiteral("Transportes Ávila");
    l[3].serialNumber = QStringLiteral("SN-99");
    l[3].placa = QStringLiteral("abc1d23");
    l[3].lidoEm = em(2026, 4, 20);
    l[3].conclusao = Conclusao::reprovado;
    l[4].nomeCliente = QStringLiteral("Maria");
    l[4].ordemServico = QStringLiteral("OS-77");
    l[4].teste = QStringLiteral("tituloamonia");
    // 23:30 on 31 Dec at UTC-3 is 02:30 UTC on 1 Jan 2026; a bound of local midnight, 03:00 UTC,
    // still takes it, while a bound at UTC midnight would leave it out.
    l[4].lidoEm = em(2025, 12, 31, 23, 30);
    l[4].conclusao = Conclusao::aprovado;
    return l;
}

// One search case: a name for the test, a change to a default filter, the indices into
// registrosDaLista expected in order, and optionally the count contar must report.
struct CasoBusca {
    const char *nome;
    // Applied to a default-constructed FiltroHistorico, so each case sets only the fields it
    // tests.
    std::function<void(FiltroHistorico &)> filtro;
    QList<int> esperados; // newest first
    qint64 total = -1;    // what contar says (-1: as many as expected)
};

// Names the case by its nome in gtest output.
void PrintTo(const CasoBusca &c, std::ostream *os) { *os << c.nome; }

class BuscaHistorico : public ::testing::TestWithParam<CasoBusca> {
protected:
    // Runs once for the whole suite: one file with the five records, record 3 removed, shared by
    // every case, which only reads it.
    static void SetUpTestSuite()
    {
        pasta = new PastaHistorico;
        banco = new BancoHistorico;
        ASSERT_TRUE(banco->abrirArquivo(pasta->banco(), BancoHistorico::Modo::escrita).ok());
        registros = registrosDaLista();
        ASSERT_TRUE(banco->gravarVarios(registros).ok());
        // Removed the day after record 3 was read, so a default filter hides it.
        ASSERT_TRUE(banco->marcarRemovido(registros[3].id, em(2026, 4, 21)).ok());
    }
    static void TearDownTestSuite()
    {
        // The connection is deleted before the folder object that holds its file.
        delete banco;
        delete pasta;
    }
    static PastaHistorico *pasta;
    static BancoHistorico *banco;
    static QList<RegistroHistorico> registros;
};
PastaHistorico *BuscaHistorico::pasta = nullptr;
BancoHistorico *BuscaHistorico::banco = nullptr;
QList<RegistroHistorico> BuscaHistorico::registros;

} // namespace

TEST_P(BuscaHistorico, FindsExactlyTheseNewestFirst)
{
    const CasoBusca &c = GetParam();
    FiltroHistorico f;
    c.filtro(f);
    // The list reads through a connection of its own, read-only.
    BancoHistorico leitor;
    ASSERT_TRUE(leitor.abrirArquivo(pasta->banco(), BancoHistorico::Modo::leitura).ok());
    Resultado r;
    // buscar reports a failure through r; asserting ok first keeps a failed query from passing as
    // an empty list.
    const QList<ItemHistorico> itens = buscar(leitor, f, &r);
    ASSERT_TRUE(r.ok()) << r.motivo.toStdString();
    QStringList achados, esperados;
    for (const ItemHistorico &i : itens)
        achados << i.id;
    for (int i : c.esperados)
        esperados << registros[i].id;
    EXPECT_EQ(achados, esperados);
    // contar takes the same filter but not its paging: segunda_pagina lists two items and expects
    // a total of 4.
    EXPECT_EQ(contar(leitor, f), c.total >= 0 ? c.total : c.esperados.size());
    // Five records after every case, the one searching for the injection text included.
    EXPECT_EQ(contarRegistros(pasta->banco()), 5);
}

// Expected orders follow lidoEm newest first: 3 (20 Apr), 2 (2 Apr), 1 (10 Mar), 0 (1 Mar), 4 (31
// Dec 2025), with 3 only when removed records are included.
INSTANTIATE_TEST_SUITE_P(
    Lista, BuscaHistorico,
    ::testing::Values(
        CasoBusca{"tudo_menos_removidos", [](FiltroHistorico &) {}, {2, 1, 0, 4}},
        CasoBusca{"com_removidos", [](FiltroHistorico &f) { f.removidos = Removidos::incluir; }, {3, 2, 1, 0, 4}},
        CasoBusca{"so_removidos", [](FiltroHistorico &f) { f.removidos = Removidos::apenas; }, {3}},
        CasoBusca{"cliente_sem_acento", [](FiltroHistorico &f) { f.texto = "joao"; }, {0}},
        CasoBusca{"cliente_em_maiusculas", [](FiltroHistorico &f) { f.texto = "  JOÃO   CÂMARA "; }, {0}},
        CasoBusca{"ordem_de_servico", [](FiltroHistorico &f) { f.texto = "os-45"; }, {0}},
        CasoBusca{"part_number", [](FiltroHistorico &f) { f.texto = "pn-778"; }, {2, 0}},
        CasoBusca{"serial_da_peca", [](FiltroHistorico &f) {
                      // As free text, sn-99 also matches the SN-99X of record 2, unlike serialPeca
                      // in serial_exato.
                      f.texto = "sn-99";
                      f.removidos = Removidos::incluir;
                  }, {3, 2, 0}},
        CasoBusca{"placa_sem_hifen", [](FiltroHistorico &f) {
                      // ABC1D23 finds both ABC-1D23 and abc1d23, so hyphens and case are ignored
                      // in plates.
                      f.texto = "ABC1D23";
                      f.removidos = Removidos::incluir;
                  }, {3, 0}},
        CasoBusca{"vin", [](FiltroHistorico &f) { f.texto = "vt009999"; }, {0}},
        CasoBusca{"porcentagem_literal", [](FiltroHistorico &f) { f.texto = "50%"; }, {1}},
        CasoBusca{"sublinhado_literal", [](FiltroHistorico &f) { f.texto = "os_7"; }, {1}},
        CasoBusca{"texto_de_injecao_e_so_texto", [](FiltroHistorico &f) { f.texto = "drop table"; }, {2}},
        CasoBusca{"um_teste", [](FiltroHistorico &f) { f.testes = {"tituloefic"}; }, {1}},
        CasoBusca{"dois_testes", [](FiltroHistorico &f) { f.testes = {"titulobancada", "tituloamonia"}; }, {0, 4}},
        CasoBusca{"reprovados", [](FiltroHistorico &f) { f.conclusao = Conclusao::reprovado; }, {1}},
        CasoBusca{"registros_de_leituras", [](FiltroHistorico &f) { f.conclusao = Conclusao::registro; }, {2}},
        CasoBusca{"marco_em_hora_local", [](FiltroHistorico &f) {
                      // March in local time, from 1 Mar 00:00 to 1 Apr 00:00 at UTC-3; record 0 at
                      // noon on 1 Mar is inside, record 2 on 2 Apr is not.
                      f.de = em(2026, 3, 1, 0, 0);
                      f.ate = em(2026, 4, 1, 0, 0);
                  }, {1, 0}},
        CasoBusca{"ate_o_ano_novo_local", [](FiltroHistorico &f) { f.ate = em(2026, 1, 1, 0, 0); }, {4}},
        CasoBusca{"busca_e_conclusao", [](FiltroHistorico &f) {
                      // The filters combine: pn-778 finds 2 and 0, and the conclusion registro
                      // keeps only 2.
                      f.texto = "pn-778";
                      f.conclusao = Conclusao::registro;
                  }, {2}},
        CasoBusca{"serial_exato", [](FiltroHistorico &f) {
                      // The exact serial finds 0 and 3 but not the SN-99X of record 2.
                      f.serialPeca = "sn-99";
                      f.removidos = Removidos::incluir;
                  }, {3, 0}},
        CasoBusca{"placa_exata", [](FiltroHistorico &f) {
                      // A space in place of the hyphen still matches both plates.
                      f.placa = "abc 1d23";
                      f.removidos = Removidos::incluir;
                  }, {3, 0}},
        CasoBusca{"nada", [](FiltroHistorico &f) { f.texto = "qqqq"; }, {}},
        CasoBusca{"segunda_pagina", [](FiltroHistorico &f) {
                      // Of the four visible records 2, 1, 0, 4, one is skipped and two are taken,
                      // giving 1 and 0.
                      f.limite = 2;
                      f.deslocamento = 1;
                  }, {1, 0}, 4}),
    [](const ::testing::TestParamInfo<CasoBusca> &i) { return std::string(i.param.nome); });

TEST(BancoHistorico, PartAndVehicleSeenBeforeCountEveryTestAndNameTheLast)
{
    PastaHistorico p;
    BancoHistorico b;
    ASSERT_TRUE(b.abrirArquivo(p.banco(), BancoHistorico::Modo::escrita).ok());
    const QList<RegistroHistorico> l = registrosDaLista();
    ASSERT_TRUE(b.gravarVarios(l).ok());
    ASSERT_TRUE(b.marcarRemovido(l[3].id, em(2026, 4, 21)).ok());

    // Spaces and lower case are ignored: SN-99 on records 0 and 3 counts twice.
    const VistoAntes peca = pecaVistaAntes(b, QStringLiteral(" sn-99 "));
    EXPECT_EQ(peca.vezes, 2);
    // The last is record 3, read on 20 Apr, though it was removed from the list.
    EXPECT_EQ(peca.ultimoId, l[3].id);
    EXPECT_EQ(peca.ultimaVez, l[3].lidoEm);
    EXPECT_EQ(peca.ultimaVez.offsetFromUtc(), -3 * 3600);
    EXPECT_EQ(peca.ultimaConclusao, Conclusao::reprovado);
    const VistoAntes placa = placaVistaAntes(b, QStringLiteral("ABC-1D23"));
    EXPECT_EQ(placa.vezes, 2);
    EXPECT_EQ(placa.ultimoId, l[3].id);
    // SN-99X counts only itself, not the records of SN-99.
    EXPECT_EQ(pecaVistaAntes(b, QStringLiteral("SN-99X")).vezes, 1);
    EXPECT_EQ(pecaVistaAntes(b, QStringLiteral("nunca")).vezes, 0);
    // An empty serial gives a count of zero.
    EXPECT_EQ(pecaVistaAntes(b, QString()).vezes, 0);
}

// --- CSV export ---------------------------------------------------------------

namespace {

// RFC 4180 as a spreadsheet reads it: quoted fields may hold commas, quotes
// (doubled) and line breaks; rows end in CRLF.
QList<QStringList> lerCsv(const QString &texto)
{
    QList<QStringList> linhas;
    QStringList linha;
    QString campo;
    bool aspas = false;
    // Walks the text one character at a time, keeping whether it is inside quotes; a doubled quote
    // inside quotes is one literal quote and skips the next character.
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (aspas) {
            if (c == QLatin1Char('"') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('"')) {
                campo += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                aspas = false;
            } else {
                campo += c;
            }
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == QLatin1Char(',')) {
            linha << campo;
            campo.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n')) {
            linha << campo;
            campo.clear();
            linhas << linha;
            linha.clear();
            ++i;
        } else {
            campo += c;
        }
    }
    return linhas;
}

} // namespace

TEST(CsvHistorico, ExportReadsBackWholeWithItsHeaderAndNoCellRunsAsAFormula)
{
    PastaHistorico p;
    BancoHistorico b;
    ASSERT_TRUE(b.abrirArquivo(p.banco(), BancoHistorico::Modo::escrita).ok());
    QList<RegistroHistorico> l = registrosDaLista();
    // Quotes, a comma and a newline in one name, which the export must quote, doubling the quotes.
    l[1].nomeCliente = QStringLiteral("Oficina \"Central\", Ltda\nFilial 2");
    // Names starting with = and @ would run as spreadsheet formulas; the export is expected to put
    // an apostrophe before them.
    l[2].nomeCliente = QStringLiteral("=HYPERLINK(\"http://exemplo\";\"abrir\")");
    l[4].nomeCliente = QStringLiteral("@SUM(A1)");
    ASSERT_TRUE(b.gravarVarios(l).ok());
    const QDateTime removido = em(2026, 4, 21, 8, 15);
    ASSERT_TRUE(b.marcarRemovido(l[3].id, removido).ok());

    FiltroHistorico f;
    f.removidos = Removidos::incluir;
    f.limite = 2; // the export takes every record the filter finds
    const QString caminho = p.dir.filePath(QStringLiteral("historico.csv"));
    QString erro;
    ASSERT_TRUE(exportarCsv(b, f, caminho, &erro)) << erro.toStdString();

    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    // The file opens with the UTF-8 byte order mark, which is cut off before parsing.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> linhas = lerCsv(QString::fromUtf8(bytes.mid(3)));
    // The header and all five records, the removed one included.
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(linhas[0], colunasCsv());
    // Rows follow lidoEm newest first, as in the list.
    const QList<int> ordem{3, 2, 1, 0, 4};
    for (int i = 0; i < ordem.size(); ++i) {
        const RegistroHistorico &r = l[ordem[i]];
        const QStringList &c = linhas[i + 1];
        ASSERT_EQ(c.size(), colunasCsv().size());
        EXPECT_EQ(c[0], r.lidoEm.toString(Qt::ISODate));
        EXPECT_EQ(c[1], r.titulo);
        EXPECT_EQ(c[2], codigoConclusao(r.conclusao));
        const bool formula = r.nomeCliente.startsWith(QLatin1Char('=')) || r.nomeCliente.startsWith(QLatin1Char('@'));
        EXPECT_EQ(c[3], formula ? QLatin1Char('\'') + r.nomeCliente : r.nomeCliente);
        EXPECT_EQ(c[4], r.ordemServico);
        EXPECT_EQ(c[5], r.partNumber);
        EXPECT_EQ(c[6], r.serialNumber);
        EXPECT_EQ(c[7], r.placa);
        EXPECT_EQ(c[8], r.vin);
        EXPECT_EQ(c[9], r.veiculo);
        EXPECT_EQ(c[10], QString::number(*r.numero));
        EXPECT_EQ(c[11], r.arquivoPdf);
        // Only record 3 has a removal time, written as the ISO text of the time given to
        // marcarRemovido.
        EXPECT_EQ(c[12], ordem[i] == 3 ? removido.toString(Qt::ISODate) : QString());
    }
}
