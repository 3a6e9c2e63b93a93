/*
 * Stores report records in an SQLite history file through Qt SQL. abrirArquivo opens a connection
 * under a unique name and applies the connection settings; in write mode it also migrates the
 * schema. A reader only needs the file to be legible. Every write goes through _emTransacao, which
 * begins, runs the steps and commits, or rolls back on any failure, so a batch lands whole or not
 * at all. A file whose schema is newer than this program opens, but writes to it are refused.
 * Errors become a Resultado classified by sqlHistorico.
 */
#include "historico/banco_historico.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

namespace historico {

namespace {

QString nomeNovaConexao()
{
    // An atomic counter gives each connection its own name; Qt keeps connections by name, so a
    // repeated name would clash with one still open.
    static QAtomicInteger<quint64> contador;
    return QStringLiteral("historico-%1").arg(contador.fetchAndAddRelaxed(1));
}

// The driver binds a null text as NULL: a field left empty is an empty text.
QVariant texto(const QString &t)
{
    return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t);
}

// Empty texts are stored as absent (the columns a test may not have).
QVariant ouNulo(const QString &t)
{
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

QVariant ouNulo(const std::optional<qint64> &v)
{
    // A missing value binds as a typed null, so the column gets NULL rather than 0.
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<qint64>());
}

QString textoComOffset(const QDateTime &momento)
{
    // The time is moved to a fixed offset equal to its own, so the ISO text always names the
    // offset at which it was taken.
    return momento.toOffsetFromUtc(momento.offsetFromUtc()).toString(Qt::ISODate);
}

} // namespace

Resultado Resultado::de(const QString &driver, const QSqlError &erro)
{
    Resultado r;
    r.falha = sqlHistorico::classificar(driver, erro);
    if (!r.ok()) {
        // The database's own message is preferred, then Qt's combined text, then the driver text
        // when that is blank, so the reason is never empty when any part of the error has one.
        r.motivo = erro.databaseText().isEmpty() ? erro.text() : erro.databaseText();
        if (r.motivo.trimmed().isEmpty())
            r.motivo = erro.driverText();
    }
    return r;
}

BancoHistorico::BancoHistorico() = default;

BancoHistorico::~BancoHistorico()
{
    fechar();
}

Resultado BancoHistorico::abrirArquivo(const QString &caminho, Modo modo, int esperaOcupadoMs)
{
    fechar();
    const QString driver = QStringLiteral("QSQLITE");
    // Without the SQLite driver nothing can open; this is reported as indisponivel, not as a
    // damaged file.
    if (!QSqlDatabase::isDriverAvailable(driver))
        return {sqlHistorico::Falha::indisponivel, QStringLiteral("o driver SQLite do Qt não está instalado")};
    if (modo == Modo::escrita && !QDir().mkpath(QFileInfo(caminho).absolutePath()))
        return {sqlHistorico::Falha::indisponivel,
                QStringLiteral("não foi possível criar a pasta ") + QDir::toNativeSeparators(QFileInfo(caminho).absolutePath())};
    const QString nome = nomeNovaConexao();
    QSqlDatabase banco = QSqlDatabase::addDatabase(driver, nome);
    banco.setDatabaseName(caminho);
    // The busy timeout makes SQLite wait up to esperaOcupadoMs for another connection's lock
    // before failing; readers also open read-only.
    QString opcoes = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(esperaOcupadoMs);
    if (modo == Modo::leitura)
        opcoes += QStringLiteral(";QSQLITE_OPEN_READONLY");
    banco.setConnectOptions(opcoes);
    m_caminho = caminho;
    const Resultado r = abrir(banco, modo);
    // The name is recorded even when opening fails, so fechar can remove the connection just
    // added.
    m_nomeConexao = nome;
    if (!r.ok())
        fechar();
    return r;
}

