#include "reports/relatorio.h"

#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "comum/evidencia_registro.h"
#include "comum/log.h"
#include "comum/versao_app.h"
#include "link/globais_equip.h"
#include "reports/desenho_pdf.h"
#include "reports/escrita_verificada.h"
#include "reports/historico_relatorio.h"
#include "reports/pagina1_pdf.h"
#include "reports/relatorio_utils.h"
#include "reports/resumo_relatorio.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QThread>

using ombrelux::logar;

namespace {

// Two generations must never choose the same free name: the one chosen is
// held here until its file is on disk.
QMutex &travaNomes()
{
    static QMutex m;
    return m;
}
QSet<QString> &nomesReservados()
{
    static QSet<QString> s;
    return s;
}

QString reservarCaminho(const QString &pedido)
{
    QMutexLocker l(&travaNomes());
    QString caminho = RelatorioUtils::caminhoLivre(pedido);
    for (int n = 2; nomesReservados().contains(caminho); ++n) {
        QString base = pedido;
        QString ext;
        if (base.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
            ext = base.right(4);
            base.chop(4);
        }
        caminho = RelatorioUtils::caminhoLivre(base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + ext);
    }
    nomesReservados().insert(caminho);
    return caminho;
}

void liberarCaminho(const QString &caminho)
{
    QMutexLocker l(&travaNomes());
    nomesReservados().remove(caminho);
}

// Numbers printed by generations not yet finished: a second report started
// meanwhile prints the next one, not the same.
QSet<qint64> &numerosReservados()
{
    static QSet<qint64> s;
    return s;
}

std::optional<qint64> reservarNumero(std::optional<qint64> numero)
{
    if (!numero)
        return numero;
    QMutexLocker l(&travaNomes());
    qint64 n = *numero;
    while (numerosReservados().contains(n))
        ++n;
    numerosReservados().insert(n);
    return n;
}

void liberarNumero(std::optional<qint64> numero)
{
    if (!numero)
        return;
    QMutexLocker l(&travaNomes());
    numerosReservados().remove(*numero);
}

// The counter moves only for a report whose file is whole; a failed one
// gives its number back. The history records the report at the same moment.
void concluirNumero(const ResultadoRelatorio &r, const ArmazenamentoSeguro &store, std::optional<qint64> numero,
                    const ConteudoPdf &c)
{
    if (r.ok) {
        try {
            SecureStorageHelper::addNewItem(store, numero);
        } catch (const std::exception &e) {
            logar(QStringLiteral("Erro ao avançar o contador de relatórios: ") + QString::fromUtf8(e.what()));
        }
        historicoRelatorio::aoSalvar(c.historico, r);
    }
    liberarNumero(numero);
}

EnvoltorioSaida &envoltorioSaida()
{
    static EnvoltorioSaida e;
    return e;
}

// Generations still running when the application quits are waited for, so
// no report is left half-written.
QMutex &travaThreads()
{
    static QMutex m;
    return m;
}
QList<QPointer<QThread>> &threadsAtivas()
{
    static QList<QPointer<QThread>> l;
    return l;
}

ResultadoRelatorio falha(const QString &erro)
{
    ResultadoRelatorio r;
    r.erro = erro;
    return r;
}

// Steps that read the store and the catalogue: they belong to the thread of
// the caller (the UI thread).
ResultadoRelatorio preparar(const QString &titulo, const DadosForm &dados, const IReportTable &tabela,
                            const ReportDataValidacao &formulario, const QString &caminho,
                            const ArmazenamentoSeguro &store, ConteudoPdf &c, std::optional<qint64> &numero)
{
    // A report whose number cannot be kept would leave the next one printing
    // the same number: none is written.
    try {
        store.verificarGravacao();
    } catch (const std::exception &e) {
        return falha(QStringLiteral("o contador de relatórios não pode ser gravado (") + QString::fromUtf8(e.what())
                     + QLatin1Char(')'));
    }
    numero = reservarNumero(
        SecureStorageHelper::numeroParaImprimir(store, QFileInfo(caminho).absolutePath()));
    c.numeroRelatorio = numero ? QString::number(*numero) : QStringLiteral("-");
    c.titulo = titulo;
    c.dados = dados;
    // A report never prints a raw key: every text it takes must resolve.
    AllTexts::Conferencia conferencia;
    c.tabela = resumoRelatorio::comUnidades(tabela.gerarTabela(), tabela.unidadesValorLido());
    c.notaTabela = tabela.notaSobTabela();
    c.conclusao = tabela.conclusion();
    c.tipo = tabela.tipo();
    c.fotos = formulario.fotos.mid(0, 4);
    c.comPaginaFotos = !formulario.fotos.isEmpty();
    c.caminho = caminho;
    const AnexosRelatorio &anexos = formulario.anexos;
    if (anexos.grafico && !anexos.grafico->vazio())
        c.grafico = anexos.grafico;
    c.evidencia.versaoEstacao = versaoApp;
    c.evidencia.serialEquip = serialEquip;
    c.evidencia.versaoHardware = versaoHardwareEquip;
    c.evidencia.versaoSoftware = versaoSoftwareEquip;
    c.evidencia.fimLeitura = anexos.fimLeitura.isValid() ? anexos.fimLeitura : QDateTime::currentDateTime();
    c.evidencia.registro = anexos.registro;
    c.evidencia.semLimites = c.tipo == TipoRelatorio::registroDeLeituras;
    c.dataLeitura = resumoRelatorio::textoDataLeitura(c.evidencia.fimLeitura, Configuracoes::getLingua());
    try {
        c.marcaDagua = Configuracoes::mainAddr() + QStringLiteral("assets/images/MarcaDAgua.png");
    } catch (const std::exception &e) {
        return falha(QString::fromUtf8(e.what()));
    }
    for (const char *chave : {"relatorioombrelux", "infosgerais", "nomecliente", "nometecnico", "ordemservico",
                              "serialequip", "infosequip", "numerorelatorio", "partnumber", "serialnumber",
                              "avarias", "observacoes", "semobservacao", "tecnicorespon", "dadoscolhidos",
                              "parametros", "conclusao", "inspecaovisual", "tempografico", "evidencia",
                              "versaoestacao", "equipamentoevid", "limitesaplicados", "fimleitura",
                              "registroleituras", "semregistro", "registroincompleto", "registroperdido",
                              "testerelatorio", "dataleitura", "semlimites", "pag"}) {
        const QString k = QString::fromLatin1(chave);
        c.textos.insert(k, tr_(k));
    }
    for (const QString &k : pagina1Pdf::chaves())
        c.textos.insert(k, tr_(k));
    if (!conferencia.completa())
        return falha(QStringLiteral("textos ausentes no catálogo: ") + conferencia.faltando().join(QStringLiteral(", ")));
    c.historico = historicoRelatorio::montar(c, anexos.veiculo);
    ResultadoRelatorio ok;
    ok.ok = true;
    return ok;
}

// Photographs, drawing and writing: no shared state, any thread.
ResultadoRelatorio escrever(const ConteudoPdf &c)
{
    DocumentoPdf doc(c);
    QString erro;
    if (!doc.carregar(&erro))
        return falha(erro);

    const QString destino = reservarCaminho(c.caminho);
    QSaveFile arquivo(destino);
    // Unbuffered: QSaveFile::commit() pushes a last buffered block out
    // without looking at whether the disk took it, and renames anyway; here
    // every write reaches the file, or fails, while it is checked.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        liberarCaminho(destino);
        return falha(arquivo.errorString());
    }
    std::unique_ptr<QIODevice> envolto;
    QIODevice *alvo = &arquivo;
    if (const EnvoltorioSaida e = envoltorioSaida()) {
        envolto.reset(e(&arquivo));
        alvo = envolto.get();
    }
    // Every byte must reach the file: a short write fails the report, and
    // the final name never holds a part of one.
    EscritaVerificada saida(alvo);
    const bool desenhou = doc.desenhar(&saida, &erro);
    if (!desenhou || saida.falhou()) {
        arquivo.cancelWriting();
        liberarCaminho(destino);
        return falha(saida.falhou() ? saida.motivo() : erro);
    }
    // Every byte to the end: whatever a layer below may still hold goes out
    // now, and the file must hold all that was written before it is named.
    if (!arquivo.flush() || arquivo.error() != QFileDevice::NoError || arquivo.size() != saida.escritos()) {
        const QString motivo = arquivo.error() != QFileDevice::NoError
            ? arquivo.errorString()
            : QStringLiteral("escrita incompleta (%1 de %2 bytes)").arg(arquivo.size()).arg(saida.escritos());
        arquivo.cancelWriting();
        liberarCaminho(destino);
        return falha(motivo);
    }
    if (!arquivo.commit()) {
        const QString motivo = arquivo.errorString();
        liberarCaminho(destino);
        return falha(motivo);
    }
    liberarCaminho(destino);
    ResultadoRelatorio r;
    r.ok = true;
    r.caminho = destino;
    // The digest of the bytes as they lie on disk, read back here, off the
    // event thread.
    r.sha256 = ombrelux::evidencia::sha256DoArquivo(destino);
    return r;
}

