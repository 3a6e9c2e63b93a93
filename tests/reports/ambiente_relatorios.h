/*
 * Builds a throwaway world for report tests: a temporary home through CasaTemporaria, and a
 * temporary asset root holding a copy of the watermark image and a Portuguese text catalogue
 * written as JSON, after which the "ptbr" language is selected. An AmbienteRelatorios must stay
 * alive for the whole test, because the report folder and the key store it hands out are resolved
 * under that home. The free helpers run pdfinfo, pdftotext and pdfimages on a written PDF and
 * parse their standard output into a page count, one page's text and a list of image rows.
 */
#pragma once
// A private world for report tests: a temporary home folder (so the report
// folder and the key store never touch the real ones), an asset root with
// the watermark and a small catalogue with accented texts, and helpers that
// read written PDFs back with poppler's tools.
#include "ambiente_teste.h"
#include "casa_temporaria.h"
#include "comum/all_texts.h"
#include "comum/configuracoes.h"
#include "reports/armazenamento_seguro.h"
#include "reports/relatorio_utils.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Texts the report pages and the form show, with accents on purpose.
inline QJsonObject catalogoDeTeste()
{
    // The values keep the %1 to %3 placeholders of equipamentoevid so the evidence line's argument
    // filling is exercised, and "\\" in the C++ source stores a single backslash.
    return QJsonObject{
        {"relatorioombrelux", "Relatório Ombrelux"},
        {"infosgerais", "Informações gerais"},
        {"nomecliente", "Cliente:"},
        {"nometecnico", "Técnico:"},
        {"ordemservico", "Ordem de serviço:"},
        {"serialequip", "Série equip.:"},
        {"infosequip", "Identificação da peça"},
        {"numerorelatorio", "Nº relatório:"},
        {"partnumber", "Part number:"},
        {"serialnumber", "Nº de série:"},
        {"avarias", "Avarias"},
        {"observacoes", "Observações"},
        {"semobservacao", "Nenhuma observação"},
        {"tecnicorespon", "Técnico responsável"},
        {"dadoscolhidos", "Dados colhidos"},
        {"parametros", "Parâmetros"},
        {"valorlido", "Valor lido"},
        {"valoresperado", "Valor esperado"},
        {"aprovacao", "Aprovação"},
        {"aprovado", "Aprovado"},
        {"reprovado", "Reprovado"},
        {"conclusao", "Conclusão"},
        {"inspecaovisual", "Inspeção visual"},
        {"semavarias", "Sem avarias"},
        {"danosfisicos", "Danos físicos"},
        {"terminaisamassados", "Terminais amassados"},
        {"sinaisviolacao", "Sinais de violação"},
        {"fiacaorompida", "Fiação rompida"},
        {"conectorquebrado", "Conector quebrado"},
        {"outros", "Outros"},
        {"camponaonulo", "Campo obrigatório"},
        {"camponaoaceitanum", "Não aceita números"},
        {"caracteresespeciais", "Sem _ \\ ou /"},
        {"pdfsalvo", "PDF salvo!"},
        {"visualizarpdf", "Deseja visualizar?"},
        {"visualizar", "Visualizar"},
        {"fechar", "Fechar"},
        {"proximo", "Próximo"},
        {"voltar", "Voltar"},
        {"gerarrelatorio", "Gerar relatório"},
        {"insiraatequatroimgs", "Insira até quatro imagens"},
        {"adicionarimg", "Adicionar imagem"},
        {"removerimg", "Remover imagens"},
        {"listarelatorios", "Relatórios salvos"},
        {"abrir", "Abrir"},
        {"excluirarquivo", "Excluir arquivo"},
        {"confirmar_exclusao", "Excluir o arquivo "},
        {"sim", "Sim"},
        {"nao", "Não"},
        {"tempografico", "Tempo"},
        {"evidencia", "Evidência da leitura (auxílio de integridade, não é uma assinatura)"},
        {"versaoestacao", "Estação:"},
        {"equipamentoevid", "Equipamento: série %1, hardware %2, software %3"},
        {"limitesaplicados", "Limites aplicados: os valores esperados da tabela acima."},
        {"fimleitura", "Fim da leitura:"},
        {"registroleituras", "Registro das leituras"},
        {"semregistro", "nenhum (registro desligado ou sem leituras)"},
        {"registroincompleto", "(incompleto: o registro parou antes do fim)"},
        {"pag", "Pág"},
        {"os:", "OS:"},
        {"imagens", "Imagens"},
    };
}

