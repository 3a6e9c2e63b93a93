#pragma once
#include <QJsonObject>
#include <QString>
#include <optional>

// The text catalogue of the current language: one JSON object per language,
// "<asset root>/assets/jsons/textos<code>.json".
class AllTexts {
public:
    // Loads the catalogue of that language; on any failure the previous table
    // (or none) stays in force and the reason is logged.
    static void setLanguage(const QString &codigo);

    // Nothing while no catalogue is loaded; "null" for a key the catalogue
    // lacks; otherwise the value's text form.
    static std::optional<QString> getTexto(const QString &chave);

    // What screens show: getTexto, or the key itself while no catalogue is
    // loaded, so a screen drawn without texts still says something.
    static QString texto(const QString &chave);

    static bool carregado();
    static QString caminhoCatalogo(const QString &codigo);

    // For tests: forget the loaded table.
    static void descarregar();
};

// Short form used by every screen.
inline QString tr_(const QString &chave) { return AllTexts::texto(chave); }
