#include "reports/escrita_verificada.h"

EscritaVerificada::EscritaVerificada(QIODevice *destino, QObject *parent) : QIODevice(parent), m_destino(destino)
{
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 EscritaVerificada::writeData(const char *dados, qint64 tamanho)
{
    if (m_falhou)
        return -1;
    qint64 feito = 0;
    // A short write is retried: the next attempt either finishes the rest or
    // reports why it cannot (a full disk answers with an error then).
    while (feito < tamanho) {
        const qint64 n = m_destino->write(dados + feito, tamanho - feito);
        if (n <= 0) {
            m_falhou = true;
            const QString erro = m_destino->errorString();
            m_motivo = erro.isEmpty() || erro == QLatin1String("Unknown error")
                ? QStringLiteral("escrita incompleta (%1 de %2 bytes)").arg(feito).arg(tamanho)
                : erro;
            setErrorString(m_motivo);
            return -1;
        }
        feito += n;
        m_escritos += n;
    }
    return tamanho;
}