// Owns the temporary home and asset root; the constructor prepares the assets and texts, and the
// destructor undoes the texts before the root disappears.
class AmbienteRelatorios {
public:
    AmbienteRelatorios()
    {
        // The path is taken before RaizTemporaria is built, so it is the one in force before the
        // temporary root exists.
        const QString marcaOriginal = Configuracoes::mainAddr() + QStringLiteral("assets/images/MarcaDAgua.png");
        raiz = std::make_unique<RaizTemporaria>();
        // QFile::copy does not create missing folders, so the images folder must exist before the
        // watermark is copied into it.
        QDir(raiz->dir.path()).mkpath(QStringLiteral("assets/images"));
        QFile::copy(marcaOriginal, raiz->caminho(QStringLiteral("assets/images/MarcaDAgua.png")));
        raiz->escrever(QStringLiteral("assets/jsons/textosptbr.json"), QJsonDocument(catalogoDeTeste()).toJson());
        // The language is chosen only after the catalogue file has been written into the root.
        AllTexts::setLanguage(QStringLiteral("ptbr"));
    }
    ~AmbienteRelatorios()
    {
        // The texts are unloaded before the root is removed, so nothing loaded from the temporary
        // catalogue is left for the next test.
        AllTexts::descarregar();
        raiz.reset();
    }

    QString pasta() const { return RelatorioUtils::pastaRelatorios(); }
    // The constructor does not create the report folder; tests that need it present call this.
    void criarPasta() const { QDir().mkpath(pasta()); }
    ArmazenamentoSeguro store() const { return ArmazenamentoSeguro::padrao(); }
    QStringList pdfsNaPasta() const
    {
        // Lists every plain file, hidden ones included and not only PDFs, sorted by name;
        // subfolders are left out.
        return QDir(pasta()).entryList({QStringLiteral("*")}, QDir::Files | QDir::Hidden, QDir::Name);
    }
    void apagarMarca() const { QFile::remove(raiz->caminho(QStringLiteral("assets/images/MarcaDAgua.png"))); }

    CasaTemporaria casa;
    // A reference into casa, so it must be declared after casa, which is built first.
    QTemporaryDir &home = casa.home;
    std::unique_ptr<RaizTemporaria> raiz;
};

// poppler's command-line tools.
inline QString executar(const QString &programa, const QStringList &args)
{
    // Waits up to 30 seconds. If the program cannot start or does not finish in time, only the
    // standard output buffered so far is returned, which may be empty.
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the "Pages:" line of pdfinfo; mid(6) drops the label, so "Pages:          3" gives 3. It
// returns -1 when no such line appears, for example when the tool fails.
inline int paginasPdf(const QString &caminho)
{
    const QString info = executar(QStringLiteral("pdfinfo"), {caminho});
    for (const QString &linha : info.split(QLatin1Char('\n')))
        if (linha.startsWith(QStringLiteral("Pages:")))
            return linha.mid(6).trimmed().toInt();
    return -1;
}

inline QString textoPagina(const QString &caminho, int pagina)
{
    const QString n = QString::number(pagina);
    // -f and -l bound the output to one page, -layout keeps a label and its value on one line as
    // depoisDe expects, and "-" sends the text to standard output.
    return executar(QStringLiteral("pdftotext"), {"-f", n, "-l", n, "-layout", caminho, "-"});
}

// Rows of `pdfimages -list`: page, width, height, object id.
struct ImagemPdf {
    int pagina, largura, altura, objeto;
};
inline QList<ImagemPdf> imagensPdf(const QString &caminho)
{
    QList<ImagemPdf> r;
    const QStringList linhas = executar(QStringLiteral("pdfimages"), {"-list", caminho}).split(QLatin1Char('\n'));
    // Starts at 2 to skip pdfimages' header line and its dashed underline.
    for (int i = 2; i < linhas.size(); ++i) {
        // simplified collapses runs of spaces, so the aligned columns split on single spaces.
        const QStringList c = linhas[i].simplified().split(QLatin1Char(' '));
        if (c.size() < 12)
            continue;
        // page num type width height color comp bpc enc interp object ID ...
        if (c[2] == QLatin1String("smask"))
            continue;
        // A row such as "1 0 image 800 600 rgb 3 8 jpeg no 12 0 ..." becomes {1, 800, 600, 12}.
        r.append({c[0].toInt(), c[3].toInt(), c[4].toInt(), c[10].toInt()});
    }
    return r;
}
