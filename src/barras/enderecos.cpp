/*
 * Each address is the configuration value, trimmed. versao and canalVideo fall back to a built-in
 * default when that value is empty, while chat returns it as it is, possibly empty.
 */
#include "barras/enderecos.h"

#include "comum/configuracoes.h"

namespace enderecos {

namespace {
QString ouPadrao(const QString &chave, const QString &padrao)
{
    const QString v = Configuracoes::valor(chave).trimmed();
    return v.isEmpty() ? padrao : v;
}
} // namespace

QString versao()
{
    return ouPadrao(chaveVersao, QStringLiteral("https://www.talvoran.com.br/ombrelux/versao.json"));
}

QString canalVideo()
{
    return ouPadrao(chaveCanalVideo, QStringLiteral("https://www.youtube.com/@talvoran"));
}

QString chat()
{
    return Configuracoes::valor(chaveChat).trimmed();
}

} // namespace enderecos
