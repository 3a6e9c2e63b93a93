/*
 * Holds the report form's fields and checks each step. pendencias lists the keys that block a
 * step, and the verificar methods test that this list is empty. toDadosForm turns the ticked
 * damage flags into the label texts captured when the form was built, and adicionarFotos caps the
 * photo list.
 */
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

QString ReportDataValidacao::erroObrigatorio(const QString &valor)
{
    // Returns the key for any value that is empty after trimming; otherwise it returns an empty
    // string.
    return valor.trimmed().isEmpty() ? QStringLiteral("camponaonulo") : QString();
}

QString ReportDataValidacao::avisoVin(const QString &vin)
{
    // The value is upper-cased before checking, so typed lower case passes. The first character
    // outside the allowed set returns "vinletras" without checking the length. "ABC" passes the
    // characters but, at 3 long, gets "vintamanho".
    const QString v = vin.toUpper().trimmed();
    if (v.isEmpty())
        return QString();
    for (const QChar c : v) {
        const bool letra = c >= QLatin1Char('A') && c <= QLatin1Char('Z') && c != QLatin1Char('I')
            && c != QLatin1Char('O') && c != QLatin1Char('Q');
        const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!letra && !digito)
            return QStringLiteral("vinletras");
    }
    return v.size() == 17 ? QString() : QStringLiteral("vintamanho");
}

QStringList ReportDataValidacao::pendencias(int passo) const
{
    QStringList r;
    // Each missing field appends its key, in the order the calls are made.
    const auto exigir = [&r](const QString &valor, const char *rotulo) {
        if (!erroObrigatorio(valor).isEmpty())
            r << QString::fromLatin1(rotulo);
    };
    switch (passo) {
    case 0:
        exigir(nomeCliente, "nomecliente");
        exigir(nomeTecnico, "nometecnico");
        exigir(ordemServico, "ordemservico");
        exigir(serialEquipamento, "serialequip");
        break;
    case 1:
        exigir(partNumber, "partnumber");
        exigir(serialNumber, "serialnumber");
        break;
    case 2: {
        const std::pair<bool, const char *> danos[] = {{danosFisicos, "danosfisicos"},
                                                       {terminaisAmassados, "terminaisamassados"},
                                                       {sinaisViolacao, "sinaisviolacao"},
                                                       {fiacaoRompida, "fiacaorompida"},
                                                       {conectorQuebrado, "conectorquebrado"},
                                                       {outros, "outros"}};
        QStringList marcados;
        // "outros" is counted among the ticked damages, so it too contradicts "no damage".
        for (const auto &[marcado, rotulo] : danos)
            if (marcado)
                marcados << QString::fromLatin1(rotulo);
        // Nothing ticked gives ["avarias"]. "No damage" with fiacaoRompida ticked gives
        // ["semavarias", "fiacaorompida"]. A consistent set with outros ticked still needs its
        // description.
        if (!semAvarias && marcados.isEmpty())
            r << QStringLiteral("avarias");
        else if (semAvarias && !marcados.isEmpty())
            r << QStringLiteral("semavarias") << marcados; // "no damage" contradicts them
        else if (outros)
            exigir(outrasAvarias, "outros");
        break;
    }
    default:
        break;
    }
    return r;
}

bool ReportDataValidacao::verificarDadosBasicos() const
{
    return pendencias(0).isEmpty();
}

bool ReportDataValidacao::verificarDadosPeca() const
{
    return pendencias(1).isEmpty();
}

bool ReportDataValidacao::verificarAvarias() const
{
    return pendencias(2).isEmpty();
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
    // Only the vehicle fields are trimmed; the others go through exactly as typed.
    d.placa = placa.trimmed();
    d.vin = vin.trimmed();
    d.odometroKm = odometroKm.trimmed();
    // A ticked flag becomes the label captured in the constructor and an unticked one becomes
    // empty. The other-damage text is dropped unless outros is ticked.
    d.semAvarias = semAvarias ? labelSemAvarias : QString();
    d.danosFisicos = danosFisicos ? labelDanosFisicos : QString();
    d.terminaisAmassados = terminaisAmassados ? labelTerminaisAmassados : QString();
    d.sinaisViolacao = sinaisViolacao ? labelSinaisViolacao : QString();
    d.fiacaoRompida = fiacaoRompida ? labelFiacaoRompida : QString();
    d.conectorQuebrado = conectorQuebrado ? labelConectorQuebrado : QString();
    d.outrasAvarias = outros ? outrasAvarias : QString();
    return d;
}

int ReportDataValidacao::adicionarFotos(const QStringList &escolhidos)
{
    int deFora = 0;
    for (const QString &caminho : escolhidos) {
        // The duplicate test comes before the capacity test, so a path already listed is never
        // counted as left out. With 3 photos and three new paths, one is added and 2 is returned.
        if (fotos.contains(caminho))
            continue;
        if (fotos.size() >= kMaxFotos)
            ++deFora;
        else
            fotos << caminho;
    }
    return deFora;
}
