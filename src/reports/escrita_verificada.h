#pragma once
// A write-only device in front of the report file. The PDF engine does not
// look at what its writes return, so a full disk would leave a short file
// that it still calls finished; this device pushes every byte through, and
// remembers the first write that did not go through whole, with its reason.
#include <QIODevice>
#include <QString>

class EscritaVerificada : public QIODevice {
public:
    explicit EscritaVerificada(QIODevice *destino, QObject *parent = nullptr);

    bool falhou() const { return m_falhou; }
    // Why the first failed write failed (the destination's own error when it
    // gave one).
    QString motivo() const { return m_motivo; }
    // Bytes the destination took.
    qint64 escritos() const { return m_escritos; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *dados, qint64 tamanho) override;

private:
    QIODevice *m_destino;
    bool m_falhou = false;
    qint64 m_escritos = 0;
    QString m_motivo;
};
