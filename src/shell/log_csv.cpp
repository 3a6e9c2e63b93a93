#include "shell/log_csv.h"

#include "comum/log.h"

LogCsv &LogCsv::instancia()
{
    static LogCsv log;
    return log;
}

void LogCsv::resete()
{
    _horasPorTitulo.clear();
    _dadosPorTitulo.clear();
}

void LogCsv::dispose()
{
    ombrelux::logar(QStringLiteral("🔴 Finalizando log..."));
    // Writes are whole and synchronous, so nothing is pending here.
    _arquivoAberto.clear();
    _iniciado = false;
    ombrelux::logar(QStringLiteral("🟡 Log finalizado e salvo."));
}
