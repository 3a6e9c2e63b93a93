#pragma once
#include <QJsonObject>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

// The workshop printed at the head of a report's first page, as the settings
// keep it; every field optional. `logotipo` is the path of the workstation's
// own copy of the image chosen (the original may be moved or deleted).
struct DadosOficina {
    QString nome;
    QString endereco;
    QString documento; // tax id
    QString logotipo;

    bool vazia() const { return nome.isEmpty() && endereco.isEmpty() && documento.isEmpty() && logotipo.isEmpty(); }
    bool operator==(const DadosOficina &) const = default;
};

// The chain's central history server, as the settings keep it (the password
// is never here: it lives in the key store). Empty host, database or user:
// no server, and the workstation keeps its history to itself.
struct DadosServidor {
    QString host;
    QString porta;       // "5432" unless set
    QString banco;
    QString usuario;
    bool tls = false;    // verified TLS (the server's certificate and name checked)
    QString certificado; // CA file for the check; empty: libpq's own (~/.postgresql/root.crt)
    QString estacaoNome; // this bay's name in the chain; empty: the machine's name

    bool configurado() const { return !host.isEmpty() && !banco.isEmpty() && !usuario.isEmpty(); }
    bool operator==(const DadosServidor &) const = default;
};

// The process-wide configuration store: "assets/jsons/configuracoes.json"
// under the asset root, the asset root itself and the program folder.
class Configuracoes {
public:
    static QJsonObject userMap;
    static std::optional<int> escalaSalva; // display scale before we changed it

    // Display-scale hand-over: "get", remember the scale, then "125".
    // Parses the scaling program's "get" output (label, colon, number).
    static std::optional<int> interpretarSaidaEscala(const QString &saida);

    static void initializeMainAddr();
    // Tests and tools may place the asset root elsewhere.
    static void definirMainAddr(const QString &raiz);
    // Throws std::logic_error until the asset root is set.
    static QString mainAddr();
    static QString getDiretoryExe();
    static QString caminhoConfiguracao();

    static void loadData();
    static QString getResolucao();
    static QString getLingua();
    // Never fails: a value it cannot parse gives 800 x 600 (logged once per
    // value, like setWindowsSize).
    static QSizeF getResolucaoDisplaySize();
    // Width and height of a "WxH" text: each a whole number of pixels from 1,
    // 800 and 600 for a piece that is not one (a sign, a point, an exponent).
    static QSize tamanhoDeTexto(const QString &texto);
    // Exactly two such whole numbers around one "x".
    static bool tamanhoValido(const QString &texto);
    // A window size kept inside the available screen area, and never below
    // 800x600 (an empty area: only the lower bound applies). A size it has
    // to change is logged, once per size and area.
    static QSize limitarTamanho(const QSize &pedido, const QSize &disponivel);
    static void setWindowsSize(const QString &texto);
    // Both say whether the configuration file took the choice; `erro` (when
    // given) receives why not, naming the file. On failure the map in force
    // stays as it was.
    static bool saveResolution(const QString &texto, QString *erro = nullptr);
    static bool saveJson(const QString &codigo, QString *erro = nullptr);

    // A link lost by itself is reconnected by the workstation (on unless the
    // file says "reconexaoAutomatica": "false").
    static bool reconexaoAutomatica();
    static bool salvarReconexaoAutomatica(bool ligada, QString *erro = nullptr);

    // The workshop, and the technician the last saved report named (the next
    // form starts with it). Written beside whatever else the file holds; on
    // failure the map in force stays as it was and `erro` says why.
    static DadosOficina oficina();
    static bool salvarOficina(const DadosOficina &o, QString *erro = nullptr);
    static QString ultimoTecnico();
    static bool salvarUltimoTecnico(const QString &nome, QString *erro = nullptr);

    // The central history server ("servidorHost", "servidorPorta",
    // "servidorBanco", "servidorUsuario", "servidorTls", "servidorCertificado",
    // "estacaoNome"); written like the workshop.
    static DadosServidor servidor();
    static bool salvarServidor(const DadosServidor &s, QString *erro = nullptr);

    // Any further setting (addresses of outside services), as text; empty when absent.
    static QString valor(const QString &chave);

    // The shell installs how the window is resized.
    static std::function<void(int, int)> redimensionarJanela;

    static void reiniciarParaTestes();

private:
    static QString s_mainAddr;
};
