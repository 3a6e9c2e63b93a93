/*
 * Records an OBD reading. de turns the ValoresObd list into label/value pairs plus a list of
 * labels the vehicle did not report. gerarTabela prints the vehicle, then the received parameters
 * in list order, then each unreported parameter marked as not informed. conclusion counts both
 * lists.
 */
#include "screens_nox/regras/avaliacao_dados_obd.h"

#include "comum/all_texts.h"
#include "screens_nox/regras/textos_avaliacao.h"
#include "screens_nox/regras/valores_obd.h"

AvaliacaoDadosObd::AvaliacaoDadosObd(QString veiculo_, Parametros recebidos_, QStringList naoInformados_)
    : veiculo(std::move(veiculo_)), recebidos(std::move(recebidos_)), naoInformados(std::move(naoInformados_))
{
}

AvaliacaoDadosObd AvaliacaoDadosObd::de(const Leitura &l)
{
    Parametros recebidos;
    // The screen's text ends with a space after "ON"/"OFF" and after a
    // value without a unit; the report's cell does not.
    for (const ValoresObd::Entrada &e : l.valores.valoresObd())
        recebidos.append({l.valores.rotulo(e.first), e.second.trimmed()});
    QStringList naoInformados;
    // Labels come from the same rotulo as the received values, so both kinds of row name their
    // parameter alike.
    for (OBDType t : l.valores.naoInformados())
        naoInformados << l.valores.rotulo(t);
    return AvaliacaoDadosObd(l.veiculo, recebidos, naoInformados);
}

TabelaRelatorio AvaliacaoDadosObd::gerarTabela() const
{
    TabelaRelatorio t;
    t << textosAvaliacao::cabecalhoRegistro();
    t << QStringList{tr_(QStringLiteral("veiculorelatorio")), veiculo};
    for (const auto &p : recebidos)
        t << QStringList{p.first, p.second};
    const QString naoInformado = tr_(QStringLiteral("naoinformadoveiculo"));
    for (const QString &rotulo : naoInformados)
        t << QStringList{rotulo, naoInformado};
    return t;
}

QString AvaliacaoDadosObd::conclusion() const
{
    // The first arg takes the received count and the second the unreported count, for example 12
    // and 3.
    return textosAvaliacao::conclusaoRegistro(
        tr_(QStringLiteral("resumoobd")).arg(recebidos.size()).arg(naoInformados.size()));
}
