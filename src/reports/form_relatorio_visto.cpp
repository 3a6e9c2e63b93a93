#include "reports/form_relatorio_visto.h"

#include "comum/all_texts.h"
#include "historico/banco_historico.h"
#include "reports/historico_relatorio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <memory>

namespace {

// How long a reading waits for a writer's lock before it gives up (the
// answer is then "not seen", never a held form).
constexpr int kEsperaOcupadoMs = 250;

// Questions still running when the application quits are waited for: a
// connection must not outlive the database driver.
QMutex &trava()
{
    static QMutex m;
    return m;
}
QList<QPointer<QThread>> &ativas()
{
    static QList<QPointer<QThread>> l;
    return l;
}

void esperarAoSair()
{
    static bool registrado = false;
    if (registrado || !QCoreApplication::instance())
        return;
    registrado = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        QList<QPointer<QThread>> l;
        {
            QMutexLocker m(&trava());
            l = ativas();
        }
        for (const QPointer<QThread> &t : l)
            if (t)
                t->wait();
    });
}

QString textoConclusao(historico::Conclusao c)
{
    switch (c) {
    case historico::Conclusao::aprovado: return tr_(QStringLiteral("aprovado"));
    case historico::Conclusao::reprovado: return tr_(QStringLiteral("reprovado"));
    case historico::Conclusao::registro: return tr_(QStringLiteral("semveredito"));
    case historico::Conclusao::indeterminada: break;
    }
    return tr_(QStringLiteral("conclusaonaoregistrada"));
}

} // namespace

ConsultaVistoAntes::ConsultaVistoAntes(QObject *parent) : QObject(parent)
{
    m_pausa.setSingleShot(true);
    m_pausa.setInterval(300);
    connect(&m_pausa, &QTimer::timeout, this, &ConsultaVistoAntes::_consultar);
}

void ConsultaVistoAntes::perguntar(const QString &serial, const QString &placa)
{
    m_serial = serial.trimmed();
    m_placa = placa.trimmed();
    ++m_pergunta; // an answer on its way to an older question is dropped
    if (m_serial.isEmpty() && m_placa.isEmpty()) {
        m_pausa.stop();
        emit respondida({});
        return;
    }
    m_pausa.start();
}

void ConsultaVistoAntes::_consultar()
{
    const quint64 pergunta = ++m_pergunta;
    auto resposta = std::make_shared<Resposta>();
    resposta->serial = m_serial;
    resposta->placa = m_placa;
    const QString banco = m_caminhoBanco.isEmpty() ? historicoRelatorio::caminhoBanco() : m_caminhoBanco;

    QThread *t = QThread::create([resposta, banco] {
        // No history yet: nothing seen, and no file made by asking.
        if (!QFileInfo(banco).isFile())
            return;
        historico::BancoHistorico b;
        if (!b.abrirArquivo(banco, historico::BancoHistorico::Modo::leitura, kEsperaOcupadoMs).ok())
            return;
        if (!resposta->serial.isEmpty())
            resposta->peca = historico::pecaVistaAntes(b, resposta->serial);
        if (!resposta->placa.isEmpty())
            resposta->veiculo = historico::placaVistaAntes(b, resposta->placa);
    });
    {
        QMutexLocker m(&trava());
        ativas().removeAll(QPointer<QThread>());
        ativas().append(t);
    }
    esperarAoSair();
    // Tied to this object: a form closed meanwhile is told nothing.
    connect(t, &QThread::finished, this, [this, pergunta, resposta] {
        if (pergunta == m_pergunta)
            emit respondida(*resposta);
    });
    connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
}

QString ConsultaVistoAntes::texto(const historico::VistoAntes &v, bool veiculo)
{
    if (v.vezes <= 0)
        return QString();
    // The date as the reading had it, where it was read.
    const QString data = v.ultimaVez.toString(QStringLiteral("yyyy-MM-dd"));
    const QString conclusao = textoConclusao(v.ultimaConclusao);
    const QString base = veiculo ? QStringLiteral("vistoantesplaca") : QStringLiteral("vistoantespeca");
    if (v.vezes == 1)
        return tr_(base + QLatin1Char('1')).arg(data, conclusao);
    return tr_(base).arg(QString::number(v.vezes), data, conclusao);
}
