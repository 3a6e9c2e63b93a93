#pragma once
// A system where nothing can open a file or an address: no xdg-open nor any
// browser on PATH, no browser named in the environment. Restores them when
// it goes. Under the offscreen platform Qt opens nothing either way; this
// keeps a test from starting a real viewer on a desktop.
#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <iterator>

class SemAbridor {
public:
    SemAbridor()
    {
        for (const char *v : kVariaveis) {
            m_antigos.append(qgetenv(v));
            m_tinha.append(qEnvironmentVariableIsSet(v));
        }
        qputenv("PATH", m_vazia.path().toUtf8());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }
    ~SemAbridor()
    {
        for (int i = 0; i < int(std::size(kVariaveis)); ++i) {
            if (m_tinha.at(i))
                qputenv(kVariaveis[i], m_antigos.at(i));
            else
                qunsetenv(kVariaveis[i]);
        }
    }
    SemAbridor(const SemAbridor &) = delete;
    SemAbridor &operator=(const SemAbridor &) = delete;

private:
    static constexpr const char *kVariaveis[] = {"PATH", "BROWSER", "DEFAULT_BROWSER"};
    QTemporaryDir m_vazia;
    QList<QByteArray> m_antigos;
    QList<bool> m_tinha;
};
