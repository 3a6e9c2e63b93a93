/*
 * Writes the history's records and removals on the history's own thread, in the order they were
 * handed over. iniciar loads what the queue file kept, opens the database (an unreadable one is
 * set aside and rebuilt from the reports folder), writes what waits and then indexes the folder.
 * enviar and the retry timer both end in _esvaziar, which stops at the first passing failure,
 * saves the pending list to the queue file and lets the timer call tentarDeNovo. m_avisado pairs
 * each indisponivel with one disponivel, and m_contagem publishes the pending count to other
 * threads. encerrar comes last: after it the object belongs to threadFinal.
 */
#include "historico/trabalhador_historico.h"

#include "comum/log.h"
#include "historico/indexacao_pdfs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace historico {

// Off the application's thread the line is queued to it; with no application, or already on that
// thread, it is logged at once.
void logarHistorico(const QString &linha)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        ombrelux::logar(linha);
        return;
    }
    QMetaObject::invokeMethod(app, [linha] { ombrelux::logar(linha); }, Qt::QueuedConnection);
}

TrabalhadorHistorico::TrabalhadorHistorico(const ConfigHistorico &config, std::shared_ptr<std::atomic<int>> pendentes,
                                           QThread *threadFinal)
    : m_config(config), m_contagem(std::move(pendentes)), m_threadFinal(threadFinal), m_fila(config.caminhoBanco)
{
}

void TrabalhadorHistorico::iniciar()
{
    // A child of this object, made when iniciar runs on the history's thread; _falhou starts it
    // and a drain that empties the list stops it.
    m_timer = new QTimer(this);
    m_timer->setInterval(m_config.novaTentativaMs);
    connect(m_timer, &QTimer::timeout, this, &TrabalhadorHistorico::tentarDeNovo);

    // What waited when the program last ended (or was killed) goes first.
    QString aviso;
    m_pendentes = m_fila.carregar(&aviso);
    if (!aviso.isEmpty())
        logarHistorico(QStringLiteral("Fila do histórico: ") + aviso);
    // Counted before opening, so a failed open still shows what the queue file brought back.
    _contar();
    QString motivo;
    if (!_abrir(&motivo)) {
        _falhou(motivo);
        return;
    }
    _esvaziar();
    // After the records already handed over: a report saved just before
    // the history started is written as such, not read back from its PDF.
    QTimer::singleShot(0, this, [this] {
        if (m_banco.aberto())
            _indexar();
    });
}

bool TrabalhadorHistorico::_abrir(QString *motivo)
{
    const Resultado r = m_banco.abrirArquivo(m_config.caminhoBanco, BancoHistorico::Modo::escrita,
                                             m_config.esperaOcupadoMs);
    // An unreadable file does not fail the open: _recriar's result stands for it.
    if (r.falha == sqlHistorico::Falha::ilegivel)
        return _recriar(r.motivo);
    if (!r.ok()) {
        *motivo = r.motivo;
        return false;
    }
    return true;
}

bool TrabalhadorHistorico::_recriar(const QString &motivo)
{
    m_banco.fechar();
    const QString base = m_config.caminhoBanco;
    // The kept name is the database path plus ".yyyyMMdd_HHmmss.ilegivel"; if the rename fails
    // nothing is reopened and the database stays closed.
    const QString guardado =
        base + QLatin1Char('.') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"))
        + QStringLiteral(".ilegivel");
    logarHistorico(QStringLiteral("Histórico ilegível (") + motivo + QStringLiteral("): guardado como ")
                   + QDir::toNativeSeparators(guardado));
    if (!QFile::rename(base, guardado)) {
        logarHistorico(QStringLiteral("Não foi possível guardar o histórico ilegível: ") + QDir::toNativeSeparators(base));
        return false;
    }
    // Its journal belongs to it, not to the new file.
    for (const char *sufixo : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(base + QLatin1String(sufixo)))
            QFile::rename(base + QLatin1String(sufixo), guardado + QLatin1String(sufixo));
    const Resultado r =
        m_banco.abrirArquivo(base, BancoHistorico::Modo::escrita, m_config.esperaOcupadoMs);
    if (!r.ok()) {
        logarHistorico(QStringLiteral("Não foi possível criar o histórico: ") + r.motivo);
        return false;
    }
    // The rebuilt history holds only what the reports folder gives back; indexados counts the
    // records that were new.
    int indexados = 0;
    if (!m_config.pastaRelatorios.isEmpty()) {
        const ResultadoIndexacao res = indexarPasta(m_banco, m_config.pastaRelatorios);
        indexados = res.novos;
    }
    logarHistorico(QStringLiteral("Histórico recriado a partir de %1 relatório(s) da pasta").arg(indexados));
    emit recriado(guardado, indexados);
    return true;
}

