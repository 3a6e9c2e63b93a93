#include "verificar_registro.h"

#include "comum/evidencia_registro.h"

#include <QFile>
#include <QFileInfo>
#include <iostream>

namespace {

constexpr int confere = 0;
constexpr int naoConfere = 1;
constexpr int ilegivel = 2;

void dizer(const QString &t) { std::cout << t.toStdString() << '\n'; }
void erro(const QString &t) { std::cerr << "ombrelux-protocolo: " << t.toStdString() << '\n'; }

} // namespace

int verificarRegistro(const QString &relatorio, const QString &registro)
{
    QFile pdf(relatorio);
    if (!pdf.open(QIODevice::ReadOnly)) {
        erro(QStringLiteral("não foi possível ler o relatório %1: %2").arg(relatorio, pdf.errorString()));
        return ilegivel;
    }
    const auto lida = ombrelux::evidencia::lerDoPdf(pdf.readAll());
    const QString sha = ombrelux::evidencia::sha256DoArquivo(registro);
    if (sha.isEmpty()) {
        erro(QStringLiteral("não foi possível ler o registro %1").arg(registro));
        return ilegivel;
    }
    if (!lida) {
        dizer(QStringLiteral("NÃO CONFERE: o relatório não traz a evidência de um registro de leituras"));
        return naoConfere;
    }
    if (lida->sha256.isEmpty()) {
        dizer(QStringLiteral("NÃO CONFERE: o relatório foi gerado sem registro de leituras"));
        return naoConfere;
    }
    const QString nome = QFileInfo(registro).fileName();
    if (lida->sha256 != sha) {
        dizer(QStringLiteral("NÃO CONFERE: o registro %1 foi alterado ou não é o do relatório").arg(nome));
        dizer(QStringLiteral("  SHA-256 no relatório: %1").arg(lida->sha256));
        dizer(QStringLiteral("  SHA-256 do registro:  %1").arg(sha));
        if (lida->nomeRegistro != nome)
            dizer(QStringLiteral("  o relatório nomeia o registro %1").arg(lida->nomeRegistro));
        return naoConfere;
    }
    dizer(QStringLiteral("CONFERE: o registro %1 é o do relatório (SHA-256 %2)").arg(nome, sha));
    // Same content under another name (a copy): still the same log.
    if (lida->nomeRegistro != nome)
        dizer(QStringLiteral("  o relatório o nomeia %1").arg(lida->nomeRegistro));
    return confere;
}
