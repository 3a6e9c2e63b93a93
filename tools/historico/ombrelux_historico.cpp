// ombrelux-historico: the chain's central history from any machine that
// reaches its server (a headquarters clerk's, a workstation's).
//
//   ombrelux-historico listar [OPTIONS]
//   ombrelux-historico buscar TEXT [OPTIONS]
//   ombrelux-historico exportar FILE.csv [OPTIONS]
//
// The server defaults to the workstation's settings (configuracoes.json
// beside the program, or --configuracao). The password never comes on the
// command line: the workstation's key store (for its own server only), else
// libpq's PGPASSWORD or PGPASSFILE, else asked on the terminal without echo.
#include "opcoes_historico.h"
#include "senha_terminal.h"

#include "comum/configuracoes.h"
#include "historico/consulta_rede.h"
#include "historico/csv_historico.h"
#include "reports/credenciais_central.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSqlDatabase>
#include <iostream>

namespace {

// Exit codes: 2 for usage or unreadable configuration, 3 when no server is given, 4 when the
// connection fails, 5 when a query fails, 6 when the CSV cannot be saved.
enum Saida { feito = 0, erroDeUso = 2, semServidor = 3, inacessivel = 4, consultaFalhou = 5, csvNaoGravado = 6 };

// Opening and closing both use this name, so they refer to the same database connection.
const QString kConexao = QStringLiteral("ombrelux-historico");

// Messages go to standard error, which keeps standard output for the listing alone.
void dizer(const QString &texto) { std::cerr << "ombrelux-historico: " << texto.toStdString() << '\n'; }

// What the server holds was typed by others: never a character a terminal
// would act on.
QString limpo(const QString &texto)
{
    // Newline, carriage return and tab become spaces, and other control or format characters
    // become '?'. simplified() then trims and collapses runs of spaces, so "a\n\tb" prints as "a
    // b".
    QString t;
    for (const QChar c : texto) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            t += QLatin1Char(' ');
        else
            t += (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) ? QLatin1Char('?') : c;
    }
    return t.simplified();
}

// The workstation's settings for its server (empty when none or unreadable).
QJsonObject lerConfiguracao(const QString &caminho, bool exigida, QString *erro)
{
    // A missing file is accepted only when the path was not given explicitly. A file larger than 1
    // MiB is refused like an unreadable one. On any failure erro is set and an empty object is
    // returned.
    QFile f(caminho);
    if (!f.exists() && !exigida)
        return {};
    if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024) {
        *erro = QStringLiteral("não foi possível ler a configuração ") + caminho;
        return {};
    }
    QJsonParseError e{};
    const QJsonDocument d = QJsonDocument::fromJson(f.readAll(), &e);
    if (e.error != QJsonParseError::NoError || !d.isObject()) {
        *erro = QStringLiteral("configuração ilegível: ") + caminho;
        return {};
    }
    return d.object();
}

historico::ConfigCentral configDe(const QJsonObject &j)
{
    // Every key is read as trimmed text. A value that is not a JSON string, such as a number or
    // boolean, reads as empty.
    const auto t = [&j](const char *chave) { return j.value(QLatin1String(chave)).toString().trimmed(); };
    historico::ConfigCentral c;
    c.host = t("servidorHost");
    c.banco = t("servidorBanco");
    c.usuario = t("servidorUsuario");
    bool ok = false;
    const int porta = t("servidorPorta").toInt(&ok);
    // The port falls back to 5432 when it is missing, not a number, or outside 1–65535; "70000"
    // gives 5432. TLS is on only for the exact text "true".
    c.porta = ok && porta > 0 && porta < 65536 ? porta : 5432;
    c.tls = t("servidorTls") == QLatin1String("true");
    c.certificadoAc = t("servidorCertificado");
    return c;
}

