#pragma once
#include <QObject>
#include <QRect>
#include <QSize>
#include <QStringList>

class QProcess;

// The help chat window runs in a program of its own (ombrelux-ajuda): the
// browser engine's memory, its OpenGL context, its crashes and its refusal to
// run as the administrator stay out of the workstation, so a test in progress
// never ends with the chat. At most one program runs; it ends with the
// workstation (killed on exit, and it leaves by itself when its standard input
// closes).
class ProcessoAjuda : public QObject {
    Q_OBJECT
public:
    enum class Resultado {
        iniciado,       // a new program was started
        trazidoAFrente, // the running program was asked to come forward
    };

    explicit ProcessoAjuda(QObject *parent = nullptr);
    ~ProcessoAjuda() override;

    // ombrelux-ajuda beside the workstation's executable.
    static QString programaPadrao();
    // The program and its leading arguments (a stand-in in tests).
    void definirPrograma(const QString &programa, const QStringList &argumentos = {});

    // Starts the chat window for the page address, its web view size and the
    // workstation window it centres on; or, while one runs, brings it forward.
    Resultado abrir(const QString &endereco, const QSize &tamanhoVisao, const QRect &sobre);

    bool emExecucao() const;
    // Whether a program was ever started in this run.
    bool jaIniciado() const { return m_iniciados > 0; }
    int iniciados() const { return m_iniciados; }
    // The arguments of the last start (without the address, which goes on stdin).
    QStringList ultimosArgumentos() const { return m_ultimosArgumentos; }

    // Ends the running program, if any, and waits for it.
    void encerrar();

    // The text shown when the program could not start or ended before its
    // window showed, from its exit code and last error line.
    static QString motivoFalha(int codigoSaida, const QString &linhaErro);
    static QString motivoNaoIniciou();

signals:
    void pronto();
    // The window could not start or ended before it showed; the text says why.
    void falhou(const QString &motivo);

private:
    void lerSaida();
    void aoTerminar(int codigo);

    QProcess *m_processo = nullptr;
    QString m_programa;
    QStringList m_argumentos;
    QStringList m_ultimosArgumentos;
    QByteArray m_saida;
    QString m_linhaErro;
    bool m_pronto = false;
    bool m_falhaDita = false;
    int m_iniciados = 0;
};
