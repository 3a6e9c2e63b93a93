// ombrelux-protocolo: support tool for captures and scripts.
//
//   ombrelux-protocolo quadro B0 B1 B2
//       the request frame for a three-byte command, e.g. "quadro 00 00 01"
//       prints 5A A5 00 00 D0 F0 00 00 01 3F
//   ombrelux-protocolo decodificar [--idioma CODE] CHUNK...
//       each argument is one received chunk in hexadecimal pairs (blanks
//       allowed); without arguments each line of standard input is a chunk.
//       The chunks go through one receiver; prints the readings and the
//       equipment's global texts as one line of JSON.
//   ombrelux-protocolo verificar REPORT.pdf LOG.csv
//       whether the readings log is the one the report names: exit 0 when
//       its SHA-256 is the one printed in the report, 1 when it is not, 2
//       when either is not a regular file of a size the workstation writes.
#include "citacao.h"
#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "json_leituras.h"
#include "verificar_registro.h"
#include "link/globais_equip.h"
#include "link/requisicao_protocolo.h"
#include "link/texto_bytes.h"
#include "link/verificacao_msg.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

constexpr int erroDeUso = 2;

void erro(const QString &mensagem) { std::cerr << "ombrelux-protocolo: " << mensagem.toStdString() << '\n'; }

int uso()
{
    std::cerr << "uso: ombrelux-protocolo quadro B0 B1 B2\n"
                 "     ombrelux-protocolo decodificar [--idioma CODIGO] [CHUNK...]\n"
                 "     ombrelux-protocolo verificar RELATORIO.pdf REGISTRO.csv\n";
    return erroDeUso;
}

// Hexadecimal pairs with any blanks between them; nothing for bad text, with
// the position (from 1) of the first character that is not a hex digit, or 0
// when only the count of digits is odd.
std::optional<QByteArray> lerHex(const QString &texto, qsizetype *posicaoRuim = nullptr)
{
    QString limpo;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isSpace())
            continue;
        if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7F) {
            if (posicaoRuim)
                *posicaoRuim = i + 1;
            return std::nullopt;
        }
        limpo += c;
    }
    if (limpo.size() % 2 != 0) {
        if (posicaoRuim)
            *posicaoRuim = 0;
        return std::nullopt;
    }
    return QByteArray::fromHex(limpo.toLatin1());
}

QString ondeRuim(qsizetype posicao)
{
    return posicao > 0 ? QStringLiteral("caractere inválido na posição %1").arg(posicao)
                       : QStringLiteral("número ímpar de dígitos");
}

int quadro(const QStringList &args)
{
    if (args.size() != 3) {
        erro(QStringLiteral("quadro precisa de exatamente 3 bytes (ex.: quadro 00 00 01)"));
        return uso();
    }
    QList<int> comando;
    for (const QString &a : args) {
        qsizetype posicao = -1;
        const auto b = lerHex(a, &posicao);
        if (!b || b->size() != 1) {
            erro(QStringLiteral("byte inválido: \"%1\"%2 (use dois dígitos hexadecimais, ex.: 0A)")
                     .arg(citar(a), b ? QString() : QStringLiteral(", ") + ondeRuim(posicao)));
            return erroDeUso;
        }
        comando << quint8(b->at(0));
    }
    std::cout << textoBytes::hexMaiusculo(RequisicaoProtocolo::quadro(comando)).toStdString() << '\n';
    return 0;
}

// Decoders and the catalogue write their diagnostic lines on standard
// output; while decoding they go to standard error so the JSON stays alone.
class SaidaParaErro {
public:
    SaidaParaErro()
    {
        std::fflush(stdout);
        m_salva = ::dup(STDOUT_FILENO);
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
    }
    ~SaidaParaErro()
    {
        std::fflush(stdout);
        ::dup2(m_salva, STDOUT_FILENO);
        ::close(m_salva);
    }

private:
    int m_salva;
};

int decodificar(QStringList args)
{
    QString idioma = QStringLiteral("ptbr");
    bool idiomaPedido = false;
    if (!args.isEmpty() && args.first() == QStringLiteral("--idioma")) {
        if (args.size() < 2) {
            erro(QStringLiteral("--idioma precisa de um código (ptbr, en, es, it, fr)"));
            return uso();
        }
        idioma = args.at(1);
        idiomaPedido = true;
        args = args.mid(2);
    }

    // Every chunk is checked before anything is decoded.
    QList<QByteArray> chunks;
    auto acrescentar = [&](const QString &texto, const QString &onde) {
        qsizetype posicao = -1;
        const auto bytes = lerHex(texto, &posicao);
        if (!bytes) {
            erro(QStringLiteral("hexadecimal inválido em %1, %2: \"%3\"").arg(onde, ondeRuim(posicao), citar(texto)));
            return false;
        }
        chunks << *bytes;
        return true;
    };
    if (!args.isEmpty()) {
        for (int i = 0; i < args.size(); ++i)
            if (!acrescentar(args.at(i), QStringLiteral("argumento %1").arg(i + 1)))
                return erroDeUso;
    } else {
        std::string linha;
        for (int n = 1; std::getline(std::cin, linha); ++n)
            if (!acrescentar(QString::fromStdString(linha), QStringLiteral("linha %1").arg(n)))
                return erroDeUso;
    }

    Configuracoes::initializeMainAddr();
    const QString catalogo = AllTexts::caminhoCatalogo(idioma);
    if (!QFileInfo::exists(catalogo)) {
        erro(QStringLiteral("catálogo de textos não encontrado: \"%1\"").arg(citar(catalogo)));
        if (idiomaPedido)
            return erroDeUso;
    }

    MapaValores globais;
    MapaValores leituras;
    {
        SaidaParaErro redirecao;
        AllTexts::setLanguage(idioma);
        reiniciarGlobaisEquip();
        VerificacaoMSG receptor;
        for (const QByteArray &c : chunks)
            receptor.separandoMsg(c);
        leituras = receptor.leituras;
    }
    globais.insert(QStringLiteral("serialEquip"), serialEquip);
    globais.insert(QStringLiteral("versaoHardwareEquip"), versaoHardwareEquip);
    globais.insert(QStringLiteral("versaoSoftwareEquip"), versaoSoftwareEquip);
    globais.insert(QStringLiteral("codigoStatusEquip"), codigoStatusEquip);
    globais.insert(QStringLiteral("tensaoEquip"), tensaoEquip);

    const QString json = QStringLiteral("{\"leituras\":") + jsonLeituras::mapa(leituras) +
                         QStringLiteral(",\"globais\":") + jsonLeituras::mapa(globais) + QLatin1Char('}');
    std::cout << json.toStdString() << '\n';
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return uso();
    const QString comando = args.takeFirst();
    if (comando == QStringLiteral("quadro"))
        return quadro(args);
    if (comando == QStringLiteral("decodificar"))
        return decodificar(args);
    if (comando == QStringLiteral("verificar")) {
        if (args.size() != 2) {
            erro(QStringLiteral("verificar precisa do relatório e do registro de leituras"));
            return uso();
        }
        return verificarRegistro(args.at(0), args.at(1));
    }
    erro(QStringLiteral("comando desconhecido: \"%1\"").arg(citar(comando)));
    return uso();
}
