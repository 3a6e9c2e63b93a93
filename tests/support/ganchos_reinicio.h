#pragma once
// Swaps the restart hooks for the test's lifetime: nothing restores the
// display scale, starts a new instance or ends the test program; each call
// is recorded in `passos` instead: "escala", "iniciar:<args joined by |>", "sair:<code>".
#include "barras/class_restart.h"

#include <QStringList>

class GanchosReinicio {
public:
    GanchosReinicio()
        : m_encerrar(classRestart::encerrarProcesso), m_iniciar(classRestart::iniciarNovaInstancia),
          m_escala(classRestart::restaurarEscala), m_argumentos(classRestart::argumentosMantidos)
    {
        classRestart::restaurarEscala = [this] { passos.append(QStringLiteral("escala")); };
        classRestart::encerrarProcesso = [this](int c) { passos.append(QStringLiteral("sair:%1").arg(c)); };
        classRestart::iniciarNovaInstancia = [this](const QString &, const QStringList &args) {
            passos.append(QStringLiteral("iniciar:") + args.join(QLatin1Char('|')));
            return iniciaComSucesso;
        };
    }
    ~GanchosReinicio()
    {
        classRestart::encerrarProcesso = m_encerrar;
        classRestart::iniciarNovaInstancia = m_iniciar;
        classRestart::restaurarEscala = m_escala;
        classRestart::argumentosMantidos = m_argumentos;
    }
    GanchosReinicio(const GanchosReinicio &) = delete;
    GanchosReinicio &operator=(const GanchosReinicio &) = delete;

    QStringList passos;
    bool iniciaComSucesso = true;

private:
    decltype(classRestart::encerrarProcesso) m_encerrar;
    decltype(classRestart::iniciarNovaInstancia) m_iniciar;
    decltype(classRestart::restaurarEscala) m_escala;
    QStringList m_argumentos;
};
