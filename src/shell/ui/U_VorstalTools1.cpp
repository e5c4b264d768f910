/*
 * Lets an administrator set a new password for the built-in administrator and, if the box is
 * ticked, create the licence's own administrator. Every edit of the two password fields passes
 * through ME_SenhaChange, which keeps the confirmed password, the picture and the apply button in
 * step. The button's click runs AlterarSenhaAdministrador and then, on request, CriarUsuariosCNPJ.
 * Both work on the shared connection of DM_Dados, and on an exception roll back an open
 * transaction before showing the failure.
 */
#include "U_VorstalTools1.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "U_ArquivoIni.h"
#include "U_ChavesIni.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_MensagemFalha.h"
#include "U_Usuario.h"
#include "U_VorstalException.h"

namespace {

// Section and key of the INI file where the first password is read, removed, and named in the
// warning when it is missing; the three uses share these constants so that they cannot drift
// apart.
const QLatin1String kSecaoSenha("ADMINISTRADOR");
const QLatin1String kChaveSenha("SENHA_USUARIO_LICENCA");
const qint64 kUsuarioLicenca = 10;

QPixmap Desenhar(const QColor& cor, const QString& letra) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(cor);
    g.setPen(Qt::NoPen);
    g.drawEllipse(0, 0, 16, 16);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letra);
    return p;
}

// 0 the edits differ, 1 they match, 2 both empty.
const QPixmap& ImagemSenha(int indice) {
    // Painted on the first call and then reused, since a QPixmap cannot be made before the GUI
    // application exists. The index is not checked, so callers must pass 0, 1 or 2.
    static const QPixmap imagens[] = {Desenhar(QColor(200, 30, 30), QStringLiteral("X")),
                                      Desenhar(QColor(0, 160, 60), QString(QChar(0x2713))),
                                      Desenhar(QColor(150, 150, 150), QStringLiteral("-"))};
    return imagens[indice];
}

// Throws instead of returning null, so callers can use the result directly; they call it inside
// their try blocks, where a missing connection is reported like a failed write.
TConexaoServidor* Conexao() {
    if (DM_Dados == nullptr || DM_Dados->ConexaoServidor() == nullptr)
        throw EVorstalError(QStringLiteral("Sem conexão com o banco de dados."));
    return DM_Dados->ConexaoServidor();
}

// Empty without the data module; CriarUsuariosCNPJ stops on an empty licence.
QString LicencaLogada() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

// Called while another failure is being handled, so a std::exception from the rollback is
// swallowed: it must not replace the failure about to be shown.
void DesfazerTransacao() {
    if (DM_Dados == nullptr || DM_Dados->ConexaoServidor() == nullptr)
        return;
    TConexaoServidor* c = DM_Dados->ConexaoServidor();
    try {
        if (c->InTransaction())
            c->RollBackTransaction();
    } catch (const std::exception&) {
        // The session is gone: nothing of the transaction remains.
    }
}

}  // namespace

TF_VorstalTools1::TF_VorstalTools1(QWidget* parent) : QDialog(parent) {
    Montar();
}

TF_VorstalTools1::~TF_VorstalTools1() = default;

