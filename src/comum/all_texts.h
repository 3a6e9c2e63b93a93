#pragma once
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// The text catalogue of the current language: one JSON object per language,
// "<asset root>/assets/jsons/textos<code>.json".
//
// A key's text comes from the language's catalogue; what that lacks, or holds
// as null, a list or an object, from the Portuguese catalogue on disk; what
// that cannot give either, from the Portuguese texts built into the program
// (the damaged catalogue is named once in the log). Only a key the program
// does not ship stays without text.
class AllTexts {
public:
    // Loads the catalogue of that language; on any failure the previous table
    // (or none) stays in force and the reason is logged. The toolkit's own
    // texts follow the catalogue that is made current (traducao_qt.h).
    static void setLanguage(const QString &codigo);

    // Nothing while no catalogue is loaded; otherwise the key's text as above,
    // and "null" for a key that neither the catalogues nor the program know.
    static std::optional<QString> getTexto(const QString &chave);

    // What screens and reports show: getTexto; while no catalogue could be
    // loaded, the built-in text. The key itself only for a key the program
    // does not ship, or before any language was asked for (a widget built on
    // its own, as in tests).
    static QString texto(const QString &chave);

    static bool carregado();
    static QString caminhoCatalogo(const QString &codigo);

    // For tests: forget the loaded table and that a language was asked for.
    static void descarregar();

    // Watches the lookups made while it lives (on the UI thread) for texts
    // that could not be found anywhere, shown as "null" or as the key. A
    // report gathers its texts inside one and is not written when any is
    // missing. Nested watches each see every miss.
    class Conferencia {
    public:
        Conferencia();
        ~Conferencia();
        Conferencia(const Conferencia &) = delete;
        Conferencia &operator=(const Conferencia &) = delete;

        // The keys without text, each once, in the order they were asked for.
        const QStringList &faltando() const { return m_faltando; }
        bool completa() const { return m_faltando.isEmpty(); }

    private:
        friend class AllTexts;
        void anotar(const QString &chave);
        QStringList m_faltando;
    };

private:
    // Tells every watch alive that a key had no text.
    static void anotarFalta(const QString &chave);
};

// Short form used by every screen.
inline QString tr_(const QString &chave) { return AllTexts::texto(chave); }
