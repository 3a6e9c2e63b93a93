/*
 * Feeds the verdict panel from the reading state and routes its button. The three providers
 * combine m_readingStarted with the subclass's _aprovado and _textoSemMedicao through the shared
 * veredito helpers. redesenharVeredito pushes all of them in one call, and _funcaoBTiniciar moves
 * the screen from idle to reading to report.
 */
#include "screens_nox/framework/tela_veredito_ao_vivo.h"

#include "link/ad_serial_com.h"
#include "screens_nox/framework/painel_veredito.h"
#include "screens_nox/framework/relatorio_da_leitura.h"
#include "screens_nox/framework/veredito_leitura.h"

TelaVereditoAoVivo::TelaVereditoAoVivo(SessaoLink &sessao, const OpcoesTelaTeste &opcoes, QWidget *parent)
    : TelaTesteBase(sessao, opcoes, parent), m_veredito(new PainelVeredito)
{
    // Every press of the panel's button goes through _funcaoBTiniciar, whatever state the reading
    // is in.
    connect(m_veredito, &PainelVeredito::botaoPressionado, this, [this] { _funcaoBTiniciar(); });
}

QString TelaVereditoAoVivo::_buttonIniciarTexto() const
{
    return veredito::textoBotao(m_readingStarted);
}

QString TelaVereditoAoVivo::_txtDaLeitura() const
{
    if (m_readingStarted) {
        if (const QString semMedicao = _textoSemMedicao(); !semMedicao.isEmpty())
            return semMedicao;
    }
    return veredito::textoLeitura(m_readingStarted, _aprovado());
}

QColor TelaVereditoAoVivo::_resultadoLeitura() const
{
    // This is the same test as _txtDaLeitura, so the text and the colour always agree: a non-empty
    // _textoSemMedicao turns the band grey.
    if (m_readingStarted && !_textoSemMedicao().isEmpty())
        return cor(cores::naoJulgado);
    return veredito::corLeitura(m_readingStarted, _aprovado());
}

void TelaVereditoAoVivo::redesenharVeredito()
{
    m_veredito->definir(_txtDaLeitura(), _resultadoLeitura(), QString(), _buttonIniciarTexto());
}

void TelaVereditoAoVivo::_funcaoBTiniciar()
{
    if (!link().isConected()) {
        m_veredito->mostrarDica(tr_(QStringLiteral("conectese")));
        return;
    }
    if (!m_readingStarted) {
        m_readingStarted = true;
        _iniciarColetaDados();
        // Redraws at once so the button text switches to gerarrelatorio.
        atualizar();
        return;
    }
    if (!podeRelatar())
        return;
    _gerarRelatorio();
    // The reset waits for this callback, so m_readingStarted stays true until then and redraws
    // keep the report text on the button.
    relatorioDaLeitura::encerrarAoSalvar(*this, formRelatorio(), [this] {
        _aposRelatorio();
        m_readingStarted = false;
    });
    atualizar();
}