void TF_VorstalTools1::Montar() {
    setObjectName(QStringLiteral("F_VorstalTools1"));
    const QString titulo = QStringLiteral("Módulo de Alteração de Senha de Administração Vorstal");
    setWindowTitle(titulo);
    auto* raiz = new QVBoxLayout(this);
    L_TituloForm = new QLabel(titulo, this);
    L_TituloForm->setObjectName(QStringLiteral("L_TituloForm"));
    L_TituloForm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    raiz->addWidget(L_TituloForm);
    auto* lInforme =
        new QLabel(QStringLiteral("&Informe a nova Senha do Admininistrador Vorstal"), this);
    raiz->addWidget(lInforme);

    P_Senha = new QGroupBox(QStringLiteral("Segurança"), this);
    P_Senha->setObjectName(QStringLiteral("P_Senha"));
    auto* ls = new QFormLayout(P_Senha);
    E_Login = new QLineEdit(QStringLiteral("Administrador"), P_Senha);
    E_Login->setObjectName(QStringLiteral("E_Login"));
    E_Login->setEnabled(false);
    ls->addRow(QStringLiteral("&Login"), E_Login);
    // Both password edits come from here, so they share the masking and the limit of 14
    // characters; with different limits a long password could not be confirmed.
    auto senha = [this](const char* nome) {
        auto* e = new QLineEdit(P_Senha);
        e->setObjectName(QString::fromLatin1(nome));
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(14);
        return e;
    };
    ME_Senha = senha("ME_Senha");
    ls->addRow(QStringLiteral("&Senha"), ME_Senha);
    ME_Confirmacao = senha("ME_Confirmacao");
    ls->addRow(QStringLiteral("&Confirmar Senha"), ME_Confirmacao);
    I_Senha = new QLabel(P_Senha);
    I_Senha->setObjectName(QStringLiteral("I_Senha"));
    ls->addRow(I_Senha);
    lInforme->setBuddy(ME_Senha);
    raiz->addWidget(P_Senha);

    CB_CriarUsuarioCNPJ = new QCheckBox(QStringLiteral("Criar Usuário da Licença CNPJ"), this);
    CB_CriarUsuarioCNPJ->setObjectName(QStringLiteral("CB_CriarUsuarioCNPJ"));
    raiz->addWidget(CB_CriarUsuarioCNPJ);
    BB_AlterarSenha = new QPushButton(
        QStringLiteral("Clique Aqui para Aplicar Modificação de Senha para Administrador Vorstal"),
        this);
    BB_AlterarSenha->setObjectName(QStringLiteral("BB_AlterarSenha"));
    // In a QDialog an auto-default button is pressed by Enter; turned off, Enter in a password
    // edit does not apply the change.
    BB_AlterarSenha->setAutoDefault(false);
    BB_AlterarSenha->hide();
    raiz->addWidget(BB_AlterarSenha);
    PS_Processamento = new QProgressBar(this);
    PS_Processamento->setObjectName(QStringLiteral("PS_Processamento"));
    PS_Processamento->setValue(0);
    PS_Processamento->hide();
    raiz->addWidget(PS_Processamento);
    raiz->addStretch(1);
    // Both edits start empty, which is picture 2; done before the connections, as no edit has
    // fired yet.
    MostrarImagemSenha(2);

    // Either edit can make or break the match, so both lead to the same check.
    connect(ME_Senha, &QLineEdit::textChanged, this, [this] { ME_SenhaChange(ME_Senha); });
    connect(ME_Confirmacao, &QLineEdit::textChanged, this,
            [this] { ME_SenhaChange(ME_Confirmacao); });
    connect(BB_AlterarSenha, &QPushButton::clicked, this, [this] {
        try {
            BB_AlterarSenhaClick();
        } catch (...) {
            FuncoesVisuais::MostrarExcecao();
        }
    });
}

// Records the index along with the picture, so IndiceImagemSenha agrees with what is displayed.
void TF_VorstalTools1::MostrarImagemSenha(int indice) {
    indiceImagemSenha_ = indice;
    I_Senha->setPixmap(ImagemSenha(indice));
    I_Senha->repaint();
}

// Recomputes the whole state from both edits. With abc in the first and ab in the second the
// picture is 0, the stored password empty and the button hidden; typing the c gives picture 1,
// stores abc and shows the button. A null Editado counts as an empty edit.
void TF_VorstalTools1::ME_SenhaChange(QLineEdit* Editado) {
    const QString senha = ME_Senha->text();
    const QString confirmacao = ME_Confirmacao->text();
    const bool editadoVazio = Editado == nullptr || Editado->text().isEmpty();
    if (editadoVazio || senha != confirmacao) {
        MostrarImagemSenha(0);
        senhaConfirmada_.clear();
        BB_AlterarSenha->hide();
    } else {
        MostrarImagemSenha(1);
        senhaConfirmada_ = confirmacao;
        BB_AlterarSenha->show();
    }
    // Has to come last: two empty edits have already taken the mismatch branch, and this turns
    // picture 0 into 2.
    if (senha.isEmpty() && confirmacao.isEmpty()) {
        MostrarImagemSenha(2);
        senhaConfirmada_.clear();
        BB_AlterarSenha->hide();
    }
    PS_Processamento->setValue(0);
}

// The two steps are independent: the second one follows the check box, whatever the first
// returned.
void TF_VorstalTools1::BB_AlterarSenhaClick() {
    AlterarSenhaAdministrador();
    if (CB_CriarUsuarioCNPJ->isChecked())
        CriarUsuariosCNPJ();
}

