/*
 * Resolves each test screen to its procedure PDF and opens it. documento picks a relative path,
 * caminho joins it to the asset root from Configuracoes::mainAddr() and cleans it, and
 * abrirArquivo builds on caminho, checks the file and hands it to plataforma::abrirArquivo.
 */
#include "barras/abre_procedimento_pdf.h"

#include "comum/configuracoes.h"
#include "comum/log.h"
#include "plataforma/plataforma.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

std::optional<QString> AbreProcedimentoPDF::documento(Tela tela)
{
    switch (tela) {
    case Tela::bancada: return QStringLiteral("assets/pdfProcedimento/ProcedimentoOmbrelux.pdf");
    case Tela::eficiencia: return QStringLiteral("assets/pdfProcedimento/ProcedimentoEficienciaCatalitica.pdf");
    case Tela::particulado: return QStringLiteral("assets/pdfProcedimento/ProcedimentoSensorParticulado.pdf");
    case Tela::amonia: return QStringLiteral("assets/pdfProcedimento/ProcedimentoSensorAmonia.pdf");
    // Any screen not listed here has no document, so caminho and abrirArquivo treat it as
    // unmapped.
    default: return std::nullopt;
    }
}

std::optional<QString> AbreProcedimentoPDF::caminho(Tela tela)
{
    const std::optional<QString> doc = documento(tela);
    if (!doc)
        return std::nullopt;
    // An asset root that already ends in a separator would double it.
    return QDir::cleanPath(Configuracoes::mainAddr() + QLatin1Char('/') + *doc);
}

bool AbreProcedimentoPDF::abrirArquivo(Tela tela)
{
    const std::optional<QString> arquivo = caminho(tela);
    // The throw sits outside the try below, so it always reaches the caller instead of becoming
    // false.
    if (!arquivo)
        throw std::runtime_error("PDF não mapeado para essa tela.");
    try {
        // A missing file gets its own log line with the path, apart from the system failing to
        // open it.
        if (!QFileInfo::exists(*arquivo)) {
            ombrelux::logar(QStringLiteral("Erro ao abrir o arquivo no Windows: arquivo não encontrado: ") + *arquivo);
            return false;
        }
        if (!plataforma::abrirArquivo(*arquivo)) {
            ombrelux::logar(QStringLiteral("Erro ao abrir o arquivo no Windows: ") + *arquivo);
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        ombrelux::logar(QStringLiteral("Erro ao abrir o arquivo no Windows: ") + QString::fromUtf8(e.what()));
        return false;
    }
}
