#pragma once
#include <QString>

// Addresses of the outside web services, read from the configuration file.
// The public ones have a default; the chat address carries the service's
// access token, so it has none and is never logged or shown.
namespace enderecos {
inline const QString chaveVersao = QStringLiteral("enderecoVersao");
inline const QString chaveCanalVideo = QStringLiteral("enderecoCanalVideo");
inline const QString chaveChat = QStringLiteral("enderecoChat");

QString versao();     // the published version document
QString canalVideo(); // the maker's video channel
QString chat();       // the hosted help chat page with its "appKey"; empty when not configured
} // namespace enderecos