bool TF_VorstalTools1::AlterarSenhaAdministrador() {
    try {
        // Thrown inside the try, so a missing confirmation takes the same path as a database
        // failure.
        if (senhaConfirmada_.isEmpty())
            throw EVorstalAlert(QStringLiteral("Informe e confirme a nova senha."));
        TUsuario::GravarSenhaAdministrador(Conexao(), LicencaLogada(), senhaConfirmada_);
    } catch (const std::exception&) {
        // Taken before the rollback, so the original failure is what the message shows.
        const std::exception_ptr falha = std::current_exception();
        DesfazerTransacao();
        MensagemFalha::Mostrar(QStringLiteral("Ocorreu um erro durante a operação de troca "
                                              "de senha do Administrador."),
                               falha);
        return false;
    }
    FuncoesVisuais::mensagem(
        QStringLiteral("Operação de troca de senha Admin vorstal efetuada com sucesso!"), QString(),
        tmpInformacao);
    // Each clear of a filled edit fires ME_SenhaChange: after the first the edits differ (picture
    // 0), after the second both are empty (picture 2). The stored password is therefore needed
    // until the write above is done.
    ME_Senha->clear();
    ME_Confirmacao->clear();
    senhaConfirmada_.clear();
    BB_AlterarSenha->hide();
    PS_Processamento->setValue(0);
    return true;
}

QString TF_VorstalTools1::SenhaInicialUsuarioLicenca() {
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        return QString();
    return ChavesIni::LerSenha(DM_Dados->ArquivoIni()->ArquivoCompleto(), kSecaoSenha, kChaveSenha);
}

void TF_VorstalTools1::RemoverSenhaInicialUsuarioLicenca() {
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        return;
    ChavesIni::Remover(DM_Dados->ArquivoIni()->ArquivoCompleto(), kSecaoSenha, kChaveSenha);
}

// Checks in order: a licence, no such user yet, a configured first password, then the creation.
// False covers an existing user as well as a failure, so it does not by itself mean that something
// went wrong.
bool TF_VorstalTools1::CriarUsuariosCNPJ() {
    const QString licenca = LicencaLogada().trimmed();
    if (licenca.isEmpty())
        return false;
    // Must be called from inside a catch block, as current_exception is null elsewhere.
    const auto falhou = [] {
        const std::exception_ptr falha = std::current_exception();
        DesfazerTransacao();
        MensagemFalha::Mostrar(
            QStringLiteral("Ocorreu um erro durante a criação do usuário Administrador da "
                           "licença."),
            falha);
    };
    try {
        if (TUsuario::UsuarioExiste(Conexao(), licenca, kUsuarioLicenca)) {
            // The first password has served its purpose.
            RemoverSenhaInicialUsuarioLicenca();
            return false;
        }
    } catch (const std::exception&) {
        falhou();
        return false;
    }
    const QString senha = SenhaInicialUsuarioLicenca();
    if (senha.isEmpty()) {
        const QString arquivo =
            DM_Dados != nullptr && DM_Dados->ArquivoIni() != nullptr
                ? QFileInfo(DM_Dados->ArquivoIni()->ArquivoCompleto()).fileName()
                : QString();
        FuncoesVisuais::mensagem(
            QStringLiteral("O usuário Administrador da licença não foi criado: a senha inicial "
                           "não está configurada."),
            QStringLiteral("Informe a senha inicial na chave %1 da seção [%2] do arquivo %3.")
                .arg(kChaveSenha, kSecaoSenha, arquivo),
            tmpAlerta);
        return false;
    }
    try {
        // A false answer leaves the setting in the INI file, so a later attempt still finds the
        // first password.
        if (!TUsuario::CriarAdministradorLicenca(Conexao(), kUsuarioLicenca, licenca, senha))
            return false;
    } catch (const std::exception&) {
        falhou();
        return false;
    }
    // Removed after the creation has succeeded; earlier, a failed creation would lose the
    // password.
    RemoverSenhaInicialUsuarioLicenca();
    FuncoesVisuais::mensagem(QStringLiteral("Criação de Usuários efetuada com sucesso!"), QString(),
                             tmpInformacao);
    return true;
}
