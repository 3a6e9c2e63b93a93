#pragma once
#include <QDateTime>
#include <QString>

// Where reports live and what they are called.
class RelatorioUtils {
public:
    // "C:\TalvoranRel\RelatoriosNOx" on Windows, ~/TalvoranRel/RelatoriosNOx
    // elsewhere, or the folder set by definirPasta.
    static QString pastaRelatorios();
    // Tests point the report folder at a temporary one; empty restores it.
    static void definirPasta(const QString &pasta);
    // Creates the folder with any missing parents; false when it cannot.
    static bool criarPasta();

    // The folder check the form runs before generating: on the desktop the
    // fixed folder is always used, and it is created (with any missing
    // parents) when it is missing, as it may have been deleted while the
    // program runs. False, and logged, when it cannot be created.
    static bool verificarOuSelecionarPasta();

    // The date part of a report's file name, with United States conventions:
    // "MM_dd_yyyy_hh_mm_a" for "en", "dd_MM_yyyy_HH_mm_ss" for any other.
    static QString textoData(const QDateTime &momento, const QString &lingua);
    // "RelatorioOmbrelux_OS" + the order's part (below) + "_" + date text + ".pdf".
    static QString nomeArquivo(const QString &ordemServico, const QString &textoData);
    // The service order as the file name carries it; page 1 prints it as
    // typed. One line (runs of white space, line breaks and tabs become one
    // space, none at the ends); "-" for every character Windows refuses in a
    // name (<>:"/\|?*), for the "_" that separates the name's fields, and for
    // control and format characters; "-" when nothing is left; at most 120
    // bytes of UTF-8, whole characters. The fixed prefix keeps the name from
    // ever being a device name (CON, NUL...) and ".pdf" from ending in a dot.
    static QString ordemNoNomeArquivo(const QString &ordemServico);
    // The folder, its separator and the name.
    static QString caminhoNaPasta(const QString &nome);
    // The first-run report's path: "RelatorioOmbrelux_OStestetalvoran_" and
    // the moment in "dd_MM_yyyy_HH_mm_ss", whatever the language.
    static QString caminhoRelatorioTeste(const QDateTime &momento);

    // `caminho` when nothing is there; otherwise the same name ending in
    // " (2)", " (3)"... before ".pdf", the first that is free, so a report
    // never replaces one already saved.
    static QString caminhoLivre(const QString &caminho);
};
