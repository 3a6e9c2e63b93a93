#pragma once
#include <QString>
#include <optional>
#include <stdexcept>

// The store's own failure (file not readable or not writable, bad format).
class ErroArmazenamento : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The per-user persistent key store for short texts (the report counter and
// the first-run flag): a settings file in the user's configuration folder,
// readable and writable by its owner only. A small value: it holds only the
// file's path, and every operation opens the file afresh, so copies may be
// used from any thread.
class ArmazenamentoSeguro {
public:
    explicit ArmazenamentoSeguro(const QString &caminhoArquivo);

    // The store of this user: the file in the per-user configuration folder,
    // or the one set by definirCaminhoPadrao.
    static ArmazenamentoSeguro padrao();
    // Tests point the default store at a temporary file; empty restores it.
    static void definirCaminhoPadrao(const QString &caminhoArquivo);
    static QString caminhoPadrao();

    // Value or absent; throws ErroArmazenamento when the store itself fails.
    std::optional<QString> ler(const QString &chave) const;
    // Replaces the value; throws ErroArmazenamento on failure.
    void escrever(const QString &chave, const QString &valor) const;
    // Removes the key; throws ErroArmazenamento on failure.
    void apagar(const QString &chave) const;

    // Throws ErroArmazenamento when a value cannot be written now (a probe
    // key is written and removed): a report that could not move the counter
    // is not written at all.
    void verificarGravacao() const;

    QString caminho() const { return m_caminho; }

private:
    QString m_caminho;
};

namespace ChavesArmazenamento {
inline const QString numeroRelatorio = QStringLiteral("numero relatorio");
inline const QString alreadyLaunched = QStringLiteral("alreadyLaunched");
}

// Reading and advancing the report counter.
class SecureStorageHelper {
public:
    // Never fails: a store failure is logged, the key deleted and absent
    // returned; any other failure is logged and absent returned.
    static std::optional<QString> readSafe(const ArmazenamentoSeguro &store,
                                           const QString &chave = ChavesArmazenamento::numeroRelatorio);

    // A counter as stored: a decimal whole number from 1 up that can still be
    // advanced; anything else (text, sign, zero, past 64 bits) is not one.
    static std::optional<qint64> contadorValido(const QString &texto);

    // The number the next report prints: the stored counter; absent on a
    // fresh store. A stored value that is not a counter is logged (once per
    // value) and the count goes on after the highest number printed on the
    // reports already saved in `pastaRelatorios` (read from their metadata;
    // their names carry no number).
    static std::optional<qint64> numeroParaImprimir(const ArmazenamentoSeguro &store,
                                                    const QString &pastaRelatorios);

    // Run once the report's file is whole: the counter becomes the number the
    // report printed plus one ("1" when it printed none), and never goes
    // back below a counter a report finished meanwhile left. Throws
    // ErroArmazenamento when the write fails.
    static void addNewItem(const ArmazenamentoSeguro &store, std::optional<qint64> impresso);
};
