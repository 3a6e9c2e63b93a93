/*
 * Sits between a receiver's readings and DataControlNOxEficienciaC. aplicar forwards NOx and load
 * to the data controller and stores the temperatures there. It keeps here which load and
 * temperature readings are valid and the injectors' states, then copies the presence flags into
 * the controller so its verdict uses them. chaveStatus, textoStatus and entradasDiagrama derive
 * their results from both objects without changing either.
 */
#include "screens_nox/regras/leituras_eficiencia.h"

#include "comum/all_texts.h"
#include "link/valor_leitura.h"
#include "screens_nox/regras/data_control_nox_eficiencia.h"

using D = DataControlNOxEficienciaC;

bool LeiturasEficiencia::cargaValida(qint64 carga)
{
    // Load is invalid both as 255 and as the 16-bit not-available value.
    return carga != 255 && carga != D::naoDisponivel16;
}

bool LeiturasEficiencia::noxValido(qint64 nox)
{
    return nox != D::naoDisponivel16;
}

bool LeiturasEficiencia::temperaturaValida(double t)
{
    // Both comparisons are exact, against 65535 and against 6553.5.
    return t != double(D::naoDisponivel16) && t != temperaturaAusente;
}

void LeiturasEficiencia::aplicarInjetor(qint64 valor, bool &presente, bool &ligado)
{
    // For example, 0xAA gives present and on, 0xBB gives present and off, and 0 gives not present
    // with ligado left unchanged.
    presente = valor == injetorLigado || valor == injetorDesligado;
    if (presente)
        ligado = valor == injetorLigado;
}

int LeiturasEficiencia::aplicar(const MapaValores &l, DataControlNOxEficienciaC &d)
{
    // Counts keys found, whether or not their values are valid.
    int achadas = 0;
    const auto ler = [&](const char *chave) {
        const ValorLeitura *v = l.find(QString::fromLatin1(chave));
        achadas += v ? 1 : 0;
        return v;
    };
    if (const ValorLeitura *v = ler("noxAntes"))
        d.addNOxAntesReading(int(v->inteiro()));
    if (const ValorLeitura *v = ler("noxDepois"))
        d.addNOxDepoisReading(int(v->inteiro()));
    if (const ValorLeitura *v = ler("carga")) {
        // The load is stored and charted even when invalid; only the flag keeps it out of the
        // verdict and the status.
        cargaPresente = cargaValida(v->inteiro());
        d.addCargaReading(int(v->inteiro()));
    }
    // Like the load, a temperature is stored even when its flag says it is invalid.
    const auto temperatura = [&](const char *chave, bool &presente, double &destino) {
        if (const ValorLeitura *v = ler(chave)) {
            presente = temperaturaValida(v->real());
            destino = v->real();
        }
    };
    temperatura("tempMotor", tempMotorPresente, d.tempMotor);
    temperatura("tempEsc1", tempEscape1Presente, d.tempEscape1);
    temperatura("tempEsc2", tempEscape2Presente, d.tempEscape2);
    if (const ValorLeitura *v = ler("injecaoefic"))
        aplicarInjetor(v->inteiro(), injetor1Presente, injetor1Ligado);
    if (const ValorLeitura *v = ler("injecao2efic"))
        aplicarInjetor(v->inteiro(), injetor2Presente, injetor2Ligado);
    // Copying on every call keeps the controller's isSensorApproved in step with this message's
    // flags.
    copiarPresencas(d);
    return achadas;
}

void LeiturasEficiencia::copiarPresencas(DataControlNOxEficienciaC &d) const
{
    // The injector flags stay here; the controller does not use them.
    d.cargaPresente = cargaPresente;
    d.tempEscape1Presente = tempEscape1Presente;
    d.tempEscape2Presente = tempEscape2Presente;
    d.tempMotorPresente = tempMotorPresente;
}