Resultado BancoHistorico::abrir(QSqlDatabase banco, Modo modo)
{
    m_banco = banco;
    m_maisNovo = false;
    // A connection passed in already open is used as it is.
    if (!m_banco.isOpen() && !m_banco.open())
        return Resultado::de(m_banco.driverName(), m_banco.lastError());
    Resultado r = _ajustar();
    if (modo == Modo::leitura) {
        // Only a damaged file stops a reader; a fresh one reads as empty.
        if (r.falha == sqlHistorico::Falha::ilegivel)
            return r;
        // A reader of a newer schema still reads, but m_maisNovo makes every later write refuse.
        m_maisNovo = versaoEsquema() > sqlHistorico::versaoAtual();
        return {};
    }
    // A writer needs its settings applied before migrating.
    if (!r.ok())
        return r;
    return _migrar();
}

void BancoHistorico::fechar()
{
    // Without a connection name of ours, the handle is only released; a connection given directly
    // to abrir is not removed here.
    if (m_nomeConexao.isEmpty()) {
        m_banco = QSqlDatabase();
        return;
    }
    // The handle is released before removeDatabase, because Qt warns while a QSqlDatabase copy
    // still refers to the connection.
    m_banco.close();
    m_banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_nomeConexao);
    m_nomeConexao.clear();
}

bool BancoHistorico::aberto() const
{
    return m_banco.isValid() && m_banco.isOpen();
}

Resultado BancoHistorico::_ajustar()
{
    // The driver's settings run in order, and the first one that fails stops the rest.
    for (const QString &ajuste : sqlHistorico::ajustesConexao(driver())) {
        QSqlQuery q(m_banco);
        if (!q.exec(ajuste))
            return Resultado::de(driver(), q.lastError());
    }
    return {};
}

int BancoHistorico::versaoEsquema()
{
    QSqlQuery q(m_banco);
    // A failed query or no row counts as version 0, the state of a fresh file.
    if (!q.exec(sqlHistorico::lerVersao) || !q.next())
        return 0;
    return q.value(0).toInt();
}

QString BancoHistorico::integridade()
{
    QSqlQuery q(m_banco);
    if (!q.exec(sqlHistorico::verificarIntegridade))
        return q.lastError().text();
    QStringList linhas;
    while (q.next())
        linhas << q.value(0).toString();
    // One message per line, in the order the check returned them.
    return linhas.join(QLatin1Char('\n'));
}

Resultado BancoHistorico::_emTransacao(const std::function<Resultado()> &passos)
{
    QSqlQuery inicio(m_banco);
    // The statement that begins the transaction depends on the driver.
    if (!inicio.exec(sqlHistorico::inicioEscrita(driver())))
        return Resultado::de(driver(), inicio.lastError());
    Resultado r = passos();
    if (r.ok()) {
        QSqlQuery fim(m_banco);
        if (fim.exec(sqlHistorico::confirmar))
            return r;
        r = Resultado::de(driver(), fim.lastError());
    }
    // Reached when the steps or the commit failed. The rollback's own result is ignored, so the
    // caller sees the first error.
    QSqlQuery volta(m_banco);
    volta.exec(sqlHistorico::desfazer);
    return r;
}

Resultado BancoHistorico::_migrar()
{
    return _emTransacao([this]() -> Resultado {
        QSqlQuery q(m_banco);
        if (!q.exec(sqlHistorico::criarTabelaVersao))
            return Resultado::de(driver(), q.lastError());
        if (!q.exec(sqlHistorico::lerVersao) || !q.next())
            return Resultado::de(driver(), q.lastError());
        const int versao = q.value(0).toInt();
        // finish releases the version read before q is reused for migration commands.
        q.finish();
        // A newer file is marked and left untouched; success is returned so it still opens, read
        // only in effect.
        if (versao > sqlHistorico::versaoAtual()) {
            m_maisNovo = true;
            return {};
        }
        // Migrations above the stored version run in list order, each followed by its version row.
        // For example, stored version 2 with migrations 1 to 4 runs 3 then 4. Any failing command
        // rolls back all of them.
        for (const sqlHistorico::Migracao &m : sqlHistorico::migracoes()) {
            if (m.versao <= versao)
                continue;
            for (const QString &comando : m.comandos)
                if (!q.exec(comando))
                    return Resultado::de(driver(), q.lastError());
            q.prepare(sqlHistorico::gravarVersao);
            q.bindValue(QStringLiteral(":versao"), m.versao);
            q.bindValue(QStringLiteral(":quando"), QDateTime::currentMSecsSinceEpoch());
            if (!q.exec())
                return Resultado::de(driver(), q.lastError());
        }
        return {};
    });
}

