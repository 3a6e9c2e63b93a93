#include "barras/abre_procedimento_pdf.h"

#include "comum/configuracoes.h"
#include "comum/log.h"
#include "plataforma/plataforma.h"

#include <stdexcept>

std::optional<QString> AbreProcedimentoPDF::documento(Tela tela)
{
    switch (tela) {
    case Tela::bancada: return QStringLiteral("assets/pdfProcedimento/ProcedimentoOmbrelux.pdf");
    case Tela::eficiencia: return QStringLiteral("assets/pdfProcedimento/ProcedimentoEficienciaCatalitica.pdf");
    case Tela::particulado: return QStringLiteral("assets/pdfProcedimento/ProcedimentoSensorParticulado.pdf");
    case Tela::amonia: return QStringLiteral("assets/pdfProcedimento/ProcedimentoSensorAmonia.pdf");
    default: return std::nullopt;
    }
}

void AbreProcedimentoPDF::abrirArquivo(Tela tela)
{
    const std::optional<QString> doc = documento(tela);
    if (!doc)
        throw std::runtime_error("PDF não mapeado para essa tela.");
    try {
        const QString caminho = Configuracoes::mainAddr() + QLatin1Char('/') + *doc;
        if (!plataforma::abrirArquivo(caminho))
            ombrelux::logar(QStringLiteral("Erro ao abrir o arquivo no Windows: ") + caminho);
    } catch (const std::exception &e) {
        ombrelux::logar(QStringLiteral("Erro ao abrir o arquivo no Windows: ") + QString::fromUtf8(e.what()));
    }
}
