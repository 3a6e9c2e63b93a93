// The settings dialog's workshop: name, address and tax id written as each
// field is left, and the logo, copied into the workstation's data folder.
#include "barras/dialogo_configuracoes.h"

#include "barras/campo_avanca.h"
#include "comum/all_texts.h"
#include "comum/arquivo_regular.h"
#include "comum/log.h"
#include "plataforma/plataforma.h"
#include "ui/custom_alert_dialog.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Source files larger than 20 MB are refused before any decoding.
constexpr qint64 kMaxBytesLogotipo = 20 * 1024 * 1024;
// Longest side, in pixels, of the kept copy; larger images are scaled down with their proportions
// kept.
constexpr int kMaxPixelsLogotipo = 1200;
// Preview height in pixels; the preview is twice as wide, 112 by 56.
constexpr int kLadoPrevia = 56;

} // namespace

// absolutePath() of the reports folder is its parent, so the logo goes to the parent's
// Oficina/logotipo.png, next to the reports folder.
QString DialogoConfiguracoes::caminhoLogotipo()
{
    return QFileInfo(plataforma::pastaRelatorios()).absolutePath() + QStringLiteral("/Oficina/logotipo.png");
}

// Both out-pointers must be valid; naoImagem is reset first, and erro is set only when the
// destination could not be created or written.
bool DialogoConfiguracoes::copiarLogotipo(const QString &origem, const QString &destino, bool *naoImagem,
                                          QString *erro)
{
    *naoImagem = false;
    // Read whole first: a pipe or a device never holds the dialog, and a
    // huge file is refused before it is decoded.
    const ombrelux::LeituraArquivo lido = ombrelux::lerArquivoRegular(origem, kMaxBytesLogotipo);
    if (!lido.lido()) {
        ombrelux::logar(QStringLiteral("Logotipo não lido: ") + origem + QStringLiteral(": ") + lido.motivo);
        *naoImagem = true;
        return false;
    }
    // The bytes go into a local array that the QBuffer reads, so decoding never touches the source
    // file again.
    QByteArray bytes = lido.conteudo;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    // Auto-transform applies the image's stored orientation, so a rotated photo is kept upright.
    leitor.setAutoTransform(true);
    const QSize original = leitor.size();
    // When the header gives a size, the reader decodes straight to the reduced size, without
    // building the full image: 4000x3000 becomes 1200x900.
    if (original.isValid() && (original.width() > kMaxPixelsLogotipo || original.height() > kMaxPixelsLogotipo))
        leitor.setScaledSize(original.scaled(kMaxPixelsLogotipo, kMaxPixelsLogotipo, Qt::KeepAspectRatio));
    QImage img = leitor.read();
    if (img.isNull()) {
        ombrelux::logar(QStringLiteral("Logotipo não lido: ") + origem + QStringLiteral(": ") + leitor.errorString());
        *naoImagem = true;
        return false;
    }
    // This second check covers images whose size was not known before reading.
    if (img.width() > kMaxPixelsLogotipo || img.height() > kMaxPixelsLogotipo)
        img = img.scaled(kMaxPixelsLogotipo, kMaxPixelsLogotipo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The workstation's own copy, as a PNG whatever came in: what the
    // reports print is an image it decoded itself.
    if (!QDir().mkpath(QFileInfo(destino).absolutePath())) {
        *erro = QDir::toNativeSeparators(QFileInfo(destino).absolutePath());
        return false;
    }
    // QSaveFile replaces destino only on commit(), so a failed save leaves the previous logo in
    // place.
    QSaveFile f(destino);
    if (!f.open(QIODevice::WriteOnly) || !img.save(&f, "PNG") || !f.commit()) {
        *erro = QDir::toNativeSeparators(destino) + QStringLiteral(": ") + f.errorString();
        return false;
    }
    return true;
}

// Starts from the stored workshop, sets the default file chooser (which setSeletorLogotipo can
// replace), then builds the three text fields and the logo row.
void DialogoConfiguracoes::_montarOficina(QVBoxLayout *coluna)
{
    const DadosOficina oficina = Configuracoes::oficina();
    m_logotipo = oficina.logotipo;
    // Each extension is listed in both cases, so a file such as LOGO.PNG is offered as well.
    m_seletorLogotipo = [](QWidget *pai) {
        return QFileDialog::getOpenFileName(pai, tr_(QStringLiteral("escolherlogotipo")),
                                            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                            tr_(QStringLiteral("imagens"))
                                                + QStringLiteral(" (*.png *.jpg *.jpeg *.gif *.PNG *.JPG *.JPEG *.GIF)"));
    };

    auto *titulo = new QLabel(tr_(QStringLiteral("oficina")));
    titulo->setObjectName(QStringLiteral("tituloOficina"));
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    coluna->addSpacing(4);
    coluna->addWidget(titulo);

    const QString estilo = QStringLiteral("QLineEdit { font-size: 15px; padding: 5px 8px; }");
    // Builds one field: the translated key is its placeholder, accessible name and tooltip, and
    // maximo caps its length, for example 60 characters for the name.
    const auto campo = [&](const char *nome, const char *chave, int maximo, const QString &valor) {
        auto *e = new CampoAvanca(valor);
        e->setObjectName(QString::fromLatin1(nome));
        e->setPlaceholderText(tr_(QString::fromLatin1(chave)));
        e->setAccessibleName(tr_(QString::fromLatin1(chave)));
        e->setToolTip(tr_(QString::fromLatin1(chave)));
        e->setMaxLength(maximo);
        e->setStyleSheet(estilo);
        coluna->addWidget(e);
        // Written when the field is left, as the other choices are at once.
        connect(e, &QLineEdit::editingFinished, this, [this] {
            // The trimmed fields are compared with the stored workshop, so leaving a field
            // unchanged, or adding only spaces, writes nothing.
            const DadosOficina o = _oficinaDosCampos();
            if (o == Configuracoes::oficina())
                return;
            m_oficinaPendente = o;
            _gravarPendentes();
        });
        return e;
    };
    m_nomeOficina = campo("nomeOficina", "nomeoficina", 60, oficina.nome);
    m_enderecoOficina = campo("enderecoOficina", "enderecooficina", 120, oficina.endereco);
    m_documentoOficina = campo("documentoOficina", "documentofiscal", 30, oficina.documento);

    auto *linha = new QHBoxLayout;
    m_previaLogotipo = new QLabel;
    m_previaLogotipo->setObjectName(QStringLiteral("previaLogotipo"));
    // The size is fixed so that a large logo never resizes the row.
    m_previaLogotipo->setFixedSize(kLadoPrevia * 2, kLadoPrevia);
    m_previaLogotipo->setAlignment(Qt::AlignCenter);
    m_previaLogotipo->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #BDBDBD; color: #757575; }"));
    linha->addWidget(m_previaLogotipo);
    m_escolherLogotipo = new QPushButton(tr_(QStringLiteral("escolherlogotipo")));
    m_escolherLogotipo->setObjectName(QStringLiteral("escolherLogotipo"));
    m_removerLogotipo = new QPushButton(tr_(QStringLiteral("removerlogotipo")));
    m_removerLogotipo->setObjectName(QStringLiteral("removerLogotipo"));
    for (QPushButton *b : {m_escolherLogotipo, m_removerLogotipo}) {
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("font-size: 14px; padding: 5px 10px;"));
        linha->addWidget(b);
    }
    linha->addStretch(1);
    coluna->addLayout(linha);
    connect(m_escolherLogotipo, &QPushButton::clicked, this, &DialogoConfiguracoes::_escolherLogotipo);
    connect(m_removerLogotipo, &QPushButton::clicked, this, &DialogoConfiguracoes::_removerLogotipo);
    _mostrarLogotipo();
}

