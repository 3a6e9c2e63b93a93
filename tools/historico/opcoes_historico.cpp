/*
 * Turns the command line of ombrelux-historico into an OpcoesHistorico, or into nothing with the
 * reason written to *erro. lerOpcoes walks the arguments once. Flags without values set their
 * fields directly, and words not starting with "--" are kept as positionals. Every other "--"
 * option takes the next argument as its value, checked by lerData or inteiro. Only after the loop
 * are the positionals matched to a command. textoUso is the help text, with the options and the
 * exit codes.
 */
#include "opcoes_historico.h"

#include <QDate>

namespace {

// Accepts only the exact yyyy-MM-dd form; a day QDate rejects, such as February 30, also gives
// nothing.
std::optional<QDate> lerData(const QString &texto)
{
    const QDate d = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Nothing when the text is not an int or falls outside minimo..maximo, both ends included: for a
// port, "0" fails and "65535" passes.
std::optional<int> inteiro(const QString &texto, int minimo, int maximo)
{
    bool ok = false;
    const int v = texto.toInt(&ok);
    return ok && v >= minimo && v <= maximo ? std::optional<int>(v) : std::nullopt;
}

} // namespace

QString textoUso()
{
    return QStringLiteral(
        "uso: ombrelux-historico listar [OPÇÕES]\n"
        "     ombrelux-historico buscar TEXTO [OPÇÕES]\n"
        "     ombrelux-historico exportar ARQUIVO.csv [OPÇÕES]\n"
        "\n"
        "O histórico de testes de todas as estações da rede, no servidor central.\n"
        "\n"
        "Filtros:\n"
        "  --busca TEXTO        cliente, ordem de serviço, part number, série da peça, placa ou VIN\n"
        "  --de AAAA-MM-DD      testes a partir deste dia\n"
        "  --ate AAAA-MM-DD     testes até este dia (inclusive)\n"
        "  --conclusao C        aprovado, reprovado, registro ou indeterminada\n"
        "  --removidos          inclui os relatórios removidos\n"
        "  --limite N           quantos listar (padrão 50; 0: todos)\n"
        "Servidor (padrão: a configuração desta estação, quando houver):\n"
        "  --host H  --porta N  --banco B  --usuario U\n"
        "  --tls                TLS com o certificado do servidor verificado\n"
        "  --sem-tls            sem TLS\n"
        "  --ca ARQUIVO         certificado da autoridade que assinou o do servidor\n"
        "  --configuracao ARQ   outro configuracoes.json\n"
        "\n"
        "A senha nunca vai na linha de comando: ela vem do armazenamento desta estação\n"
        "(quando o servidor é o dela), de PGPASSWORD ou PGPASSFILE, ou é pedida no terminal.\n"
        "\n"
        "Saída: 0 feito; 2 comando mal escrito; 3 nenhum servidor informado;\n"
        "4 servidor inacessível ou senha recusada; 5 o servidor não respondeu à consulta;\n"
        "6 o arquivo CSV não pôde ser gravado.\n");
}

std::optional<OpcoesHistorico> lerOpcoes(const QStringList &argumentos, QString *erro)
{
    OpcoesHistorico o;
    QStringList posicionais;
    // Sets *erro and returns nullopt, which converts to the function's empty result, so every
    // failing path needs a non-null erro.
    const auto falha = [erro](const QString &texto) {
        *erro = texto;
        return std::nullopt;
    };
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString a = argumentos.at(i);
        // Help returns as soon as it is seen and ignores the rest of the line, but an argument
        // before it that fails still returns its error first.
        if (a == QLatin1String("--ajuda") || a == QLatin1String("-h") || a == QLatin1String("--help")) {
            o.comando = OpcoesHistorico::Comando::ajuda;
            return o;
        }
        // Refused before the generic "--" handling, so "--senha X" is never consumed as an option
        // with a value; the "--senha=" prefix catches the joined form too.
        if (a == QLatin1String("--senha") || a.startsWith(QLatin1String("--senha=")) || a == QLatin1String("--password"))
            return falha(QStringLiteral("a senha não é aceita na linha de comando (outros usuários da máquina a veriam); "
                                        "use o armazenamento da estação, PGPASSWORD ou PGPASSFILE, ou digite-a quando pedida"));
        // The last of --tls and --sem-tls wins; with neither, tls stays empty and the
        // configuration decides.
        if (a == QLatin1String("--tls")) {
            o.tls = true;
            continue;
        }
        if (a == QLatin1String("--sem-tls")) {
            o.tls = false;
            continue;
        }
        if (a == QLatin1String("--removidos")) {
            o.filtro.removidos = historico::Removidos::incluir;
            continue;
        }
        // Single-dash words other than -h also land here and later fail as an unknown command or
        // as an extra argument.
        if (!a.startsWith(QLatin1String("--"))) {
            posicionais << a;
            continue;
        }
        // The value is always the next argument, even if it starts with "--": in "--host --tls",
        // "--tls" becomes the host.
        if (i + 1 >= argumentos.size())
            return falha(QStringLiteral("falta o valor de ") + a);
        const QString v = argumentos.at(++i);
        if (a == QLatin1String("--busca")) {
            o.filtro.texto = v;
        } else if (a == QLatin1String("--de") || a == QLatin1String("--ate")) {
            const std::optional<QDate> d = lerData(v);
            if (!d)
                return falha(QStringLiteral("data inválida em %1 (use AAAA-MM-DD): %2").arg(a, v));
            // --de starts at midnight of its day, while --ate moves to midnight of the following
            // day, so the whole day given to --ate is included.
            if (a == QLatin1String("--de"))
                o.filtro.de = d->startOfDay();
            else
                o.filtro.ate = d->addDays(1).startOfDay();
        } else if (a == QLatin1String("--conclusao")) {
            // Trimmed and lower-cased before the lookup, so " Aprovado" is accepted.
            const std::optional<historico::Conclusao> c = historico::conclusaoDoCodigo(v.trimmed().toLower());
            if (!c)
                return falha(QStringLiteral("conclusão desconhecida: %1 (aprovado, reprovado, registro ou indeterminada)").arg(v));
            o.filtro.conclusao = c;
        } else if (a == QLatin1String("--limite")) {
            // 0 is allowed here and means all rows; the upper bound is 1000000.
            const std::optional<int> n = inteiro(v, 0, 1000000);
            if (!n)
                return falha(QStringLiteral("limite inválido: ") + v);
            o.limite = *n;
        } else if (a == QLatin1String("--host")) {
            o.host = v;
        } else if (a == QLatin1String("--porta")) {
            const std::optional<int> n = inteiro(v, 1, 65535);
            if (!n)
                return falha(QStringLiteral("porta inválida: ") + v);
            o.porta = n;
        } else if (a == QLatin1String("--banco")) {
            o.banco = v;
        } else if (a == QLatin1String("--usuario")) {
            o.usuario = v;
        } else if (a == QLatin1String("--ca")) {
            o.certificado = v;
        } else if (a == QLatin1String("--configuracao")) {
            o.configuracao = v;
        } else {
            return falha(QStringLiteral("opção desconhecida: ") + a);
        }
    }
    // At least one positional is needed, and the first one is the command.
    if (posicionais.isEmpty())
        return falha(QStringLiteral("diga o que fazer: listar, buscar TEXTO ou exportar ARQUIVO.csv"));
    const QString comando = posicionais.takeFirst();
    // Arity is exact: listar takes no extra word, while buscar and exportar take one. For buscar,
    // that word replaces any --busca value because it is assigned after the loop.
    if (comando == QLatin1String("listar") && posicionais.isEmpty()) {
        o.comando = OpcoesHistorico::Comando::listar;
    } else if (comando == QLatin1String("buscar") && posicionais.size() == 1) {
        o.comando = OpcoesHistorico::Comando::buscar;
        o.filtro.texto = posicionais.first();
    } else if (comando == QLatin1String("exportar") && posicionais.size() == 1) {
        o.comando = OpcoesHistorico::Comando::exportar;
        o.arquivoCsv = posicionais.first();
    } else if (comando == QLatin1String("buscar") || comando == QLatin1String("exportar")) {
        return falha(QStringLiteral("%1 pede um argumento: %2")
                         .arg(comando, comando == QLatin1String("buscar") ? QStringLiteral("o texto a buscar")
                                                                          : QStringLiteral("o arquivo CSV")));
    } else {
        return falha(QStringLiteral("comando desconhecido: ") + comando);
    }
    return o;
}
