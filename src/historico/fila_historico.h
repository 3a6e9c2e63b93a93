#pragma once
// What waits for the database: records and removals that could not be
// written (the database locked by another program, a full or read-only
// disk). They are kept in one small file beside the database, one JSON
// object per line, rewritten whole through a temporary file and a rename, so
// a crash leaves the old queue or the new one, never half of either. A table
// in the database could not serve: SQLite refuses the whole file to a second
// writer, and a full or read-only disk refuses both alike.
#include "historico/registro_historico.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace historico {

// One operation waiting: a record, or the removal of one.
struct Pendente {
    enum class Tipo { registro, remocao };
    Tipo tipo = Tipo::registro;
    RegistroHistorico registro;   // a record
    QString id;                   // a removal: the record's id
    QString arquivo;              // or its PDF's name, when the id is not known
    QDateTime quando;             // a removal: when

    QJsonObject paraJson() const;
    static std::optional<Pendente> deJson(const QJsonObject &o);
};

class FilaHistorico {
public:
    // The queue of the database at `caminhoBanco` ("historico.db" keeps its
    // queue in "historico.fila").
    explicit FilaHistorico(const QString &caminhoBanco);

    QString caminho() const { return m_caminho; }
    // What the file holds (a line that does not read is skipped and logged).
    QList<Pendente> carregar(QString *aviso = nullptr) const;
    // Replaces the file with `pendentes` (none: the file goes). False, with
    // the reason, when the disk refuses: the operations then wait in memory,
    // and a record's own PDF still carries it to the next start.
    bool salvar(const QList<Pendente> &pendentes, QString *erro = nullptr) const;

private:
    QString m_caminho;
};

} // namespace historico