void registrarEspera()
{
    static bool registrado = false;
    if (registrado || !QCoreApplication::instance())
        return;
    registrado = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        QList<QPointer<QThread>> ativas;
        {
            QMutexLocker l(&travaThreads());
            ativas = threadsAtivas();
        }
        for (const QPointer<QThread> &t : ativas)
            if (t)
                t->wait();
    });
}

} // namespace

ResultadoRelatorio Relatorio::gerarRelatorio(const QString &titulo, const DadosForm &dados, const IReportTable &tabela,
                                             const ReportDataValidacao &formulario, const QString &caminho,
                                             const ArmazenamentoSeguro &store)
{
    ConteudoPdf c;
    std::optional<qint64> numero;
    ResultadoRelatorio r = preparar(titulo, dados, tabela, formulario, caminho, store, c, numero);
    if (r.ok)
        r = escrever(c);
    concluirNumero(r, store, numero, c);
    if (!r.ok)
        logar(QStringLiteral("Erro ao gerar relatório: ") + r.erro);
    return r;
}

void Relatorio::gerarRelatorioEmSegundoPlano(const QString &titulo, const DadosForm &dados,
                                             std::shared_ptr<const IReportTable> tabela,
                                             const ReportDataValidacao &formulario, const QString &caminho,
                                             const ArmazenamentoSeguro &store, QObject *contexto,
                                             ConclusaoRelatorio pronto)
{
    auto c = std::make_shared<ConteudoPdf>();
    auto resultado = std::make_shared<ResultadoRelatorio>();
    std::optional<qint64> numero;
    if (!tabela)
        *resultado = falha(QStringLiteral("relatório sem tabela"));
    else
        *resultado = preparar(titulo, dados, *tabela, formulario, caminho, store, *c, numero);
    if (!resultado->ok) {
        liberarNumero(numero);
        logar(QStringLiteral("Erro ao gerar relatório: ") + resultado->erro);
        QPointer<QObject> ctx(contexto);
        QMetaObject::invokeMethod(
            contexto ? contexto : QCoreApplication::instance(),
            [ctx, temCtx = contexto != nullptr, pronto, resultado] {
                if ((!temCtx || ctx) && pronto)
                    pronto(*resultado);
            },
            Qt::QueuedConnection);
        return;
    }

    QThread *t = QThread::create([c, resultado] { *resultado = escrever(*c); });
    {
        QMutexLocker l(&travaThreads());
        threadsAtivas().removeAll(QPointer<QThread>());
        threadsAtivas().append(t);
    }
    registrarEspera();
    // The completion is tied to `contexto`: if it is gone, nobody is told.
    QObject *alvo = contexto ? contexto : QCoreApplication::instance();
    // The counter moves on this thread once the file is whole, whoever waits.
    QObject::connect(t, &QThread::finished, QCoreApplication::instance(),
                     [resultado, store, numero, c] { concluirNumero(*resultado, store, numero, *c); });
    QObject::connect(t, &QThread::finished, alvo, [resultado, pronto] {
        if (!resultado->ok)
            logar(QStringLiteral("Erro ao gerar relatório: ") + resultado->erro);
        if (pronto)
            pronto(*resultado);
    });
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
}

void Relatorio::definirEnvoltorioSaidaParaTestes(EnvoltorioSaida envoltorio)
{
    envoltorioSaida() = std::move(envoltorio);
}

EscritorRelatorio Relatorio::escritorPadrao()
{
    return [](const QString &titulo, const DadosForm &dados, std::shared_ptr<const IReportTable> tabela,
              const ReportDataValidacao &formulario, const QString &caminho, const ArmazenamentoSeguro &store,
              ConclusaoRelatorio pronto) {
        gerarRelatorioEmSegundoPlano(titulo, dados, std::move(tabela), formulario, caminho, store,
                                     QCoreApplication::instance(), std::move(pronto));
    };
}
