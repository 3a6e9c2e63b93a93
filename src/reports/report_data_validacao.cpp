#include "reports/report_data_validacao.h"

#include "comum/all_texts.h"

ReportDataValidacao::ReportDataValidacao()
    : labelSemAvarias(tr_(QStringLiteral("semavarias")))
    , labelDanosFisicos(tr_(QStringLiteral("danosfisicos")))
    , labelTerminaisAmassados(tr_(QStringLiteral("terminaisamassados")))
    , labelSinaisViolacao(tr_(QStringLiteral("sinaisviolacao")))
    , labelFiacaoRompida(tr_(QStringLiteral("fiacaorompida")))
    , labelConectorQuebrado(tr_(QStringLiteral("conectorquebrado")))
{
}

bool ReportDataValidacao::temDigito(const QString &valor)
{
    for (const QChar c : valor)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return true;
    return false;
}

bool ReportDataValidacao::temCaractereProibidoOS(const QString &valor)
{
    // These would break the file name: "_" separates its fields, the slashes
    // would make folders.
    return valor.contains(QLatin1Char('_')) || valor.contains(QLatin1Char('\\')) || valor.contains(QLatin1Char('/'));
}

QString ReportDataValidacao::erroNome(const QString &valor)
{
    if (valor.isEmpty())
        return QStringLiteral("camponaonulo");
    if (temDigito(valor))
        return QStringLiteral("camponaoaceitanum");
    return QString();
}

QString ReportDataValidacao::erroOrdemServico(const QString &valor)
{
    if (temCaractereProibidoOS(valor))
        return QStringLiteral("caracteresespeciais");
    if (valor.isEmpty())
        return QStringLiteral("camponaonulo");
    return QString();
}

QString ReportDataValidacao::erroObrigatorio(const QString &valor)
{
    return valor.isEmpty() ? QStringLiteral("camponaonulo") : QString();
}

bool ReportDataValidacao::verificarDadosBasicos() const
{
    return erroNome(nomeCliente).isEmpty() && erroNome(nomeTecnico).isEmpty()
        && erroOrdemServico(ordemServico).isEmpty() && !serialEquipamento.isEmpty();
}

bool ReportDataValidacao::verificarDadosPeca() const
{
    return !partNumber.isEmpty() && !serialNumber.isEmpty();
}

bool ReportDataValidacao::verificarAvarias() const
{
    const bool outra = danosFisicos || terminaisAmassados || sinaisViolacao || fiacaoRompida || conectorQuebrado;
    if (!semAvarias && !outra && !outros)
        return false;
    if (semAvarias)
        return !outra && !outros;
    if (outros)
        return !outrasAvarias.isEmpty();
    return true;
}

DadosForm ReportDataValidacao::toDadosForm() const
{
    DadosForm d;
    d.nomeCliente = nomeCliente;
    d.nomeTecnico = nomeTecnico;
    d.ordemServico = ordemServico;
    d.serialEquipamento = serialEquipamento;
    d.partNumber = partNumber;
    d.serialNumber = serialNumber;
    d.observacoes = observacoes;
    d.semAvarias = semAvarias ? labelSemAvarias : QString();
    d.danosFisicos = danosFisicos ? labelDanosFisicos : QString();
    d.terminaisAmassados = terminaisAmassados ? labelTerminaisAmassados : QString();
    d.sinaisViolacao = sinaisViolacao ? labelSinaisViolacao : QString();
    d.fiacaoRompida = fiacaoRompida ? labelFiacaoRompida : QString();
    d.conectorQuebrado = conectorQuebrado ? labelConectorQuebrado : QString();
    d.outrasAvarias = outros ? outrasAvarias : QString();
    return d;
}

void ReportDataValidacao::adicionarFotos(const QStringList &escolhidos)
{
    fotos += escolhidos.mid(0, 4);
}