Resultado BancoHistorico::_inserir(const RegistroHistorico &r)
{
    // A record without a valid read time takes the time of writing.
    const QDateTime lido = r.lidoEm.isValid() ? r.lidoEm : QDateTime::currentDateTime();
    QSqlQuery q(m_banco);
    if (!q.prepare(sqlHistorico::inserirRelatorio))
        return Resultado::de(driver(), q.lastError());
    const auto b = [&q](const char *coluna, const QVariant &v) { q.bindValue(QLatin1Char(':') + QLatin1String(coluna), v); };
    b("id", texto(r.id));
    b("numero", ouNulo(r.numero));
    b("teste", texto(r.teste));
    b("titulo", texto(r.titulo));
    // The read time is stored three ways: UTC milliseconds, the offset in seconds, and text with
    // the offset.
    b("lido_em_utc_ms", lido.toMSecsSinceEpoch());
    b("offset_local_s", lido.offsetFromUtc());
    b("lido_em", textoComOffset(lido));
    b("conclusao", texto(codigoConclusao(r.conclusao)));
    b("texto_conclusao", texto(r.textoConclusao));
    b("nota_tabela", texto(r.notaTabela));
    b("nome_cliente", texto(r.nomeCliente));
    b("nome_tecnico", texto(r.nomeTecnico));
    b("ordem_servico", texto(r.ordemServico));
    b("serial_equipamento", texto(r.serialEquipamento));
    b("part_number", texto(r.partNumber));
    b("serial_number", texto(r.serialNumber));
    b("observacoes", texto(r.observacoes));
    b("sem_avarias", texto(r.semAvarias));
    b("danos_fisicos", texto(r.danosFisicos));
    b("terminais_amassados", texto(r.terminaisAmassados));
    b("sinais_violacao", texto(r.sinaisViolacao));
    b("fiacao_rompida", texto(r.fiacaoRompida));
    b("conector_quebrado", texto(r.conectorQuebrado));
    b("outras_avarias", texto(r.outrasAvarias));
    b("fotos", texto(r.fotos.join(QLatin1Char('\n'))));
    b("veiculo", ouNulo(r.veiculo));
    b("placa", ouNulo(r.placa));
    b("vin", ouNulo(r.vin));
    b("odometro_km", ouNulo(r.odometroKm));
    b("arquivo_pdf", texto(r.arquivoPdf));
    b("sha256_pdf", texto(r.sha256Pdf));
    b("registro_leituras", ouNulo(r.registroLeituras));
    b("sha256_registro", ouNulo(r.sha256Registro));
    // Flags are stored as 1 or 0.
    b("registro_completo", r.registroCompleto ? 1 : 0);
    b("registro_perdido", r.registroPerdido ? 1 : 0);
    b("versao_estacao", texto(r.versaoEstacao));
    b("serial_equip", texto(r.serialEquip));
    b("versao_hardware", texto(r.versaoHardware));
    b("versao_software", texto(r.versaoSoftware));
    b("origem", texto(codigoOrigem(r.origem)));
    b("gravado_em_utc_ms", QDateTime::currentMSecsSinceEpoch());
    // The search text and the serial and plate keys are derived here from the record's own fields.
    b("busca", texto(textoBusca(r)));
    b("serial_chave", texto(chaveSerial(r.serialNumber)));
    b("placa_chave", ouNulo(chavePlaca(r.placa)));
    if (!q.exec())
        return Resultado::de(driver(), q.lastError());
    // Already on record: its rows are too.
    if (q.numRowsAffected() == 0)
        return {};
    QSqlQuery l(m_banco);
    if (!l.prepare(sqlHistorico::inserirLinha))
        return Resultado::de(driver(), l.lastError());
    for (int i = 0; i < r.linhas.size(); ++i) {
        const LinhaHistorico &linha = r.linhas.at(i);
        l.bindValue(QStringLiteral(":relatorio_id"), r.id);
        // Each row keeps its list position in ordem, so rows can be read back in the order given.
        l.bindValue(QStringLiteral(":ordem"), i);
        l.bindValue(QStringLiteral(":item"), texto(linha.item));
        l.bindValue(QStringLiteral(":lido"), ouNulo(linha.lido));
        l.bindValue(QStringLiteral(":esperado"), ouNulo(linha.esperado));
        l.bindValue(QStringLiteral(":veredito"), ouNulo(linha.veredito));
        if (!l.exec())
            return Resultado::de(driver(), l.lastError());
    }
    return {};
}

