/*
 * Seals the central server's password before it goes into the key store, opens it on the way back,
 * and keeps this workstation's id. On Windows, sealing uses DPAPI and stores the result as base64
 * behind a prefix; elsewhere the text passes through unchanged. haSenha and lerSenha catch store
 * failures, while guardarSenha, apagarSenha and estacaoId let ErroArmazenamento through to the
 * caller.
 */
#include "reports/credenciais_central.h"

#include "comum/log.h"

#include <QUuid>

#ifdef Q_OS_WIN
#include <windows.h>
#include <wincrypt.h> // CryptProtectData, CryptUnprotectData (DPAPI)
#endif

namespace credenciaisCentral {

namespace {

#ifdef Q_OS_WIN
// Sealed for this user's account; marked so a value from another build (or
// typed into the file by hand) is told apart and never used as a password.
const QString kMarcaDpapi = QStringLiteral("dpapi:");

QString selar(const QString &senha)
{
    // This plain UTF-8 copy is zeroed right after the DPAPI call, whether sealing succeeded or
    // not.
    QByteArray claro = senha.toUtf8();
    DATA_BLOB entrada{DWORD(claro.size()), reinterpret_cast<BYTE *>(claro.data())};
    DATA_BLOB saida{};
    // CRYPTPROTECT_UI_FORBIDDEN keeps DPAPI from showing any prompt.
    const BOOL ok = CryptProtectData(&entrada, L"Ombrelux", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                                     &saida);
    SecureZeroMemory(claro.data(), size_t(claro.size()));
    if (!ok)
        throw ErroArmazenamento("DPAPI recusou a senha (erro " + std::to_string(GetLastError()) + ")");
    // The sealed bytes are copied out before the DPAPI buffer is released with LocalFree.
    const QByteArray selado(reinterpret_cast<const char *>(saida.pbData), int(saida.cbData));
    LocalFree(saida.pbData);
    return kMarcaDpapi + QString::fromLatin1(selado.toBase64());
}

std::optional<QString> abrir(const QString &guardado)
{
    // A value without the prefix never reaches DPAPI and comes back absent, which lerSenha logs.
    if (!guardado.startsWith(kMarcaDpapi))
        return std::nullopt;
    QByteArray selado = QByteArray::fromBase64(guardado.mid(kMarcaDpapi.size()).toLatin1());
    DATA_BLOB entrada{DWORD(selado.size()), reinterpret_cast<BYTE *>(selado.data())};
    DATA_BLOB saida{};
    if (!CryptUnprotectData(&entrada, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &saida))
        return std::nullopt;
    // The password is copied into a QString, and the DPAPI buffer is zeroed before it is freed.
    QString senha = QString::fromUtf8(reinterpret_cast<const char *>(saida.pbData), int(saida.cbData));
    SecureZeroMemory(saida.pbData, saida.cbData);
    LocalFree(saida.pbData);
    return senha;
}
#else
// The key store file is the protection here (owner only, see the header).
QString selar(const QString &senha)
{
    return senha;
}

std::optional<QString> abrir(const QString &guardado)
{
    return guardado;
}
#endif

} // namespace

void guardarSenha(const ArmazenamentoSeguro &store, const QString &senha)
{
    store.escrever(chaveSenha, selar(senha));
}

void apagarSenha(const ArmazenamentoSeguro &store)
{
    store.apagar(chaveSenha);
}

// Only checks for a non-empty value; a value that would not open here still counts as present.
bool haSenha(const ArmazenamentoSeguro &store)
{
    try {
        const std::optional<QString> v = store.ler(chaveSenha);
        return v && !v->isEmpty();
    } catch (const ErroArmazenamento &) {
        return false;
    }
}

std::optional<QString> lerSenha(const ArmazenamentoSeguro &store)
{
    std::optional<QString> guardado;
    try {
        guardado = store.ler(chaveSenha);
    } catch (const ErroArmazenamento &e) {
        ombrelux::logar(QStringLiteral("⚠️ Senha do servidor central não lida: ") + QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    if (!guardado || guardado->isEmpty())
        return std::nullopt;
    std::optional<QString> senha = abrir(*guardado);
    if (!senha)
        ombrelux::logar(QStringLiteral("⚠️ A senha guardada do servidor central não abre nesta conta"));
    return senha;
}

QString estacaoId(const ArmazenamentoSeguro &store)
{
    // A stored id is kept only when it parses as a non-null UUID; anything else is replaced by a
    // new one.
    if (const std::optional<QString> id = store.ler(chaveEstacaoId); id && !QUuid(*id).isNull())
        return *id;
    const QString novo = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // If this write throws, no id is returned, so the new UUID is never used unsaved.
    store.escrever(chaveEstacaoId, novo);
    return novo;
}

} // namespace credenciaisCentral
