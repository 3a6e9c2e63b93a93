#pragma once
#include "reports/armazenamento_seguro.h"
#include "ui/dialogo_sobreposto.h"
#include "reports/dados_form.h"
#include "comum/i_report.h"
#include "reports/relatorio.h"
#include "reports/report_data_validacao.h"

#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <functional>
#include <memory>

class ConsultaVistoAntes;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The report form: five steps (workshop data, part data with the vehicle,
// damage checklist, photographs, observations), each checked before the
// next, then the PDF. The technician the last saved report named starts the
// next form; the workshop comes from the settings. Step 2 says when the part
// (by its serial) or the vehicle (by its plate) was tested before.
//
// A test screen opens it with its evaluation and its translated title:
//     auto *form = new FormRelatorio(avaliacao, tr_("titulobancada"));
//     form->formRelatorio(this);   // returns at once; the form deletes itself when closed
// One form writes one report: once the PDF is saved its button is spent, and
// closing the saved message closes the form (accepted). `relatorioGerado`
// comes first in that case; `fechado` is emitted whenever the form closes
// (after a report, or by the cross without one).
class FormRelatorio : public DialogoSobreposto {
    Q_OBJECT
public:
    FormRelatorio(std::shared_ptr<const IReportTable> avaliacao, const QString &tituloRelatorio,
                  QWidget *parent = nullptr);
    ~FormRelatorio() override;

    // Opens the form modally over the calling screen and returns at once;
    // tapping outside does not close it; the form deletes itself on close.
    void formRelatorio(QWidget *contexto);

    // Opens a file (or a folder) with the system's default application; false,
    // and logged, when the system could not.
    static bool abrirArquivo(const QString &caminho);

    // The photo chooser's filter: jpg, jpeg, png and gif, in either case.
    static QString filtroFotos();

    // Where the equipment serial comes from when a form is created: the
    // link's `serialEquip` unless replaced (tests).
    static std::function<QString()> fonteSerialEquip;

    // --- seams and read-outs for tests ---
    void setMomentoCriacao(const QDateTime &momento) { m_momento = momento; }
    void setArmazenamento(const ArmazenamentoSeguro &store) { m_store = store; }
    // Replaces the file chooser: returns the picked paths (empty on cancel).
    void setSeletorFotos(std::function<QStringList(QWidget *)> seletor) { m_seletorFotos = std::move(seletor); }
    // Replaces the opener of the saved message's "visualizar" and "abrirpasta"
    // (true when the file or folder opened).
    void setAbridor(std::function<bool(const QString &)> abridor) { m_abridor = std::move(abridor); }
    // Replaces the report writer.
    void setEscritor(EscritorRelatorio escritor) { m_escritor = std::move(escritor); }

    int passoAtual() const { return m_passo; }
    ReportDataValidacao &dados() { return m_dados; }
    const QString &enderecoRelatorio() const { return m_enderecoRelatorio; }
    bool gerando() const { return m_gerando; }
    // This form's report is on disk: no second one comes from it.
    bool relatorioFeito() const { return m_gerado; }
    QPushButton *botaoProximo() const { return m_btProximo; }
    QPushButton *botaoVoltar() const { return m_btVoltar; }
    // The saved message / the error message, while shown.
    QDialog *mensagemSalvo() const { return m_msgSalvo; }
    QDialog *mensagemErro() const { return m_msgErro; }
    // The message under an input (empty while none is shown); by field name:
    // "nomeCliente", "nomeTecnico", "ordemServico", "serialEquipamento",
    // "partNumber", "serialNumber", "outrasAvarias", and the vehicle's
    // "placa", "vin" (its warning) and "odometroKm".
    QString mensagemCampo(const QString &campo) const;
    QLineEdit *campo(const QString &nome) const;
    QCheckBox *caixaAvaria(int indice) const; // 0..6, "semavarias".."outros"
    QPlainTextEdit *campoObservacoes() const { return m_observacoes; }
    QListWidget *listaFotos() const { return m_listaFotos; }
    QPushButton *botaoAdicionarImg() const { return m_btAdicionar; }
    QPushButton *botaoRemoverImg() const { return m_btRemover; }
    QPushButton *botaoFechar() const { return m_btFechar; }
    // The line over the next button naming what holds the step back (hidden
    // while nothing does).
    QLabel *rotuloPendencias() const { return m_pendencias; }
    // What step 2 says of the part and of the vehicle tested before (hidden
    // while nothing); the workshop the report will carry (step 1).
    QLabel *rotuloVistoPeca() const { return m_vistoPeca; }
    QLabel *rotuloVistoPlaca() const { return m_vistoPlaca; }
    QLabel *rotuloOficina() const { return m_oficina; }
    ConsultaVistoAntes *consultaVistoAntes() const { return m_consultaVisto; }
    // How many pictures were read to make thumbnails (each once).
    int miniaturasLidas() const { return m_miniaturasLidas; }

    // The path a generation now would write to (folder, service order, date text).
    QString caminhoPrevisto() const;

signals:
    void fechado();
    // The PDF is whole on disk (`caminho`) or could not be written (`erro`).
    void relatorioGerado(const QString &caminho);
    void relatorioFalhou(const QString &erro);
    // Step 2's lines on the part and the vehicle tested before were updated.
    void vistoAntesAtualizado();

protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void _montar();
    QWidget *_passoDadosBasicos();
    QWidget *_passoPeca();
    QWidget *_passoAvarias();
    QWidget *_passoFotos();
    QWidget *_passoObservacoes();
    // A labelled input with its message and its character count (against
    // `contagem` when given, else `maximo`).
    QLineEdit *_campo(QVBoxLayout *layout, const QString &nome, const QString &rotulo, const QString &dica,
                      int maximo, QString ReportDataValidacao::*alvo, int contagem = 0);
    // The vehicle's optional inputs (step 2) and the lines on what was seen before.
    void _blocoVeiculo(QVBoxLayout *layout);
    QLabel *_rotuloVisto(QVBoxLayout *layout, const QString &nome);
    void _mostrarVistoAntes(const QString &textoPeca, const QString &textoPlaca);
    bool _validarCampo(const QString &nome); // shows the message; true when none
    void _atualizar();
    bool _passoValido() const;
    void _proximo();
    void _voltar();
    void _adicionarFotos();
    void _removerFotos();
    void _mostrarFotos();
    QIcon _miniatura(const QString &caminho);
    void _avisoFotos(const QString &texto);
    void _gerarRelatorio();
    void _mostrarSalvo();
    void _mostrarErro(const QString &erro);
    // Opens with the opener; tells the user, over `sobre`, where it is when it did not open.
    void _abrirOuAvisar(const QString &caminho, bool pasta, QWidget *sobre);

    std::shared_ptr<const IReportTable> m_avaliacao;
    QString m_titulo;
    ReportDataValidacao m_dados;
    DadosForm m_dadosForm;
    QDateTime m_momento;
    QString m_textoData;
    int m_passo = 0;
    QString m_enderecoRelatorio;
    ArmazenamentoSeguro m_store;
    bool m_gerando = false;
    bool m_gerado = false;
    bool m_fechando = false;

    std::function<QStringList(QWidget *)> m_seletorFotos;
    std::function<bool(const QString &)> m_abridor;
    EscritorRelatorio m_escritor;

    QStackedWidget *m_passos = nullptr;
    QList<QLabel *> m_indicadores;
    QPushButton *m_btProximo = nullptr;
    QPushButton *m_btVoltar = nullptr;
    QPushButton *m_btFechar = nullptr;
    QPushButton *m_btAdicionar = nullptr;
    QPushButton *m_btRemover = nullptr;
    QMap<QString, QLineEdit *> m_campos;
    QMap<QString, QLabel *> m_mensagens;
    // Inputs whose message is a warning of their own (the VIN), not "required".
    QHash<QString, std::function<QString(const QString &)>> m_avisos;
    ConsultaVistoAntes *m_consultaVisto = nullptr;
    QLabel *m_vistoPeca = nullptr;
    QLabel *m_vistoPlaca = nullptr;
    QLabel *m_oficina = nullptr;
    QList<QCheckBox *> m_caixas;
    QWidget *m_blocoOutras = nullptr;
    QPlainTextEdit *m_observacoes = nullptr;
    QListWidget *m_listaFotos = nullptr;
    QLabel *m_semFotos = nullptr;
    QLabel *m_pendencias = nullptr;
    QStringList m_fotosMostradas;
    QHash<QString, QIcon> m_miniaturas;
    int m_miniaturasLidas = 0;
    QPointer<QDialog> m_msgSalvo;
    QPointer<QDialog> m_msgErro;
};
