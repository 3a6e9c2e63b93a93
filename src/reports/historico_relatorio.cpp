/*
 * Builds a test-history record from what a report prints and hands it to the workstation's history
 * once the PDF is saved. `montar` copies the form, table and evidence into a record, working out
 * the test's key from the title and the conclusion from its wording or the table's verdicts.
 * `aoSalvar` adds the saved file's name and digest and passes the record to `historico()`, which
 * keeps one history per pair of database path and reports folder. Problems the history reports
 * reach the user through `avisar`.
 */
#include "reports/historico_relatorio.h"

#include "comum/all_texts.h"
#include "comum/log.h"
#include "plataforma/plataforma.h"
#include "reports/central_relatorio.h"
#include "reports/desenho_pdf.h"
#include "reports/relatorio.h"
#include "reports/relatorio_teste.h"
#include "reports/relatorio_utils.h"
#include "ui/custom_alert_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

using historico::Conclusao;

namespace historicoRelatorio {

namespace {

// The catalogue keys of the test screens' titles: what the history stores as
// the test, whatever the language the report was printed in.
const char *const chavesTitulos[] = {"titulobancada", "tituloefic",   "tituloamonia",     "tituloparticulado",
                                     "tituloemitec",  "titulojumpy",  "titulosensortemp", "tituloobd"};

// Translates each catalogue key with the catalogue in force and compares it to the printed title,
// so it only matches while the same language is loaded. The first-run report's title gives
// "primeiraexecucao"; any other title gives an empty key.
QString testeDoTitulo(const QString &titulo)
{
    for (const char *chave : chavesTitulos)
        if (tr_(QString::fromLatin1(chave)) == titulo)
            return QString::fromLatin1(chave);
    if (titulo == GeradorRelatorioTeste::tituloTeste())
        return QStringLiteral("primeiraexecucao");
    return QString();
}

// The evaluations word their verdict with the catalogue's "aprovado" and
// "reprovadopor"; a conclusion worded otherwise is told by the table's own
// verdicts.
Conclusao conclusaoDe(const ConteudoPdf &c, const QList<historico::LinhaHistorico> &linhas)
{
    // A readings log carries no verdict, so its wording is never checked.
    if (c.tipo == TipoRelatorio::registroDeLeituras)
        return Conclusao::registro;
    const QString texto = c.conclusao.trimmed();
    const QString reprovado = tr_(QStringLiteral("reprovado"));
    const QString reprovadoPor = tr_(QStringLiteral("reprovadopor")).trimmed();
    const QString aprovado = tr_(QStringLiteral("aprovado"));
    // Failing wordings are tried before "aprovado", so a text matching both counts as failed.
    if ((!reprovadoPor.isEmpty() && texto.startsWith(reprovadoPor)) || texto.startsWith(reprovado))
        return Conclusao::reprovado;
    if (texto.startsWith(aprovado))
        return Conclusao::aprovado;
    // Fallback on the table: one failing row decides at once. Every row must pass for approval,
    // e.g. 3 of 3 "aprovado" gives aprovado, while 2 of 3 or an empty table gives indeterminada.
    int aprovadas = 0;
    for (const historico::LinhaHistorico &l : linhas) {
        if (l.veredito == reprovado)
            return Conclusao::reprovado;
        aprovadas += l.veredito == aprovado ? 1 : 0;
    }
    return aprovadas > 0 && aprovadas == linhas.size() ? Conclusao::aprovado : Conclusao::indeterminada;
}

// The message is always logged; the alert needs an active window to sit on and is skipped without
// one.
void avisar(const QString &texto)
{
    ombrelux::logar(texto);
    QWidget *janela = QApplication::activeWindow();
    if (!janela)
        return;
    CustomAlertDialog::show(janela, false, CustomAlertDialog::iconeErro(), texto, tr_(QStringLiteral("historico")));
}

} // namespace

QString caminhoBanco()
{
    // The fixed folder's parent, not a report folder a test points elsewhere.
    return QFileInfo(plataforma::pastaRelatorios()).absolutePath() + QStringLiteral("/historico.db");
}

historico::Historico *historico()
{
    // A QPointer, so a history destroyed elsewhere reads as null here and is rebuilt rather than
    // used dangling.
    static QPointer<historico::Historico> atual;
    const QString banco = caminhoBanco();
    const QString pasta = RelatorioUtils::pastaRelatorios();
    // Reused only while both paths match; a change in either deletes the old instance and builds a
    // new one.
    if (atual && atual->config().caminhoBanco == banco && atual->config().pastaRelatorios == pasta)
        return atual;
    delete atual.data();
    historico::ConfigHistorico config;
    config.caminhoBanco = banco;
    config.pastaRelatorios = pasta;
    atual = new historico::Historico(config, QCoreApplication::instance());
    // Connected once per new instance, with the instance as context, so the handlers go away with
    // it.
    QObject::connect(atual, &historico::Historico::indisponivel, atual, [](const QString &motivo) {
        avisar(tr_(QStringLiteral("historicoindisponivel")).arg(motivo));
    });
    QObject::connect(atual, &historico::Historico::recriado, atual, [](const QString &guardado, int) {
        avisar(tr_(QStringLiteral("historicorecriado")).arg(QDir::toNativeSeparators(guardado)));
    });
    // The chain's central history, when the settings name a server; its
    // state goes to the bars, never to a dialog.
    AvisosCentral *avisos = &AvisosCentral::instancia();
    QObject::connect(atual, &historico::Historico::estadoCentral, avisos, &AvisosCentral::receber);
    aplicarCentral(atual);
    return atual;
}

historico::RegistroHistorico montar(const ConteudoPdf &c, const QString &veiculo)
{
    historico::RegistroHistorico r;
    r.id = historico::RegistroHistorico::novoId();
    // The report number is kept only when it is all digits; otherwise `numero` keeps its default.
    static const QRegularExpression soDigitos(QStringLiteral("^[0-9]+$"));
    if (soDigitos.match(c.numeroRelatorio).hasMatch())
        r.numero = c.numeroRelatorio.toLongLong();
    r.titulo = c.titulo;
    r.teste = testeDoTitulo(c.titulo);
    r.lidoEm = c.evidencia.fimLeitura;
    r.textoConclusao = c.conclusao;
    r.notaTabela = c.notaTabela;
    const DadosForm &d = c.dados;
    r.nomeCliente = d.nomeCliente;
    r.nomeTecnico = d.nomeTecnico;
    r.ordemServico = d.ordemServico;
    r.serialEquipamento = d.serialEquipamento;
    r.partNumber = d.partNumber;
    r.serialNumber = d.serialNumber;
    r.observacoes = d.observacoes;
    r.semAvarias = d.semAvarias;
    r.danosFisicos = d.danosFisicos;
    r.terminaisAmassados = d.terminaisAmassados;
    r.sinaisViolacao = d.sinaisViolacao;
    r.fiacaoRompida = d.fiacaoRompida;
    r.conectorQuebrado = d.conectorQuebrado;
    r.outrasAvarias = d.outrasAvarias;
    for (const QString &foto : c.fotos)
        r.fotos << QFileInfo(foto).fileName();
    r.placa = d.placa;
    r.vin = d.vin;
    // At most 12 digits, so `toLongLong` cannot overflow.
    if (soDigitos.match(d.odometroKm).hasMatch() && d.odometroKm.size() <= 12)
        r.odometroKm = d.odometroKm.toLongLong();

    // The table as printed, without its header.
    const QString cabecalho = tr_(QStringLiteral("parametros"));
    const QString rotuloVeiculo = tr_(QStringLiteral("veiculorelatorio"));
    r.veiculo = veiculo;
    for (const QStringList &linha : c.tabela) {
        // The header row is recognised by its first cell matching the translated "parametros".
        if (linha.value(0) == cabecalho)
            continue;
        // The table's vehicle row is used only when the caller gave no vehicle; the first such row
        // wins.
        if (r.veiculo.isEmpty() && linha.value(0) == rotuloVeiculo)
            r.veiculo = linha.value(1);
        // `value` gives an empty string for a missing cell, so short rows still yield four
        // columns.
        r.linhas.append({linha.value(0), linha.value(1), linha.value(2), linha.value(3)});
    }
    // Worked out after the rows are copied, because the fallback reads their verdicts.
    r.conclusao = conclusaoDe(c, r.linhas);

    const EvidenciaRelatorio &e = c.evidencia;
    r.registroLeituras = e.registro.nomeArquivo;
    r.sha256Registro = e.registro.sha256;
    r.registroCompleto = e.registro.completo;
    r.registroPerdido = e.registro.perdido;
    r.versaoEstacao = e.versaoEstacao;
    r.serialEquip = e.serialEquip;
    r.versaoHardware = e.versaoHardware;
    r.versaoSoftware = e.versaoSoftware;
    return r;
}

void aoSalvar(historico::RegistroHistorico r, const ResultadoRelatorio &salvo)
{
    // A failed save records nothing.
    if (!salvo.ok)
        return;
    // Only the file's name is stored, not its folder.
    r.arquivoPdf = QFileInfo(salvo.caminho).fileName();
    r.sha256Pdf = salvo.sha256;
    historico()->gravar(r);
}

} // namespace historicoRelatorio
