/*
 * Runs the users window on top of the generic register screen, adding a password box that the
 * record's fields are not bound to. A new user's password is copied into the record by
 * ValidarDadosFormulario, while an existing user's goes through BB_AlterarSenhaClick and
 * GravarSenha, which commits on its own. FAlterandoSenha decides which of the two routes
 * BB_GravarClick takes. The button handlers run the base step first and then correct which
 * controls are enabled, so their order matters.
 */
#include "U_CadUsuario.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "U_CadastroPadraoSuporte.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_DBCheckBoxVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_MensagemPadrao.h"
#include "U_Usuario.h"
#include "U_VorstalException.h"

namespace {

// What the password edits show during an ordinary alteration: the password cannot be edited
// there.
const QString kSenhaOculta = QStringLiteral("**********");

QPixmap Desenhar(const QColor& cor, const QString& letra) {
    QPixmap p(16, 16);
    // A new QPixmap holds undefined pixels, so it is made transparent before the circle is drawn;
    // the corners then show the background.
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

TDBEditVorstal* Editor(QWidget* pai, TDataSource* fonte, const char* nome, const char* campo,
                       int tamanho) {
    auto* e = new TDBEditVorstal(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->SetDataSource(fonte);
    e->SetDataField(QString::fromLatin1(campo));
    // A length of 0 means no limit is set here, as for E_Codigo.
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

TDBCheckBoxVorstal* Marca(QWidget* pai, TDataSource* fonte, const QString& texto, const char* nome,
                          const char* campo) {
    auto* c = new TDBCheckBoxVorstal(pai);
    c->setText(texto);
    c->setObjectName(QString::fromLatin1(nome));
    c->SetValueChecked(QStringLiteral("S"));
    c->SetValueUnchecked(QStringLiteral("N"));
    c->SetDataSource(fonte);
    c->SetDataField(QString::fromLatin1(campo));
    return c;
}

// There is no data source here: what is typed stays in the edit until ValidarDadosFormulario or
// GravarSenha reads it.
QLineEdit* EditorSenha(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(TUsuario::TamanhoMaximoSenha);
    return e;
}

}  // namespace

TF_CadUsuario::TF_CadUsuario(QWidget* parent) : TF_CadastroPadrao(parent) {
    Montar();
}

TF_CadUsuario::~TF_CadUsuario() = default;

// The list is built on the first call and then shared, because a QPixmap needs the running GUI
// application and cannot be made during static initialisation.
const QList<QPixmap>& TF_CadUsuario::Iml_Senha() {
    // Only the last three are the password pictures: 8 differ, 9 match, 10 empty.
    static const QList<QPixmap> imagens = [] {
        // Eight null pixmaps take positions 0 to 7, so the three appended next land on 8, 9 and
        // 10, the numbers ME_SenhaChange works with.
        QList<QPixmap> l(8);
        l << Desenhar(QColor(200, 30, 30), QStringLiteral("X"))
          << Desenhar(QColor(0, 160, 60), QString(QChar(0x2713)))
          << Desenhar(QColor(150, 150, 150), QStringLiteral("-"));
        return l;
    }();
    return imagens;
}

void TF_CadUsuario::Montar() {
    setObjectName(QStringLiteral("F_CadUsuario"));
    auto* l = new QFormLayout(P_Dados());
    E_Codigo = Editor(P_Dados(), DS_Dados(), "E_Codigo", "COD_USUARIO", 0);
    l->addRow(QStringLiteral("&Código"), E_Codigo);
    E_NomeUsuario = Editor(P_Dados(), DS_Dados(), "E_NomeUsuario", "NOM_USUARIO", 50);
    l->addRow(QStringLiteral("&Nome"), E_NomeUsuario);
    E_EMLUsuario = Editor(P_Dados(), DS_Dados(), "E_EMLUsuario", "EML_USUARIO", 60);
    l->addRow(QStringLiteral("&e-mail"), E_EMLUsuario);
    CB_TipoUsuario = new TDBComboBoxVorstal(P_Dados());
    CB_TipoUsuario->setObjectName(QStringLiteral("CB_TipoUsuario"));
    CB_TipoUsuario->AddItemValue(TUsuario::TipoUsuarioToDescricao(tuAdministrador),
                                 TUsuario::TipoUsuarioToString(tuAdministrador));
    CB_TipoUsuario->AddItemValue(TUsuario::TipoUsuarioToDescricao(tuOperador),
                                 TUsuario::TipoUsuarioToString(tuOperador));
    CB_TipoUsuario->SetDataSource(DS_Dados());
    CB_TipoUsuario->SetDataField(QStringLiteral("TIP_USUARIO"));
    l->addRow(QStringLiteral("&Tipo de Usuário"), CB_TipoUsuario);
    CB_Ativo = Marca(P_Dados(), DS_Dados(), QStringLiteral("Ativo?"), "CB_Ativo", "FLG_ATIVO");
    l->addRow(CB_Ativo);
    CK_FLG_SUPERVISOR = Marca(P_Dados(), DS_Dados(), QStringLiteral("Supervisor?"),
                              "CK_FLG_SUPERVISOR", "FLG_SUPERVISOR");
    l->addRow(CK_FLG_SUPERVISOR);

    P_Senha = new QGroupBox(QStringLiteral("Segurança"), P_Dados());
    P_Senha->setObjectName(QStringLiteral("P_Senha"));
    auto* ls = new QFormLayout(P_Senha);
    E_Login = Editor(P_Senha, DS_Dados(), "E_Login", "LGN_USUARIO", TUsuario::TamanhoMaximoLogin);
    ls->addRow(QStringLiteral("&Login"), E_Login);
    ME_Senha = EditorSenha(P_Senha, "ME_Senha");
    ls->addRow(QStringLiteral("&Senha"), ME_Senha);
    ME_Confirmacao = EditorSenha(P_Senha, "ME_Confirmacao");
    ls->addRow(QStringLiteral("&Confirmar Senha"), ME_Confirmacao);
    I_Senha = new QLabel(P_Senha);
    I_Senha->setObjectName(QStringLiteral("I_Senha"));
    ls->addRow(I_Senha);
    l->addRow(P_Senha);
    // I_Senha must exist by now. The edits are still empty, which is picture 10, and their change
    // signals are connected only further down.
    MostrarImagemSenha(10);

    BB_AlterarSenha = new QPushButton(QStringLiteral("Alterar &Senha"), this);
    BB_AlterarSenha->setObjectName(QStringLiteral("BB_AlterarSenha"));
    // Without that group or its layout the button remains a child of the window, but no layout
    // places it.
    if (auto* g = findChild<QGroupBox*>(QStringLiteral("G_Operacoes")); g && g->layout())
        g->layout()->addWidget(BB_AlterarSenha);

    // An exception must not leave a slot and pass through Qt's event loop, so a failure of the
    // handler is shown here.
    connect(BB_AlterarSenha, &QPushButton::clicked, this, [this] {
        try {
            BB_AlterarSenhaClick();
        } catch (...) {
            CadastroPadraoSuporte::MostrarExcecaoAtual();
        }
    });
    connect(ME_Senha, &QLineEdit::textChanged, this, [this] { ME_SenhaChange(ME_Senha); });
    connect(ME_Confirmacao, &QLineEdit::textChanged, this,
            [this] { ME_SenhaChange(ME_Confirmacao); });
}

// The cast is unchecked: it relies on the business object being of the class that
// ConfigurarFormulario puts in FClasseObjeto.
TUsuario* TF_CadUsuario::Usuario() const {
    return static_cast<TUsuario*>(ObjetoNegocioFormulario());
}

void TF_CadUsuario::ConfigurarFormulario() {
    TF_CadastroPadrao::ConfigurarFormulario();
    FClasseObjeto = &TUsuario::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Cadastro de Usuários");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc = QStringLiteral("COD_USUARIO");
    FHelpContext = QStringLiteral("Usuario");
    FNomeRelatorio = QStringLiteral("Usuario");
}

void TF_CadUsuario::ConfigurarObjetoNegocio(TClasseNegocio* Objeto) {
    // Without the data module the object keeps the licence key it already has.
    if (Objeto != nullptr && DM_Dados != nullptr)
        Objeto->Setcnpj_licenca(DM_Dados->DadosLogin.chave_licenca);
}

void TF_CadUsuario::FormatarCamposLista(TField* Campo) {
    TF_CadastroPadrao::FormatarCamposLista(Campo);
    if (Campo == nullptr)
        return;
    static const QStringList visiveis = {
        QStringLiteral("COD_USUARIO"), QStringLiteral("NOM_USUARIO"),
        QStringLiteral("LGN_USUARIO"), QStringLiteral("EML_USUARIO"),
        QStringLiteral("FLG_ATIVO"),   QStringLiteral("FLG_SUPERVISOR")};
    // This is a list of what may be seen: a column not named here, such as SNH_USUARIO or
    // TIP_USUARIO, is hidden. Names are compared in upper case, so the case used by the dataset
    // does not matter.
    Campo->SetVisible(visiveis.contains(Campo->FieldName().toUpper()));
}

void TF_CadUsuario::ValidarDadosFormulario() {
    // In an alteration the edits hold only the kSenhaOculta placeholder, which must not be copied
    // into the record.
    if (FTipoOperacao != toInclusao)
        return;
    if (ME_Senha->text() != ME_Confirmacao->text())
        throw EVorstalException(QStringLiteral("A senha informada difere da confirmação."));
    TClientDataSet* ds = CDS_Dados();
    ds->FieldByName(QStringLiteral("SNH_USUARIO"))->SetAsString(ME_Senha->text());
    // The sequence is asked for a code only after the passwords have matched, so a refused
    // confirmation does not get this far.
    ds->FieldByName(QStringLiteral("COD_USUARIO"))
        ->SetAsInteger(FObjetoNegocio->PegarProximoSequencial());
}

bool TF_CadUsuario::TemLinhas() const {
    // Active is tested first, so a closed dataset is not asked whether it is empty.
    return CDS_Dados()->Active() && !CDS_Dados()->IsEmpty();
}

void TF_CadUsuario::ConfigurarTela() {
    // In operations other than browsing the button keeps the state its click handler gave it.
    TF_CadastroPadrao::ConfigurarTela();
    // Browsing, a password can be changed only for a user of the list.
    if (FTipoOperacao == toBrowser)
        BB_AlterarSenha->setEnabled(TemLinhas());
}

void TF_CadUsuario::BB_IncluirClick() {
    // Read before the base starts the insertion, since afterwards the record being inserted could
    // itself count as a row.
    const bool listaComLinhas = TemLinhas();
    TF_CadastroPadrao::BB_IncluirClick();
    TClientDataSet* ds = CDS_Dados();
    ds->FieldByName(QStringLiteral("TIP_USUARIO"))
        ->SetAsString(TUsuario::TipoUsuarioToString(tuAdministrador));
    ds->FieldByName(QStringLiteral("CNPJ_LICENCA"))
        ->SetAsString(DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString());
    // A previous BB_AlterarClick may have left these disabled and the edits filled with the
    // placeholder, so both effects are undone.
    for (QWidget* w : {static_cast<QWidget*>(P_Senha), static_cast<QWidget*>(E_Login),
                       static_cast<QWidget*>(ME_Senha), static_cast<QWidget*>(ME_Confirmacao)})
        w->setEnabled(true);
    ME_Senha->clear();
    ME_Confirmacao->clear();
    BB_AlterarSenha->setEnabled(listaComLinhas);
}

// The password box is locked for an ordinary alteration. Both edits get the same placeholder, so
// from empty edits the picture goes to 8 after the first setText and to 9 after the second.
void TF_CadUsuario::BB_AlterarClick() {
    TF_CadastroPadrao::BB_AlterarClick();
    for (QWidget* w : {static_cast<QWidget*>(BB_AlterarSenha), static_cast<QWidget*>(P_Senha),
                       static_cast<QWidget*>(E_Login), static_cast<QWidget*>(ME_Senha),
                       static_cast<QWidget*>(ME_Confirmacao)})
        w->setEnabled(false);
    ME_Senha->setText(kSenhaOculta);
    ME_Confirmacao->setText(kSenhaOculta);
}

// Starts as an ordinary alteration and then reverses its locking: the personal data is disabled
// and the login and password are opened. BB_AlterarClick has to come first, because it disables
// the password edits and fills them with the placeholder.
void TF_CadUsuario::BB_AlterarSenhaClick() {
    BB_AlterarClick();
    FTipoOperacao = toAlteracao;
    BB_AlterarSenha->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(E_NomeUsuario), static_cast<QWidget*>(E_EMLUsuario),
                       static_cast<QWidget*>(CB_TipoUsuario), static_cast<QWidget*>(CB_Ativo),
                       static_cast<QWidget*>(CK_FLG_SUPERVISOR)})
        w->setEnabled(false);
    // The containers are in the list because a child of a disabled widget stays disabled whatever
    // its own setting. Enabling P_Dados does not bring back the five controls disabled above,
    // since Qt remembers an explicit disable.
    for (QWidget* w : {P_Dados(), static_cast<QWidget*>(P_Senha), static_cast<QWidget*>(E_Login),
                       static_cast<QWidget*>(ME_Senha), static_cast<QWidget*>(ME_Confirmacao)})
        w->setEnabled(true);
    ME_Senha->clear();
    ME_Confirmacao->clear();
    // Set last, so that an exception in the steps above does not divert the next save to
    // GravarSenha.
    FAlterandoSenha = true;
}

void TF_CadUsuario::BB_ExcluirClick() {
    TF_CadastroPadrao::BB_ExcluirClick();
    BB_AlterarSenha->setEnabled(false);
}

void TF_CadUsuario::BB_PesquisarClick() {
    TF_CadastroPadrao::BB_PesquisarClick();
    BB_AlterarSenha->setEnabled(false);
}

void TF_CadUsuario::BB_FecharClick() {
    TF_CadastroPadrao::BB_FecharClick();
    BB_AlterarSenha->setEnabled(TemLinhas());
    // Leaving the password change returns BB_GravarClick to the ordinary save.
    FAlterandoSenha = false;
}

void TF_CadUsuario::BB_GravarClick() {
    if (FAlterandoSenha) {
        // After a failure FAlterandoSenha is still true, so the user can correct the edits and
        // save again by the same route.
        try {
            GravarSenha();
        } catch (...) {
            CadastroPadraoSuporte::MostrarExcecaoAtual();
        }
    } else {
        TF_CadastroPadrao::BB_GravarClick();
    }
    BB_AlterarSenha->setEnabled(TemLinhas());
}

// The confirmation is compared before the dataset is touched, so a mismatch leaves the record in
// its editing state.
void TF_CadUsuario::GravarSenha() {
    if (ME_Senha->text() != ME_Confirmacao->text())
        throw EVorstalException(QStringLiteral("A senha informada difere da confirmação."));
    TClientDataSet* ds = CDS_Dados();
    // Pending edits, such as a new login, are posted before the row is copied into the object. On
    // a second attempt the row may already be posted, and Post is then skipped.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        ds->Post();
    FObjetoNegocio->DataSetToAtributo(ds);
    try {
        Usuario()->AlterarSenha(ME_Senha->text());
        FConexaoServidor->CommitTransaction();
    } catch (...) {
        // The failure may come when no transaction is open, hence the test. The exception goes on
        // to BB_GravarClick, which shows it.
        if (FConexaoServidor->InTransaction())
            FConexaoServidor->RollBackTransaction();
        throw;
    }
    TMensagemPadrao::mensagem(QStringLiteral("Operação Efetuada com Sucesso."), QString(),
                              tmpInformacao);
    // The operation must be browsing before ConfigurarTela runs, because that method reads it to
    // decide on "Alterar Senha".
    FTipoOperacao = toBrowser;
    CarregarListaRegistros();
    ConfigurarTela();
    FAlterandoSenha = false;
}

// Picks the picture from both texts. With "abc" and "ab" it is 8; completing the second to "abc"
// gives 9; emptying one edit gives 8 again, and emptying both gives 10. A null Editado cannot give
// 9.
void TF_CadUsuario::ME_SenhaChange(QLineEdit* Editado) {
    const QString senha = ME_Senha->text();
    const QString confirmacao = ME_Confirmacao->text();
    int indice = 8;
    if (Editado != nullptr && !Editado->text().isEmpty())
        indice = senha != confirmacao ? 8 : 9;
    if (senha.isEmpty() && confirmacao.isEmpty())
        indice = 10;
    MostrarImagemSenha(indice);
}

// The index must lie within Iml_Senha's list, 0 to 10; positions 0 to 7 hold null pixmaps and
// would show nothing.
void TF_CadUsuario::MostrarImagemSenha(int indice) {
    indiceImagemSenha_ = indice;
    I_Senha->setPixmap(Iml_Senha().at(indice));
}

void TF_CadUsuario::showEvent(QShowEvent* event) {
    TF_CadastroPadrao::showEvent(event);
    setWindowTitle(QStringLiteral("Módulo de Cadastro de Usuário"));
}