// Trims every text field; the logo is m_logotipo, the copy in force, and not the file the user
// picked.
DadosOficina DialogoConfiguracoes::_oficinaDosCampos() const
{
    return {m_nomeOficina->text().trimmed(), m_enderecoOficina->text().trimmed(),
            m_documentoOficina->text().trimmed(), m_logotipo};
}

void DialogoConfiguracoes::_escolherLogotipo()
{
    // An empty path means the chooser was cancelled, and nothing changes.
    const QString origem = m_seletorLogotipo ? m_seletorLogotipo(this) : QString();
    if (origem.isEmpty())
        return;
    bool naoImagem = false;
    QString erro;
    const QString destino = caminhoLogotipo();
    // The copy always goes to the same path, over the previous logo; on failure m_logotipo and the
    // stored settings keep what they had.
    if (!copiarLogotipo(origem, destino, &naoImagem, &erro)) {
        // For a file that is not an image the alert names only that file; a write failure goes
        // through the shared alert with the path and reason.
        if (naoImagem)
            CustomAlertDialog::show(this, false, CustomAlertDialog::iconeErro(),
                                    tr_(QStringLiteral("logotipoinvalido")).arg(QFileInfo(origem).fileName()),
                                    tr_(QStringLiteral("logotipo")));
        else
            _mostrarErro(erro);
        return;
    }
    m_logotipo = destino;
    // The record is rebuilt from the current field texts as well, so edits not yet written are
    // saved together with the logo.
    m_oficinaPendente = _oficinaDosCampos();
    _gravarPendentes();
    _mostrarLogotipo();
}

void DialogoConfiguracoes::_removerLogotipo()
{
    // m_logotipo is cleared before the write, so the preview shows no logo even when the write is
    // refused and stays pending.
    m_logotipo.clear();
    m_oficinaPendente = _oficinaDosCampos();
    // The copy goes only once the settings no longer name it.
    if (_gravarPendentes())
        QFile::remove(caminhoLogotipo());
    _mostrarLogotipo();
}

void DialogoConfiguracoes::_mostrarLogotipo()
{
    // The preview reads the kept copy from disk; a missing or unreadable file shows the "no logo"
    // text, as an empty path does.
    const QImage img = m_logotipo.isEmpty() ? QImage() : QImage(m_logotipo);
    if (img.isNull()) {
        m_previaLogotipo->setPixmap(QPixmap());
        m_previaLogotipo->setText(tr_(QStringLiteral("semlogotipo")));
        m_previaLogotipo->setAccessibleName(tr_(QStringLiteral("semlogotipo")));
    } else {
        // Scaling by the device pixel ratio keeps the preview sharp on high-density screens; the 4
        // spare pixels keep the image inside the 1-pixel border.
        const qreal dpr = devicePixelRatioF();
        QPixmap p = QPixmap::fromImage(img.scaled(QSize(kLadoPrevia * 2 - 4, kLadoPrevia - 4) * dpr,
                                                  Qt::KeepAspectRatio, Qt::SmoothTransformation));
        p.setDevicePixelRatio(dpr);
        m_previaLogotipo->setPixmap(p);
        m_previaLogotipo->setAccessibleName(tr_(QStringLiteral("logotipo")));
    }
    // Removal is offered only while a copy is in force.
    m_removerLogotipo->setEnabled(!m_logotipo.isEmpty());
}