Resultado BancoHistorico::gravar(const RegistroHistorico &r)
{
    // A single record takes the batch path and gets the same transaction.
    return gravarVarios({r});
}

Resultado BancoHistorico::gravarVarios(const QList<RegistroHistorico> &registros)
{
    if (!aberto())
        return {sqlHistorico::Falha::indisponivel, QStringLiteral("histórico fechado")};
    if (m_maisNovo)
        return {sqlHistorico::Falha::somenteLeitura, QStringLiteral("o histórico é de uma versão mais nova do programa")};
    // A failing record rolls back the whole batch, including records inserted before it.
    return _emTransacao([&]() -> Resultado {
        for (const RegistroHistorico &r : registros) {
            const Resultado res = _inserir(r);
            if (!res.ok())
                return res;
        }
        return {};
    });
}

Resultado BancoHistorico::marcarRemovido(const QString &id, const QDateTime &quando)
{
    if (!aberto())
        return {sqlHistorico::Falha::indisponivel, QStringLiteral("histórico fechado")};
    // Removal marks are refused on a newer schema just as inserts are.
    if (m_maisNovo)
        return {sqlHistorico::Falha::somenteLeitura, QStringLiteral("o histórico é de uma versão mais nova do programa")};
    return _emTransacao([&]() -> Resultado {
        QSqlQuery q(m_banco);
        if (!q.prepare(sqlHistorico::inserirRemocao))
            return Resultado::de(driver(), q.lastError());
        q.bindValue(QStringLiteral(":relatorio_id"), id);
        q.bindValue(QStringLiteral(":quando"), quando.toMSecsSinceEpoch());
        q.bindValue(QStringLiteral(":quando_texto"), textoComOffset(quando));
        if (!q.exec())
            return Resultado::de(driver(), q.lastError());
        return {};
    });
}

Resultado BancoHistorico::marcarRemovidoPorArquivo(const QString &arquivo, const QDateTime &quando)
{
    if (!aberto())
        return {sqlHistorico::Falha::indisponivel, QStringLiteral("histórico fechado")};
    QSqlQuery q(m_banco);
    q.setForwardOnly(true);
    q.prepare(sqlHistorico::idPorArquivo);
    q.bindValue(QStringLiteral(":arquivo"), texto(arquivo));
    if (!q.exec())
        return Resultado::de(driver(), q.lastError());
    // A file unknown to the history is not an error: nothing is marked.
    if (!q.next())
        return {};
    const QString id = q.value(0).toString();
    // The lookup is finished before marcarRemovido begins its own transaction on the same
    // connection.
    q.finish();
    return marcarRemovido(id, quando);
}

QSet<QString> BancoHistorico::arquivosConhecidos(Resultado *r)
{
    QSet<QString> nomes;
    QSqlQuery q(m_banco);
    q.setForwardOnly(true);
    // On failure the set comes back empty and *r, when given, holds why; on success *r is reset to
    // ok.
    if (!q.exec(sqlHistorico::arquivosConhecidos)) {
        if (r)
            *r = Resultado::de(driver(), q.lastError());
        return nomes;
    }
    while (q.next())
        nomes.insert(q.value(0).toString());
    if (r)
        *r = {};
    return nomes;
}

} // namespace historico
