#include "reports/central_relatorio.h"

#include "comum/configuracoes.h"
#include "comum/log.h"
#include "historico/historico.h"
#include "reports/armazenamento_seguro.h"
#include "reports/credenciais_central.h"

#include <QPointer>
#include <QSysInfo>

using historico::ConfigCentral;
using historico::EstadoCentral;

namespace historicoRelatorio {

namespace {

struct Aplicada {
    QPointer<historico::Historico> historico;
    ConfigCentral config;
};

Aplicada &aplicada()
{
    static Aplicada a;
    return a;
}

// A reason is shown and logged: whatever names the password is cut out of it.
QString semSenha(QString motivo)
{
    const QString &senha = aplicada().config.senha;
    if (!senha.isEmpty())
        motivo.replace(senha, QStringLiteral("***"));
    return motivo.simplified();
}

} // namespace

ConfigCentral configCentral()
{
    ConfigCentral c;
    const DadosServidor s = Configuracoes::servidor();
    if (!s.configurado())
        return c;
    bool ok = false;
    const int porta = s.porta.toInt(&ok);
    c.host = s.host;
    c.porta = ok && porta > 0 && porta <= 65535 ? porta : 5432;
    c.banco = s.banco;
    c.usuario = s.usuario;
    c.tls = s.tls;
    c.certificadoAc = s.tls ? s.certificado : QString();
    c.estacaoNome = s.estacaoNome.isEmpty() ? QSysInfo::machineHostName() : s.estacaoNome;
    const ArmazenamentoSeguro store = ArmazenamentoSeguro::padrao();
    c.senha = credenciaisCentral::lerSenha(store).value_or(QString());
    try {
        c.estacaoId = credenciaisCentral::estacaoId(store);
    } catch (const ErroArmazenamento &e) {
        // Without an id of its own the workstation stays out of the chain.
        ombrelux::logar(QStringLiteral("⚠️ Histórico central não iniciado: o id desta estação não pôde ser guardado: ")
                        + QString::fromUtf8(e.what()));
        return ConfigCentral();
    }
    return c;
}

void aplicarCentral(historico::Historico *h)
{
    if (!h)
        return;
    Aplicada &a = aplicada();
    if (a.historico != h) {
        // A history of its own (another home folder): nothing given to it yet,
        // and what the previous one said no longer holds.
        a.historico = h;
        a.config = ConfigCentral();
        AvisosCentral *avisos = &AvisosCentral::instancia();
        avisos->receber(EstadoCentral::desligado, 0, QString());
        // Its state goes with it.
        QObject::connect(h, &QObject::destroyed, avisos,
                         [avisos] { avisos->receber(EstadoCentral::desligado, 0, QString()); });
    }
    const ConfigCentral c = configCentral();
    // Without a server, and none before, nothing starts.
    if (c == a.config)
        return;
    a.config = c;
    if (!c.ativo())
        AvisosCentral::instancia().receber(EstadoCentral::desligado, 0, QString());
    h->iniciarCentral(c);
}

AvisosCentral &AvisosCentral::instancia()
{
    static AvisosCentral *a = new AvisosCentral;
    return *a;
}

void AvisosCentral::receber(EstadoCentral estado, int aguardando, const QString &motivo)
{
    // The history itself logs an outage, once, and its end.
    const SituacaoCentral antes = m_situacao;
    m_situacao = {estado, estado == EstadoCentral::aguardando ? aguardando : 0,
                  estado == EstadoCentral::inacessivel ? semSenha(motivo) : QString()};
    if (m_situacao.estado != antes.estado || m_situacao.aguardando != antes.aguardando
        || m_situacao.motivo != antes.motivo)
        emit mudou();
}

} // namespace historicoRelatorio
