// The report form's photographs: choosing them (four at most, said where the
// fifth is chosen), removing them, and their thumbnails.
#include "reports/form_relatorio.h"

#include "comum/all_texts.h"
#include "reports/form_relatorio_estilo.h"
#include "ui/custom_alert_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QListWidget>
#include <QStyle>

using namespace form_relatorio_estilo;

void FormRelatorio::_adicionarFotos()
{
    if (m_dados.fotos.size() >= ReportDataValidacao::kMaxFotos) {
        _avisoFotos(tr_(QStringLiteral("limitefotos")));
        return;
    }
    const QStringList escolhidos = m_seletorFotos ? m_seletorFotos(this) : QStringList();
    if (escolhidos.isEmpty())
        return;
    const int deFora = m_dados.adicionarFotos(escolhidos);
    _atualizar();
    if (deFora > 0)
        _avisoFotos(tr_(QStringLiteral("fotosdeixadas")).arg(deFora));
}

void FormRelatorio::_removerFotos()
{
    m_dados.fotos.clear();
    m_miniaturas.clear();
    _atualizar();
}

void FormRelatorio::_avisoFotos(const QString &texto)
{
    CustomAlertDialog::show(this, false, {icones::Tipo::info, 35, QColor::fromRgba(0xFAB4B4B4)}, texto,
                            tr_(QStringLiteral("adicionarimg")));
}

void FormRelatorio::_mostrarFotos()
{
    m_listaFotos->clear();
    for (const QString &caminho : m_dados.fotos) {
        auto *item = new QListWidgetItem(_miniatura(caminho), QFileInfo(caminho).fileName(), m_listaFotos);
        item->setToolTip(QDir::toNativeSeparators(caminho));
        item->setSizeHint(m_listaFotos->gridSize());
    }
    m_fotosMostradas = m_dados.fotos;
}

QIcon FormRelatorio::_miniatura(const QString &caminho)
{
    // Read once per photograph, straight at the thumbnail's size (twice
    // over, for sharp high-density screens): a 12-megapixel picture would
    // otherwise cost its full size every time the step is drawn.
    if (const auto it = m_miniaturas.constFind(caminho); it != m_miniaturas.constEnd())
        return *it;
    const int lado = kLadoMiniatura * 2;
    QImageReader leitor(caminho);
    leitor.setAutoTransform(true);
    const QSize original = leitor.size();
    if (original.isValid() && (original.width() > lado || original.height() > lado))
        leitor.setScaledSize(original.scaled(lado, lado, Qt::KeepAspectRatio));
    QImage imagem = leitor.read();
    ++m_miniaturasLidas;
    if (!imagem.isNull() && (imagem.width() > lado || imagem.height() > lado))
        imagem = imagem.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A file that does not read as a picture still shows, marked, by its name.
    const QIcon icone = imagem.isNull() ? style()->standardIcon(QStyle::SP_MessageBoxWarning)
                                        : QIcon(QPixmap::fromImage(std::move(imagem)));
    m_miniaturas.insert(caminho, icone);
    return icone;
}