void LeiturasEficiencia::limparPresencas()
{
    cargaPresente = false;
    tempMotorPresente = false;
    tempEscape1Presente = false;
    tempEscape2Presente = false;
    injetor1Presente = false;
    injetor2Presente = false;
}

QString LeiturasEficiencia::chaveStatus(const DataControlNOxEficienciaC &d) const
{
    // The conditions are checked in the order load, engine, exhaust 1, exhaust 2, and the first
    // one unmet names the status. For example, a present load of 30 gives "statuscarga" whatever
    // the temperatures are.
    if (cargaPresente && d.carga < D::cargaMinima)
        return QStringLiteral("statuscarga");
    if (tempMotorPresente && d.tempMotor < D::tempMotorMinima)
        return QStringLiteral("statustempmotor");
    if (tempEscape1Presente && d.tempEscape1 < D::tempEscapeMinima)
        return QStringLiteral("statustemp1");
    if (tempEscape2Presente && d.tempEscape2 < D::tempEscapeMinima)
        return QStringLiteral("statustemp2");
    // An efficiency in range still yields "statussemleitura" while any of the four presence flags
    // is false.
    if (D::eficienciaNaFaixa(d.getEficCatValue()))
        return condicoesSemLeitura().isEmpty() ? QStringLiteral("statustodos") : QStringLiteral("statussemleitura");
    // Below the range, including the 0 that unusable NOx values produce, gives
    // "statuseficienciaabaixo"; above 100 gives "statuseficienciaincon".
    if (d.getEficCatValue() <= D::eficienciaMaxima)
        return QStringLiteral("statuseficienciaabaixo");
    return QStringLiteral("statuseficienciaincon");
}

QStringList LeiturasEficiencia::condicoesSemLeitura() const
{
    // The panel's labels, without their colon.
    const auto nome = [](const char *chave) {
        // A label such as "Load: " becomes "Load".
        QString t = tr_(QString::fromLatin1(chave)).trimmed();
        if (t.endsWith(QLatin1Char(':')))
            t.chop(1);
        return t.trimmed();
    };
    QStringList r;
    if (!cargaPresente)
        r << nome("carga");
    if (!tempMotorPresente)
        r << nome("tempmotor");
    if (!tempEscape1Presente)
        r << nome("tempesc1");
    if (!tempEscape2Presente)
        r << nome("tempesc2");
    return r;
}

QString LeiturasEficiencia::textoStatus(const DataControlNOxEficienciaC &d) const
{
    const QString chave = chaveStatus(d);
    if (chave == QLatin1String("statussemleitura"))
        return tr_(chave) + condicoesSemLeitura().join(QStringLiteral(", "));
    return tr_(chave);
}

EntradasDiagrama LeiturasEficiencia::entradasDiagrama(const DataControlNOxEficienciaC &d) const
{
    EntradasDiagrama e;
    e.noxAntes = d.noxAntes;
    e.noxDepois = d.noxDepois;
    e.tempAntes = d.tempEscape1;
    e.tempDepois = d.tempEscape2;
    // No flag is kept for NOx, so its presence is judged from the value itself: 65535 shows as
    // absent.
    e.noxAntesPresente = noxValido(d.noxAntes);
    e.noxDepoisPresente = noxValido(d.noxDepois);
    e.tempAntesPresente = tempEscape1Presente;
    e.tempDepoisPresente = tempEscape2Presente;
    e.carga = d.carga;
    e.eficiencia = d.getEficCatValue();
    e.eficienciaOk = D::eficienciaNaFaixa(e.eficiencia);
    // For an int this is the same as carga >= 35. It is computed even without a load reading; the
    // diagram gets cargaPresente separately.
    e.cargaOk = d.carga > D::cargaMinima - 1;
    e.cargaPresente = cargaPresente;
    e.injetor1Presente = injetor1Presente;
    e.injetor1Ligado = injetor1Ligado;
    e.injetor2Presente = injetor2Presente;
    e.injetor2Ligado = injetor2Ligado;
    return e;
}
