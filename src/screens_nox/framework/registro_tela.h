#pragma once
// A test screen's readings log: one row for every chunk that wrote one of the
// screen's readings, in a file of the run named after the screen; the log a
// report names is sealed and later readings start a new file; a log that
// stops on a failure tells the technician once for the screen. The screen
// hands it each chunk's readings map, and asks it for the sealed log when a
// report opens.
#include "reports/anexos_relatorio.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QStringList>

class MapaValores;
class QWidget;
class RegistroLeituras;

class RegistroTela {
public:
    // chaves: the readings logged, as columns in this order; empty: those of
    // the first chunk that brought any. The log belongs to the screen (its
    // file is named after the screen's class, its alert shown over it).
    RegistroTela(QWidget &tela, const QStringList &chaves);
    ~RegistroTela();
    RegistroTela(const RegistroTela &) = delete;
    RegistroTela &operator=(const RegistroTela &) = delete;

    // After a chunk: a row when it wrote one of the logged readings (one that
    // brought only the equipment's status would repeat the last values at a
    // new time, as if they had been read again).
    void registrar(const MapaValores &leituras);
    // The log as the report names it now: written out, closed and its digest
    // taken; a later reading starts a new file, so the digest stays true.
    // The same log again when nothing new came.
    RegistroDoRelatorio selar();
    // The screen leaves: what the log still keeps goes to disk.
    void fechar();

    // The run's log (created with the first reading; null before, after a
    // seal, or with logging off).
    RegistroLeituras *atual() const { return m_registro; }
    // When the last reading came (none yet: invalid).
    QDateTime ultimaLeitura() const { return m_ultimaLeitura; }

private:
    void _criar(const QDateTime &inicio);

    QPointer<QWidget> m_tela;
    QStringList m_chaves;
    QList<quint64> m_escritasVistas; // per column: the write last logged
    RegistroLeituras *m_registro = nullptr;
    bool m_falhaAvisada = false; // a stopped log was told once
    RegistroDoRelatorio m_selado; // the last run a report named
    QDateTime m_ultimaLeitura;
};
