/*
 * Keeps at most one Qt base translator installed, owned by a function-static state together with
 * the code it serves. instalar maps the code to a qtbase file name and tries Qt's translations
 * folder, then the translations folder beside the program. After that load attempt it removes the
 * previous translator. A failed load therefore leaves the toolkit in English rather than in the
 * old language.
 */
#include "comum/traducao_qt.h"

#include "comum/log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace {
struct Estado {
    std::unique_ptr<QTranslator> tradutor;
    QString codigo;
};

Estado &estado()
{
    static Estado e;
    return e;
}

QStringList pastas()
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

void remover()
{
    Estado &e = estado();
    if (e.tradutor)
        QCoreApplication::removeTranslator(e.tradutor.get());
    e.tradutor.reset();
    e.codigo.clear();
}
} // namespace

namespace traducaoQt {

QString nomeArquivo(const QString &codigo)
{
    static const QStringList simples = {QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("it"),
                                        QStringLiteral("fr")};
    if (codigo == QLatin1String("ptbr"))
        return QStringLiteral("qtbase_pt_BR");
    if (simples.contains(codigo))
        return QStringLiteral("qtbase_") + codigo;
    return {};
}

bool instalar(const QString &codigo)
{
    // Translators can only be installed on an existing application object; without one, nothing
    // changes.
    if (!QCoreApplication::instance())
        return false;
    Estado &e = estado();
    // Asking again for the language in force returns at once without reloading.
    if (e.tradutor && e.codigo == codigo)
        return true;
    const QString nome = nomeArquivo(codigo);
    if (nome.isEmpty()) {
        // Not a language we offer (a test's own catalogue): Qt's English.
        remover();
        return false;
    }
    auto novo = std::make_unique<QTranslator>();
    bool carregado = false;
    // The first folder whose file loads is used; Qt's own installation is tried before the program
    // folder.
    for (const QString &pasta : pastas())
        if ((carregado = novo->load(nome, pasta)))
            break;
    remover();
    if (!carregado) {
        // The code is cut to 20 characters so an odd value cannot swell the log line.
        ombrelux::logar(QStringLiteral("Traduções do Qt não encontradas para '") + codigo.left(20)
                        + QStringLiteral("' em ") + pastas().join(QStringLiteral(", ")));
        return false;
    }
    // The translator is installed while the unique_ptr still owns it, then moved into the state,
    // which keeps it alive until remover.
    QCoreApplication::installTranslator(novo.get());
    e.tradutor = std::move(novo);
    e.codigo = codigo;
    return true;
}

QString instalada()
{
    return estado().codigo;
}

} // namespace traducaoQt
