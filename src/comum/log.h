#pragma once
#include <QString>
#include <QStringList>

namespace ombrelux {

// Diagnostic lines: one per event, on standard output, without level or time
// stamp. Tests capture them with CapturaLog.
void logar(const QString &linha);

// While alive, every logged line is also kept here (nested captures each see
// every line). Lines still go to standard output.
class CapturaLog {
public:
    CapturaLog();
    ~CapturaLog();
    CapturaLog(const CapturaLog &) = delete;
    CapturaLog &operator=(const CapturaLog &) = delete;

    const QStringList &linhas() const { return m_linhas; }
    bool contem(const QString &linha) const { return m_linhas.contains(linha); }
    int contar(const QString &linha) const { return int(m_linhas.count(linha)); }
    void limpar() { m_linhas.clear(); }

private:
    friend void logar(const QString &);
    QStringList m_linhas;
};

} // namespace ombrelux