void imprimir(const QList<historico::ItemHistorico> &itens, const historico::EstacoesRede &estacoes)
{
    for (const historico::ItemHistorico &i : itens) {
        // Blank fields print as "-"; everything else is passed through limpo before printing.
        const auto ouTraco = [](const QString &s) { return s.trimmed().isEmpty() ? QStringLiteral("-") : limpo(s); };
        QStringList campos{i.lidoEm.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                           ouTraco(estacoes.value(i.id).nome),
                           ouTraco(i.titulo),
                           historico::codigoConclusao(i.conclusao),
                           ouTraco(i.nomeCliente),
                           ouTraco(i.ordemServico),
                           ouTraco(i.serialNumber),
                           ouTraco(i.placa)};
        // A removed report gets an extra trailing field, so its line has nine fields instead of
        // eight.
        if (i.removidoEm)
            campos << QStringLiteral("removido");
        std::cout << campos.join(QStringLiteral(" | ")).toStdString() << '\n';
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ombrelux-historico"));
    QString erro;
    // Options come from the arguments after the program name. On failure the reason and the usage
    // text go to standard error with code 2.
    const std::optional<OpcoesHistorico> o = lerOpcoes(app.arguments().mid(1), &erro);
    if (!o) {
        dizer(erro);
        std::cerr << textoUso().toStdString();
        return erroDeUso;
    }
    if (o->comando == OpcoesHistorico::Comando::ajuda) {
        std::cout << textoUso().toStdString();
        return feito;
    }

    // The workstation's server first, then what the command line changes.
    QString caminhoConfig = o->configuracao;
    // The settings path is read only after initializeMainAddr has run.
    if (caminhoConfig.isEmpty()) {
        Configuracoes::initializeMainAddr();
        caminhoConfig = Configuracoes::caminhoConfiguracao();
    }
    // The file is required only when --configuracao named it explicitly.
    const QJsonObject json = lerConfiguracao(caminhoConfig, !o->configuracao.isEmpty(), &erro);
    if (!erro.isEmpty()) {
        dizer(erro);
        return erroDeUso;
    }
    const historico::ConfigCentral daEstacao = configDe(json);
    // Each option given replaces the matching setting; options left out keep the workstation's
    // value.
    historico::ConfigCentral c = daEstacao;
    c.host = o->host.value_or(c.host);
    c.porta = o->porta.value_or(c.porta);
    c.banco = o->banco.value_or(c.banco);
    c.usuario = o->usuario.value_or(c.usuario);
    c.tls = o->tls.value_or(c.tls);
    c.certificadoAc = o->certificado.value_or(c.certificadoAc);
    if (!c.ativo()) {
        dizer(QStringLiteral("nenhum servidor central informado: use --host, --banco e --usuario "
                             "(ou rode numa estação com o servidor configurado)"));
        return semServidor;
    }
    // The key store's password goes only to the server it was kept for.
    if (daEstacao.ativo() && c.host == daEstacao.host && c.porta == daEstacao.porta && c.banco == daEstacao.banco
        && c.usuario == daEstacao.usuario)
        c.senha = credenciaisCentral::lerSenha(ArmazenamentoSeguro::padrao()).value_or(QString());

    // The label has the form user@host:port/database, for example u@h:5432/b, and appears in
    // prompts and errors.
    const QString servidor = QStringLiteral("%1@%2:%3/%4").arg(c.usuario, c.host).arg(c.porta).arg(c.banco);
    historico::BancoHistorico banco;
    historico::Resultado r = historico::abrirLeituraCentral(banco, c, kConexao);
    // A second attempt is made only when no password was tried and libpq reported that none was
    // supplied. If the prompt yields nothing, the first result stands.
    if (!r.ok() && c.senha.isEmpty() && r.motivo.contains(QLatin1String("no password supplied"))) {
        if (const std::optional<QString> senha = pedirSenhaTerminal(QStringLiteral("Senha de %1: ").arg(servidor))) {
            c.senha = *senha;
            r = historico::abrirLeituraCentral(banco, c, kConexao);
        }
    }
    // An unreachable server is checked before other failures so it gets its own code, 4 rather
    // than 5.
    if (r.falha == sqlHistorico::Falha::indisponivel) {
        dizer(QStringLiteral("não foi possível conectar ao servidor %1: %2").arg(servidor, limpo(r.motivo)));
        return inacessivel;
    }
    if (!r.ok()) {
        dizer(QStringLiteral("o servidor %1 não respondeu à consulta: %2").arg(servidor, limpo(r.motivo)));
        return consultaFalhou;
    }

    int saida = feito;
    historico::FiltroHistorico f = o->filtro;
    // Export ignores --limite (0 means no limit) so the CSV holds every match; listing uses the
    // limit.
    f.limite = o->comando == OpcoesHistorico::Comando::exportar ? 0 : o->limite;
    const QList<historico::ItemHistorico> itens = historico::buscar(banco, f, &r);
    historico::EstacoesRede estacoes;
    // Each query runs only while r is still ok, so r carries the first failure to the report
    // below.
    if (r.ok())
        estacoes = historico::estacoesDe(banco, itens, &r);
    qint64 total = itens.size();
    // A count is needed only when the page came back full. With a limit of 50, 50 items may hide
    // more rows, so contar gives the total; 49 items means 49 is the total.
    if (r.ok() && f.limite > 0 && itens.size() == f.limite)
        total = historico::contar(banco, f, &r);
    if (!r.ok()) {
        dizer(QStringLiteral("o servidor %1 não respondeu à consulta: %2").arg(servidor, limpo(r.motivo)));
        saida = consultaFalhou;
    } else if (o->comando == OpcoesHistorico::Comando::exportar) {
        const QByteArray conteudo = historico::csvRede(itens, estacoes, QStringLiteral("estacao"));
        QSaveFile arquivo(o->arquivoCsv);
        // QSaveFile replaces the target only on commit, so a failed or partial write leaves any
        // existing file untouched.
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() || !arquivo.commit()) {
            dizer(QStringLiteral("o arquivo %1 não pôde ser gravado: %2").arg(o->arquivoCsv, arquivo.errorString()));
            saida = csvNaoGravado;
        } else {
            std::cout << QStringLiteral("%1 relatório(s) exportado(s) para %2\n").arg(itens.size()).arg(o->arquivoCsv).toStdString();
        }
    } else {
        imprimir(itens, estacoes);
        // The summary line is "none found", "N of M" with a hint to list all, or just N.
        if (itens.isEmpty())
            std::cout << "Nenhum relatório encontrado.\n";
        else if (total > itens.size())
            std::cout << QStringLiteral("%1 de %2 relatório(s); --limite 0 lista todos\n").arg(itens.size()).arg(total).toStdString();
        else
            std::cout << QStringLiteral("%1 relatório(s)\n").arg(itens.size()).toStdString();
    }
    // Reached on every path after a successful open, including a failed query, before the exit
    // code is returned.
    historico::fecharLeituraCentral(banco, kConexao);
    return saida;
}
