/*
 * Writes each diagnostic line to standard output as UTF-8 with a newline, flushing at once, and
 * copies it into every live CapturaLog, which registers and unregisters itself in one shared list.
 */
#include "comum/log.h"

#include <QList>
#include <cstdio>

namespace ombrelux {

namespace {
QList<CapturaLog *> &capturas()
{
    static QList<CapturaLog *> lista;
    return lista;
}
} // namespace

CapturaLog::CapturaLog() { capturas().append(this); }
CapturaLog::~CapturaLog() { capturas().removeOne(this); }

void logar(const QString &linha)
{
    const QByteArray bytes = linha.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    for (CapturaLog *c : capturas())
        c->m_linhas.append(linha);
}

} // namespace ombrelux
