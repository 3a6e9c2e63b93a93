#include "screens_nox/regras/data_control_emitec.h"

#include "comum/all_texts.h"
#include "link/valor_leitura.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// 1 means on; absent keys change nothing.
bool ler(const MapaValores &l, const char *chave, bool &destino)
{
    const ValorLeitura *v = l.find(QLatin1String(chave));
    if (!v)
        return false;
    destino = v->inteiro() == 1;
    return true;
}

bool ligado(const MapaValores &l, const char *chave)
{
    const ValorLeitura *v = l.find(QLatin1String(chave));
    return v && v->inteiro() == 1;
}

} // namespace

bool DataControlEmitec::aplicar(const MapaValores &leituras)
{
    const bool temDosagem = ler(leituras, "dosagemEmitec", dosage);
    ler(leituras, "injetandoEmitec", injecting);
    ler(leituras, "pressaoEmitec", pressure);
    ler(leituras, "valvulaEmitec", valve);
    if (m_periodoEmCurso && (injecting || pressure))
        m_injecaoOuPressaoVista = true;
    // Lowest priority first: each later bit at 1 overrides the earlier ones.
    static const struct {
        const char *chave;
        Estado estado;
        const char *texto;
    } status[] = {
        {"empreparacaoEmitec", Estado::emPreparacao, "empreparacao"},
        {"retornoarlaEmitec", Estado::retornoArla, "retornodoarla"},
        {"sistemadeslEmitec", Estado::sistemaDesligado, "sistemadesligado"},
        {"prontoinjetarEmitec", Estado::prontoInjetar, "prontoprainjetar"},
    };
    for (const auto &s : status)
        if (ligado(leituras, s.chave)) {
            estado = s.estado;
            statusText = tr_(QLatin1String(s.texto));
        }
    return temDosagem;
}

void DataControlEmitec::iniciarPeriodo()
{
    m_periodoEmCurso = true;
    m_periodoConcluido = false;
    m_injecaoOuPressaoVista = injecting || pressure;
}

void DataControlEmitec::concluirPeriodo()
{
    if (!m_periodoEmCurso)
        return;
    m_periodoEmCurso = false;
    m_periodoConcluido = true;
}

void DataControlEmitec::interromperPeriodo()
{
    m_periodoEmCurso = false;
    m_periodoConcluido = false;
    m_injecaoOuPressaoVista = false;
}

bool DataControlEmitec::isRelatorioAprovado() const
{
    return dosage || injecting || pressure || !statusText.isEmpty();
}

void DataControlEmitec::resetar()
{
    dosage = false;
    injecting = false;
    pressure = false;
    valve = false;
    estado = Estado::nenhum;
    statusText.clear();
}

bool DataControlEmitec::quantidadeAprovada(double quantidade)
{
    return std::isfinite(quantidade) && quantidade >= quantidadeMinima && quantidade <= quantidadeMaxima;
}

std::optional<double> DataControlEmitec::lerQuantidade(const QString &texto)
{
    // Plain decimal notation in ASCII digits only: the toolkit's reader would
    // also take "inf" and "nan", and what it makes of other scripts' digits
    // is its own business, not the technician's.
    static const QRegularExpression numero(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!numero.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString DataControlEmitec::validarQuantidade(const QString &texto)
{
    static const QRegularExpression soLetras(QStringLiteral("^[a-zA-Z]+$"));
    static const QRegularExpression especiais(QStringLiteral("[_\\\\/]"));
    if (texto.isEmpty())
        return tr_(QStringLiteral("camponaonulo"));
    if (soLetras.match(texto).hasMatch())
        return tr_(QStringLiteral("camposoaceitanum"));
    if (especiais.match(texto).hasMatch())
        return tr_(QStringLiteral("caracteresespeciais"));
    // Anything else that would not be read as a quantity ("130ml", blanks,
    // "1.2.3", other scripts' digits, out of range like "1e999") says so now,
    // not only when the button refuses it, and says what to type instead:
    // "numbers only" would puzzle whoever typed digits and a unit.
    if (!lerQuantidade(texto))
        return tr_(QStringLiteral("quantidadenaonumerica"));
    return {};
}

DataControlEmitec::Nota DataControlEmitec::verificarNota(const QString &texto)
{
    if (texto.isEmpty())
        return Nota::vazio;
    const auto v = lerQuantidade(texto);
    if (!v)
        return Nota::naoNumero;
    return quantidadeAprovada(*v) ? Nota::aprovado : Nota::reprovado;
}
