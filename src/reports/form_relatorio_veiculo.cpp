// The report form's vehicle (plate, VIN, odometer, all optional) and its
// lines on a part or a vehicle the history has seen before.
#include "reports/form_relatorio.h"

#include "comum/all_texts.h"
#include "reports/form_relatorio_estilo.h"
#include "reports/form_relatorio_visto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

using namespace form_relatorio_estilo;

namespace {

// Plates and VINs are written in capitals: what is typed is taken so.
class ValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// Kilometres as digits: a pasted "123.456 km" keeps its digits, at most
// `m_maximo` of them.
class ValidadorDigitos : public QValidator {
public:
    ValidadorDigitos(int maximo, QObject *pai) : QValidator(pai), m_maximo(maximo) {}
    State validate(QString &texto, int &posicao) const override
    {
        QString digitos;
        int antes = 0;
        for (int i = 0; i < texto.size() && digitos.size() < m_maximo; ++i) {
            const QChar c = texto.at(i);
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
                digitos += c;
                antes += i < posicao ? 1 : 0;
            }
        }
        texto = digitos;
        posicao = antes;
        return Acceptable;
    }

private:
    int m_maximo;
};

constexpr int kMaxPlaca = 12;
constexpr int kMaxVin = 24;   // room to see a wrong one, and the warning
constexpr int kTamanhoVin = 17;
constexpr int kDigitosOdometro = 7; // up to 9,999,999 km
constexpr int kMaxOdometro = 24;    // room for what a paste brings along

const char *kCorAviso = "#8A4B00";

} // namespace

void FormRelatorio::_blocoVeiculo(QVBoxLayout *layout)
{
    QWidget *pai = layout->parentWidget();
    auto *titulo = new QLabel(tr_(QStringLiteral("dadosveiculo")), pai);
    titulo->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    layout->addSpacing(8);
    layout->addWidget(titulo);

    QLineEdit *placa = _campo(layout, QStringLiteral("placa"), QStringLiteral("placa"), QStringLiteral("digiteplaca"),
                              kMaxPlaca, &ReportDataValidacao::placa);
    placa->setValidator(new ValidadorMaiusculas(placa));
    m_avisos.insert(QStringLiteral("placa"), [](const QString &) { return QString(); });
    m_vistoPlaca = _rotuloVisto(layout, QStringLiteral("vistoPlaca"));

    QLineEdit *vin = _campo(layout, QStringLiteral("vin"), QStringLiteral("vin"), QStringLiteral("digitevin"), kMaxVin,
                            &ReportDataValidacao::vin, kTamanhoVin);
    vin->setValidator(new ValidadorMaiusculas(vin));
    m_avisos.insert(QStringLiteral("vin"), [](const QString &texto) {
        const QString chave = ReportDataValidacao::avisoVin(texto);
        if (chave.isEmpty())
            return QString();
        const QString t = tr_(chave);
        return chave == QLatin1String("vintamanho") ? t.arg(texto.trimmed().size()) : t;
    });
    m_mensagens.value(QStringLiteral("vin"))->setStyleSheet(QStringLiteral("color:%1;").arg(QLatin1String(kCorAviso)));
    // The warning follows the VIN as it is typed: it never holds the step.
    connect(vin, &QLineEdit::textChanged, this, [this] { _validarCampo(QStringLiteral("vin")); });

    QLineEdit *km = _campo(layout, QStringLiteral("odometroKm"), QStringLiteral("hodometrokm"),
                           QStringLiteral("digitehodometro"), kMaxOdometro, &ReportDataValidacao::odometroKm,
                           kDigitosOdometro);
    km->setValidator(new ValidadorDigitos(kDigitosOdometro, km));
    km->setInputMethodHints(Qt::ImhDigitsOnly);
    m_avisos.insert(QStringLiteral("odometroKm"), [](const QString &) { return QString(); });

    // Asked again as the serial or the plate changes, once the typing pauses.
    m_consultaVisto = new ConsultaVistoAntes(this);
    connect(m_consultaVisto, &ConsultaVistoAntes::respondida, this, [this](const ConsultaVistoAntes::Resposta &r) {
        // An answer for what the fields no longer hold waits for the next one.
        if (r.serial != m_dados.serialNumber.trimmed() || r.placa != m_dados.placa.trimmed())
            return;
        _mostrarVistoAntes(ConsultaVistoAntes::texto(r.peca, false), ConsultaVistoAntes::texto(r.veiculo, true));
    });
    for (const QString &nome : {QStringLiteral("serialNumber"), QStringLiteral("placa")})
        connect(m_campos.value(nome), &QLineEdit::textChanged, this,
                [this] { m_consultaVisto->perguntar(m_dados.serialNumber, m_dados.placa); });
}

QLabel *FormRelatorio::_rotuloVisto(QVBoxLayout *layout, const QString &nome)
{
    auto *l = new QLabel(layout->parentWidget());
    l->setObjectName(nome);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("QLabel{color:%1;background:#FFF4E0;border-left:4px solid %1;padding:4px 8px;}")
                         .arg(QLatin1String(kCorAviso)));
    l->setVisible(false);
    layout->addWidget(l);
    return l;
}

void FormRelatorio::_mostrarVistoAntes(const QString &textoPeca, const QString &textoPlaca)
{
    const std::pair<QLabel *, QString> linhas[] = {{m_vistoPeca, textoPeca}, {m_vistoPlaca, textoPlaca}};
    for (const auto &[rotulo, texto] : linhas) {
        rotulo->setText(texto);
        rotulo->setAccessibleName(texto);
        rotulo->setVisible(!texto.isEmpty());
    }
    // A screen reader hears it with the field it is about.
    m_campos.value(QStringLiteral("serialNumber"))->setAccessibleDescription(textoPeca);
    if (QLineEdit *placa = m_campos.value(QStringLiteral("placa")))
        placa->setAccessibleDescription(textoPlaca);
    emit vistoAntesAtualizado();
}
