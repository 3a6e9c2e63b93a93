#pragma once
// A temporary home folder for the test's lifetime: the report folder
// (~/TalvoranRel/...) and the per-user key store (report counter, first-run
// flag) live under it, so a test never touches the real ones. Restores HOME
// and XDG_CONFIG_HOME when it goes.
#include "reports/armazenamento_seguro.h"
#include "reports/relatorio_utils.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

class CasaTemporaria {
public:
    CasaTemporaria()
        : m_homeAntigo(qgetenv("HOME")), m_xdgAntigo(qgetenv("XDG_CONFIG_HOME")),
          m_tinhaXdg(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", home.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        // Both follow the home folder again.
        ArmazenamentoSeguro::definirCaminhoPadrao(QString());
        RelatorioUtils::definirPasta(QString());
    }
    ~CasaTemporaria()
    {
        qputenv("HOME", m_homeAntigo);
        if (m_tinhaXdg)
            qputenv("XDG_CONFIG_HOME", m_xdgAntigo);
        ArmazenamentoSeguro::definirCaminhoPadrao(QString());
        RelatorioUtils::definirPasta(QString());
    }
    CasaTemporaria(const CasaTemporaria &) = delete;
    CasaTemporaria &operator=(const CasaTemporaria &) = delete;

    QString caminho() const { return home.path(); }
    // The key store under this home.
    ArmazenamentoSeguro store() const { return ArmazenamentoSeguro::padrao(); }

    QTemporaryDir home;

private:
    QByteArray m_homeAntigo, m_xdgAntigo;
    bool m_tinhaXdg;
};
