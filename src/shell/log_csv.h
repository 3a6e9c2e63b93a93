#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

// The data log: per test title, the times and the data texts recorded. The
// menu only resets it (connect) and closes it (disconnect, lost link);
// nothing in the workstation writes to it yet.
class LogCsv {
public:
    static LogCsv &instancia();

    void resete();
    void dispose();

    bool iniciado() const { return _iniciado; }
    const QMap<QString, QStringList> &horasPorTitulo() const { return _horasPorTitulo; }
    const QMap<QString, QStringList> &dadosPorTitulo() const { return _dadosPorTitulo; }

private:
    QMap<QString, QStringList> _horasPorTitulo;
    QMap<QString, QStringList> _dadosPorTitulo;
    QString _arquivoAberto; // the open log file, if any
    bool _iniciado = false;
};