void TrabalhadorHistorico::_indexar()
{
    if (m_config.pastaRelatorios.isEmpty() || !QFileInfo(m_config.pastaRelatorios).isDir())
        return;
    const ResultadoIndexacao res = indexarPasta(m_banco, m_config.pastaRelatorios);
    if (res.novos > 0)
        logarHistorico(QStringLiteral("Histórico: %1 relatório(s) da pasta indexado(s)").arg(res.novos));
    if (!res.resultado.ok())
        logarHistorico(QStringLiteral("Histórico: a pasta não foi indexada: ") + res.resultado.motivo);
}

Resultado TrabalhadorHistorico::_aplicar(const Pendente &p)
{
    // A removal with no id finds its record by the PDF's file name.
    if (p.tipo == Pendente::Tipo::remocao)
        return p.id.isEmpty() ? m_banco.marcarRemovidoPorArquivo(p.arquivo, p.quando)
                              : m_banco.marcarRemovido(p.id, p.quando);
    return m_banco.gravar(p.registro);
}

void TrabalhadorHistorico::enviar(const Pendente &p)
{
    // Appended before anything else, so a record survives a failed open; it is saved to the queue
    // file only then.
    m_pendentes.append(p);
    _contar();
    QString motivo;
    if (!m_banco.aberto() && !_abrir(&motivo)) {
        _persistir();
        _falhou(motivo);
        return;
    }
    _esvaziar();
}

void TrabalhadorHistorico::tentarDeNovo()
{
    QString motivo;
    if (!m_banco.aberto() && !_abrir(&motivo))
        return;
    // With records still waiting after the drain (a write failed again), the folder is not indexed
    // on this try.
    const bool vazia = m_pendentes.isEmpty();
    _esvaziar();
    // Reports saved while the database could not even be opened.
    if (vazia || m_pendentes.isEmpty())
        _indexar();
}

void TrabalhadorHistorico::reindexar()
{
    // While the database cannot be written the retry indexes it anyway.
    if (m_banco.aberto() && m_pendentes.isEmpty())
        _indexar();
}

void TrabalhadorHistorico::_esvaziar()
{
    const qsizetype antes = m_pendentes.size();
    while (!m_pendentes.isEmpty()) {
        // Only the front is tried, and it leaves the list only once applied, so a failure keeps
        // the order for the next try.
        const Pendente p = m_pendentes.constFirst();
        Resultado r = _aplicar(p);
        // Rebuilt once and the same operation tried again; if rebuilding fails, r stays ilegivel
        // and waits like a passing failure.
        if (r.falha == sqlHistorico::Falha::ilegivel && _recriar(r.motivo))
            r = _aplicar(p);
        if (r.ok()) {
            m_pendentes.removeFirst();
            if (p.tipo == Pendente::Tipo::registro)
                emit gravado(p.registro.id);
            continue;
        }
        if (sqlHistorico::passageira(r.falha) || r.falha == sqlHistorico::Falha::ilegivel) {
            _contar();
            // Kept on disk once it has waited, not for every record that
            // goes straight in.
            _persistir();
            _falhou(r.motivo);
            return;
        }
        // Refused for itself (a removal of a record never written): trying
        // again cannot help.
        logarHistorico(QStringLiteral("Histórico recusou uma operação: ") + r.motivo);
        m_pendentes.removeFirst();
    }
    _contar();
    // After a drain that had work, or with a queue file present, the file is rewritten to the
    // now-empty list; otherwise nothing is written.
    if (antes > 0 || QFileInfo::exists(m_fila.caminho()))
        _persistir();
    m_timer->stop();
    if (m_avisado) {
        m_avisado = false;
        logarHistorico(QStringLiteral("Histórico gravado novamente"));
        emit disponivel();
    }
}

void TrabalhadorHistorico::_persistir()
{
    QString erro;
    if (m_fila.salvar(m_pendentes, &erro)) {
        m_filaFalhou = false;
        return;
    }
    // Only the first failure of a series is logged; a successful save starts a new series.
    if (!m_filaFalhou)
        logarHistorico(QStringLiteral("Fila do histórico não gravada (") + erro
                       + QStringLiteral("): os registros esperam na memória"));
    m_filaFalhou = true;
}

void TrabalhadorHistorico::_falhou(const QString &motivo)
{
    // Tries repeat every novaTentativaMs until a drain empties the list.
    if (!m_timer->isActive())
        m_timer->start();
    if (m_avisado)
        return;
    m_avisado = true;
    logarHistorico(QStringLiteral("Histórico indisponível: ") + motivo);
    emit indisponivel(motivo);
}

void TrabalhadorHistorico::_contar()
{
    m_contagem->store(int(m_pendentes.size()));
}

void TrabalhadorHistorico::encerrar()
{
    // Null when iniciar never ran.
    if (m_timer)
        m_timer->stop();
    if (!m_pendentes.isEmpty())
        _persistir();
    m_banco.fechar();
    // Last, since from here the object belongs to threadFinal.
    moveToThread(m_threadFinal);
}

} // namespace historico
