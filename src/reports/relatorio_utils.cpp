/*
 * Builds report folder paths and PDF file names. The folder is the platform's default unless
 * definirPasta has stored an override, which a mutex guards because any thread may read it. File
 * names join a fixed prefix, a filesystem-safe form of the service order, and a date text.
 * caminhoLivre then picks a path that does not overwrite an existing report.
 */
#include "reports/relatorio_utils.h"

#include "comum/log.h"
#include "plataforma/plataforma.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>

namespace {
// Function-local statics are built on first use, so the mutex and the override exist before any
// caller touches them.
QMutex &trava()
{
    static QMutex m;
    return m;
}
QString &pastaDefinida()
{
    static QString p;
    return p;
}
const QString prefixo = QStringLiteral("RelatorioOmbrelux_OS");
} // namespace

QString RelatorioUtils::pastaRelatorios()
{
    {
        // Only the override read is locked; the platform default is fetched after the lock is
        // released.
        QMutexLocker l(&trava());
        if (!pastaDefinida().isEmpty())
            return pastaDefinida();
    }
    return plataforma::pastaRelatorios();
}

void RelatorioUtils::definirPasta(const QString &pasta)
{
    QMutexLocker l(&trava());
    pastaDefinida() = pasta;
}

bool RelatorioUtils::criarPasta()
{
    return QDir().mkpath(pastaRelatorios());
}

bool RelatorioUtils::verificarOuSelecionarPasta()
{
    const QString pasta = pastaRelatorios();
    // An existing directory passes without a create call; otherwise mkpath creates every missing
    // parent. A failure is logged with native separators.
    if (QFileInfo(pasta).isDir() || QDir().mkpath(pasta))
        return true;
    ombrelux::logar(QStringLiteral("Não foi possível criar a pasta de relatórios: ") + QDir::toNativeSeparators(pasta));
    return false;
}

QString RelatorioUtils::textoData(const QDateTime &momento, const QString &lingua)
{
    // Always the United States conventions, so "AM"/"PM" never turn into a
    // translated or lower-case marker and every field keeps two digits.
    const QLocale eua(QLocale::English, QLocale::UnitedStates);
    // Only the exact code "en" takes the 12-hour form, which has no seconds; at 13:05 it gives hh
    // "01" and "PM". Any other code, including "ptbr", takes the 24-hour form with seconds.
    if (lingua == QLatin1String("en"))
        return eua.toString(momento, QStringLiteral("MM_dd_yyyy_hh_mm_AP"));
    return eua.toString(momento, QStringLiteral("dd_MM_yyyy_HH_mm_ss"));
}

QString RelatorioUtils::ordemNoNomeArquivo(const QString &ordemServico)
{
    static const QString proibidos = QStringLiteral("<>:\"/\\|?*_");
    constexpr qsizetype maximoBytes = 120;
    QString r;
    qsizetype bytes = 0;
    bool espacoPendente = false;
    // Runs of white space collapse: a space is held pending and written only before the next kept
    // character, and never while r is empty. So "  OS 12/3 " becomes "OS 12-3", with the "/"
    // replaced by "-".
    for (qsizetype i = 0; i < ordemServico.size(); ++i) {
        const QChar c = ordemServico.at(i);
        if (c.isSpace()) {
            espacoPendente = !r.isEmpty();
            continue;
        }
        // One character, two units when it is a surrogate pair; a lone
        // surrogate cannot be written as a name on either system.
        QString ch(c);
        char32_t codigo = c.unicode();
        if (c.isHighSurrogate() && i + 1 < ordemServico.size() && ordemServico.at(i + 1).isLowSurrogate()) {
            ch += ordemServico.at(++i);
            codigo = QChar::surrogateToUcs4(ch.at(0), ch.at(1));
        }
        const QChar::Category cat = QChar::category(codigo);
        // The forbidden-character and lone-surrogate tests apply only to single units; a joined
        // pair is judged by its code point's category alone.
        if ((ch.size() == 1 && (proibidos.contains(c) || c.isSurrogate())) || cat == QChar::Other_Control
            || cat == QChar::Other_Format)
            ch = QStringLiteral("-");
        if (espacoPendente)
            ch.prepend(QLatin1Char(' '));
        const qsizetype tamanho = ch.toUtf8().size();
        // The pending space counts toward the limit with its character, and the loop stops rather
        // than splitting one. At 119 bytes, a 3-byte character would reach 122, so it is dropped
        // along with everything after it.
        if (bytes + tamanho > maximoBytes)
            break;
        r += ch;
        bytes += tamanho;
        espacoPendente = false;
    }
    return r.isEmpty() ? QStringLiteral("-") : r;
}

QString RelatorioUtils::nomeArquivo(const QString &ordemServico, const QString &textoData)
{
    return prefixo + ordemNoNomeArquivo(ordemServico) + QLatin1Char('_') + textoData + QStringLiteral(".pdf");
}

QString RelatorioUtils::caminhoNaPasta(const QString &nome)
{
    QString pasta = pastaRelatorios();
    // A separator is added only when the folder ends in neither the native separator nor "/", so
    // neither gets doubled.
    if (!pasta.endsWith(QDir::separator()) && !pasta.endsWith(QLatin1Char('/')))
        pasta += QDir::separator();
    return pasta + nome;
}

QString RelatorioUtils::caminhoRelatorioTeste(const QDateTime &momento)
{
    // Passing "ptbr" forces the 24-hour, seconds form whatever the user's language.
    return caminhoNaPasta(QStringLiteral("RelatorioOmbrelux_OStestetalvoran_")
                          + textoData(momento, QStringLiteral("ptbr")) + QStringLiteral(".pdf"));
}

QString RelatorioUtils::caminhoLivre(const QString &caminho)
{
    if (!QFileInfo::exists(caminho))
        return caminho;
    QString base = caminho;
    QString extensao;
    // The ".pdf" match ignores case, and the suffix is kept exactly as written. A path without it
    // gets the number at its very end.
    if (base.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        extensao = base.right(4);
        base.chop(4);
    }
    // Counts up from 2 until a name is free. If "R.pdf" and "R (2).pdf" both exist, the result is
    // "R (3).pdf".
    for (int n = 2;; ++n) {
        const QString candidato = base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + extensao;
        if (!QFileInfo::exists(candidato))
            return candidato;
    }
}
