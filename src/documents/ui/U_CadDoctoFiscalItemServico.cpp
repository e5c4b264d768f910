/*
 * Builds and drives the window that edits one service row of a fiscal document. The constructor
 * creates the bound controls and wires the SQL behind their lookups; AcertarChaveObjetoFilho fills
 * a new row, and the show handler uses the parent document's state to decide what stays editable.
 * After that, focus leaving a PIS or COFINS base or value starts the calculations, which work on
 * the current row of the shared data source rather than on the controls. The PIS path carries on
 * into the ISS, which also needs the parent document and the rows selected in the lookups.
 */
#include "U_CadDoctoFiscalItemServico.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "U_CST_COFINS.h"
#include "U_CST_PIS.h"
#include "U_CadastroPadraoSuporte.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_ContaContabil.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalItemCalculos.h"
#include "U_DoctoFiscalItemJanela.h"
#include "U_DoctoFiscalItemServico.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_NatBcCredito.h"
#include "U_ParamISS.h"
#include "U_Participante.h"
#include "U_Produto.h"
#include "U_Sistema.h"
#include "U_TiposFiscais.h"
#include "U_contribuicoes.h"

using namespace DoctoFiscalItemJanela;
namespace Calculos = DoctoFiscalItemCalculos;

namespace {

// Columns locked in alteration when the bookkeeping is no longer active.
const QString kCamposServicoEscritaAtiva = QStringLiteral(
    "COD_FDOCTO_FISCAL_ITEM;COD_FPRODUTO;DES_COMPLEMENTAR;VLR_ITEM;VLR_DESCONTO;"
    "COD_FNAT_BC_CRED;FLG_ORIG_CRED;COD_FPLANO_CONTAS;COD_FCENTRO_CUSTO;");
// ... when the contributions bookkeeping does not accept writes.
const QString kCamposServicoContribuicoes = QStringLiteral(
    "COD_FCST_PIS;VLR_BASE_CALC_PIS;ALQ_PIS;VLR_PIS;COD_FNAT_REC_PIS;COD_FCST_COFINS;"
    "VLR_BASE_CALC_COFINS;ALQ_COFINS;VLR_COFINS;COD_FNAT_REC_COFINS;");

// Expression handed to CompletarTributo as the base of PIS, COFINS and ISS alike, so a change here
// moves all three taxes. An item of 1000 with a discount of 100 stands for a base of 900.
const QString kBaseServico = QStringLiteral("VLR_ITEM-VLR_DESCONTO");

}  // namespace

// MontarTela has to run before LigarLookups: the control pointers are null until the first has
// created the controls, and the second dereferences them.
TF_CadDoctoFiscalItemServico::TF_CadDoctoFiscalItemServico(QWidget* owner,
                                                           TConexaoServidor* ConexaoServidor,
                                                           TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadDoctoFiscalItemServico"));
    setWindowTitle(QStringLiteral("Cadastro de Itens de Serviços do Documento Fiscal"));
    MontarTela();
    LigarLookups();
}

TF_CadDoctoFiscalItemServico::~TF_CadDoctoFiscalItemServico() = default;

// Each control is bound to DS_Dados and to one column when it is created, so nothing in this class
// copies values between the row and the controls. The widgets get a Qt parent, which deletes them;
// the members are plain pointers that own nothing.
void TF_CadDoctoFiscalItemServico::MontarTela() {
    auto* raiz = new QVBoxLayout(P_Dados());
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* cab = new QGroupBox(QStringLiteral("Dados do Cabeçalho do Documento Fiscal"), P_Dados());
    cab->setObjectName(QStringLiteral("GB_Cabecalho"));
    raiz->addWidget(cab);
    auto* fc = new QFormLayout(cab);
    // Creates the bound lookup, adds it to the form with its label and returns it for the member.
    // pai must be the widget that carries layout f, so that the control and its label end up in
    // the same box.
    const auto lookup = [this](QWidget* pai, QFormLayout* f, const char* nome, const char* campo,
                               const QString& legenda) {
        TLookupComboVorstal* c =
            NovoLookup(pai, DS_Dados(), QString::fromLatin1(nome), QString::fromLatin1(campo));
        f->addRow(legenda, c);
        return c;
    };
    const auto edit = [this](QWidget* pai, QFormLayout* f, const char* nome, const char* campo,
                             const QString& legenda) {
        TDBEditVorstal* e =
            NovoEdit(pai, DS_Dados(), QString::fromLatin1(nome), QString::fromLatin1(campo));
        f->addRow(legenda, e);
        return e;
    };
    E_Estabelecimento = lookup(cab, fc, "E_Estabelecimento", "COD_FESTABELECIMENTO",
                               QStringLiteral("Estabelecimento"));
    cb_Participante =
        lookup(cab, fc, "cb_Participante", "COD_FPARTICIPANTE", QStringLiteral("Participante"));
    LBC_Sistema = lookup(cab, fc, "LBC_Sistema", "cod_fsistema", QStringLiteral("Sistema"));
    QStringList textos, valores;
    // textos and valores are parallel lists: the text at one position is what the combo shows for
    // the value at the same position, and that value is what the column holds.
    TiposFiscais::MontarComboTipoDoctoFiscal(textos, valores);
    cb_IndDocto = NovoComboFixo(cab, DS_Dados(), QStringLiteral("cb_IndDocto"),
                                QStringLiteral("FLG_DOCTO_FISCAL"), textos, valores);
    fc->addRow(QStringLiteral("Tipo Documento"), cb_IndDocto);
    E_CodDocto =
        edit(cab, fc, "COD_FDOCTO_FISCAL", "COD_FDOCTO_FISCAL", QStringLiteral("Cód. Docto."));
    // The header belongs to the parent document, so it is shown here but cannot be edited. The
    // controls are still needed: CopiarChaveNovoItem receives four of them, and MunicipioDoServico
    // reads the selected rows of the establishment and participant lookups.
    for (QWidget* w : std::initializer_list<QWidget*>{E_Estabelecimento, cb_Participante,
                                                      LBC_Sistema, cb_IndDocto, E_CodDocto})
        w->setEnabled(false);

    auto* painel = new QWidget(P_Dados());
    painel->setObjectName(QStringLiteral("P_Principal"));
    raiz->addWidget(painel);
    auto* fp = new QFormLayout(painel);
    E_Item = edit(painel, fp, "E_Item", "COD_FDOCTO_FISCAL_ITEM", QStringLiteral("Item"));
    E_Produto = lookup(painel, fp, "E_Produto", "COD_FPRODUTO", QStringLiteral("Serviço"));
    E_DescricaoCompl = edit(painel, fp, "E_DescricaoCompl", "DES_COMPLEMENTAR",
                            QStringLiteral("Descrição Complementar"));
    // Despite the member's name this edits VLR_ITEM, the total of the item, as the label says. No
    // quantity is multiplied in this window, and the tax bases start from this value as it stands.
    E_ValorUnitario =
        edit(painel, fp, "E_ValorUnitario", "VLR_ITEM", QStringLiteral(" $ Total Item"));
    E_ValorDesconto =
        edit(painel, fp, "E_ValorDesconto", "VLR_DESCONTO", QStringLiteral("$ Desconto"));
    CB_NatBase = lookup(painel, fp, "CB_NatBase", "COD_FNAT_BC_CRED",
                        QStringLiteral("Natureza Base Calc. Crédito"));
    // The lists still hold the document kinds used above. Emptying them keeps those kinds out of
    // the credit origin combo.
    textos.clear();
    valores.clear();
    TiposFiscais::MontarComboTipoOrigemCredito(textos, valores);
    cb_OrigemCredito = NovoComboFixo(painel, DS_Dados(), QStringLiteral("cb_OrigemCredito"),
                                     QStringLiteral("FLG_ORIG_CRED"), textos, valores);
    fp->addRow(QStringLiteral("Tipo de Origem de Crédito"), cb_OrigemCredito);
    LC_cod_fplano_contas = lookup(painel, fp, "LC_cod_fplano_contas", "cod_fplano_contas",
                                  QStringLiteral("Plano de Contas"));
    E_CentroCusto = edit(painel, fp, "COD_FCENTRO_CUSTO", "COD_FCENTRO_CUSTO",
                         QStringLiteral("Centro de Custo"));

    auto* impostos = new QHBoxLayout();
    raiz->addLayout(impostos);
    auto* gp = new QGroupBox(QStringLiteral("PIS"), P_Dados());
    gp->setObjectName(QStringLiteral("GB_PIS"));
    impostos->addWidget(gp);
    auto* fpis = new QFormLayout(gp);
    lcc_CodSitTribPis = lookup(gp, fpis, "lcc_CodSitTribPis", "COD_FCST_PIS",
                               QStringLiteral("Código da Situação Tributária "));
    E_BaseCalcPis =
        edit(gp, fpis, "E_BaseCalcPis", "VLR_BASE_CALC_PIS", QStringLiteral("$ BC PIS (=)"));
    E_AliqPis = edit(gp, fpis, "E_AliqPis", "ALQ_PIS", QStringLiteral("% PIS"));
    E_ValorPis = edit(gp, fpis, "E_ValorPis", "VLR_PIS", QStringLiteral("$ PIS (=)"));
    auto* gc = new QGroupBox(QStringLiteral("COFINS"), P_Dados());
    gc->setObjectName(QStringLiteral("GB_COFINS"));
    impostos->addWidget(gc);
    auto* fcof = new QFormLayout(gc);
    lcc_CodSitTribCofins = lookup(gc, fcof, "lcc_CodSitTribCofins", "COD_FCST_COFINS",
                                  QStringLiteral("Código da Situação Tributária "));
    E_BaseCalculoCofins = edit(gc, fcof, "E_BaseCalculoCofins", "VLR_BASE_CALC_COFINS",
                               QStringLiteral("$ BC COFINS (=)"));
    E_AliqCofins = edit(gc, fcof, "E_AliqCofins", "ALQ_COFINS", QStringLiteral("% COFINS"));
    E_ValorCofins = edit(gc, fcof, "E_ValorCofins", "VLR_COFINS", QStringLiteral("$ COFINS (=)"));
    // Only these four editors are watched by eventFilter. A changed rate therefore enters the
    // calculation when focus later leaves a base or a value, not when it leaves the rate itself.
    for (QWidget* w : std::initializer_list<QWidget*>{E_BaseCalcPis, E_ValorPis,
                                                      E_BaseCalculoCofins, E_ValorCofins})
        w->installEventFilter(this);
}

// The handlers only write the SQL text; running it is left to the combo. ContribuinteLogado() is
// called inside each handler, so a list is limited to the taxpayer logged in when it is loaded,
// not when the window was built.
void TF_CadDoctoFiscalItemServico::LigarLookups() {
    // Gives one handler to both loading events, for lookups whose list and edit queries are the
    // same. The chart of accounts below needs two different queries and so does not use it.
    const auto ambos = [](TLookupComboVorstal* c, TOnCarregarListaOpcoes f) {
        c->SetOnCarregarListaOpcoes(f);
        c->SetOnCarregarListaOpcoesEdit(f);
    };
    ambos(E_Estabelecimento, [](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(ContribuinteLogado(), Valor);
    });
    // Mind the argument order: this query takes the value first and the taxpayer second, the
    // reverse of the establishment query above.
    ambos(cb_Participante, [](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipante(Valor, ContribuinteLogado());
    });
    ambos(LBC_Sistema,
          [](QString& SQL, const QString& Valor) { SQL = TSistema::SQLComboSistema(Valor); });
    // Services only.
    ambos(E_Produto, [](QString& SQL, const QString& Valor) {
        SQL = TProduto::SQLComboProduto(Valor, QStringLiteral("9"), ContribuinteLogado());
    });
    ambos(CB_NatBase, [](QString& SQL, const QString& Valor) {
        SQL = TNatBcCredito::SQLComboNatBcCred(Valor);
    });
    ambos(lcc_CodSitTribPis,
          [](QString& SQL, const QString& Valor) { SQL = TCST_PIS::SQLCombocst_pis(Valor); });
    ambos(lcc_CodSitTribCofins,
          [](QString& SQL, const QString& Valor) { SQL = TCST_COFINS::SQLCombocst_cofins(Valor); });
    // The two events differ here: the list uses the general account query, while the edit event
    // uses the SQLComboContaContabilChave variant. Using one for both would change what one of the
    // events loads.
    LC_cod_fplano_contas->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TContaContabil::SQLComboContaContabil(Valor, ContribuinteLogado());
    });
    LC_cod_fplano_contas->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TContaContabil::SQLComboContaContabilChave(Valor, ContribuinteLogado());
    });
    // Passing this as the context object ends the connection with the window, so the captured
    // pointer cannot outlive it.
    connect(E_Produto, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { E_ProdutoCloseUp(); }); });
}

// The base class runs first, so the values set here prevail over any it gives to the same members.
void TF_CadDoctoFiscalItemServico::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TDoctoFiscalItemServico::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Itens de Serviços do Documento Fiscal");
    FTipoOperacao = toBrowser;
    // No auto-increment column is named, because AcertarChaveObjetoFilho numbers the item itself
    // with ProximoNumeroItem.
    FNomeCampoAutoInc.clear();
    FHelpContext = QStringLiteral("DoctoFiscalItemServico");
}

// Gives null when there is no parent or it is of another class. Callers must test for that before
// using the document.
TDoctoFiscal* TF_CadDoctoFiscalItemServico::Documento() const {
    return qobject_cast<TDoctoFiscal*>(FObjetoNegocioPai);
}

// Asked for on each use rather than kept, so the data source may change its dataset. The handlers
// test the result for null and for being active before they touch the row.
TClientDataSet* TF_CadDoctoFiscalItemServico::Linha() const {
    return DS_Dados()->DataSet();
}

// Codigo is the tax followed by the side, such as "PIS" + "_S" = "PIS_S", and is compared exactly:
// "pis_s" would fall through to 0. The suffixes built in AcertarChaveObjetoFilho must keep
// matching these names.
double TF_CadDoctoFiscalItemServico::RetornarAliquotaPISCOFINS(const QString& Contribuinte,
                                                               TConexaoServidor* Conexao,
                                                               const QString& Codigo,
                                                               const QDate& Data) {
    if (Codigo == QLatin1String("PIS_E"))
        return TContribuicoes::RetornarAliquotaPIS_ENTRADA(Contribuinte, Conexao, Data);
    if (Codigo == QLatin1String("PIS_S"))
        return TContribuicoes::RetornarAliquotaPIS_SAIDA(Contribuinte, Conexao, Data);
    if (Codigo == QLatin1String("COFINS_E"))
        return TContribuicoes::RetornarAliquotaCOFINS_ENTRADA(Contribuinte, Conexao, Data);
    if (Codigo == QLatin1String("COFINS_S"))
        return TContribuicoes::RetornarAliquotaCOFINS_SAIDA(Contribuinte, Conexao, Data);
    return 0;
}

// Acts only in inclusion, so an existing item keeps its key, number and rates when it is altered.
// A parent of another class or a missing dataset leaves everything untouched.
void TF_CadDoctoFiscalItemServico::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                           TClientDataSet* DataSet) {
    const auto* d = qobject_cast<const TDoctoFiscal*>(ObjetoPai);
    if (d == nullptr || DataSet == nullptr || FTipoOperacao != toInclusao)
        return;
    // A column the dataset does not have is skipped without an error, so a misspelt name here
    // would go unnoticed.
    const auto definir = [DataSet](const char* campo, const QVariant& valor) {
        if (TField* f = DataSet->FindField(QString::fromLatin1(campo)))
            f->SetValue(valor);
    };
    DoctoFiscalItemJanela::CopiarChaveNovoItem(*d, DataSet, E_Estabelecimento, cb_Participante,
                                               LBC_Sistema, cb_IndDocto);
    definir("COD_FTIPO_ATIV_ITEM", 9);
    // The number is taken once and written to both columns, so a new item starts with equal
    // values: if the next number is 4, both get 4.
    const qint64 numero = Calculos::ProximoNumeroItem(*DataSet);
    definir("COD_FDOCTO_FISCAL_ITEM", numero);
    definir("NUM_ITEM_ORIGINAL", numero);
    definir("FLG_ORIG_CRED", QStringLiteral("0"));
    cb_OrigemCredito->MostrarCampo();
    // Contracted services take the taxpayer's exit rates, provided ones its entry rates.
    const QString tipo = d->flg_docto_fiscal().left(1);
    // The PIS and COFINS rates are those valid at the document's own date, whereas the ISS
    // calculation uses dta_ent_sai_exec_serv.
    const QDate data = d->dta_docto_fiscal.ToQDate();
    const QString contribuinte = ContribuinteLogado();
    // Only the first character of the kind counts. Kind "0" gives "_S" and so asks for "PIS_S" and
    // "COFINS_S"; kind "1" gives "_E". Any other kind leaves both rate columns as they were.
    if (tipo == QLatin1String("0") || tipo == QLatin1String("1")) {
        const QString lado =
            tipo == QLatin1String("0") ? QStringLiteral("_S") : QStringLiteral("_E");
        definir("ALQ_PIS", RetornarAliquotaPISCOFINS(contribuinte, FConexaoServidor,
                                                     QStringLiteral("PIS") + lado, data));
        definir("ALQ_COFINS", RetornarAliquotaPISCOFINS(contribuinte, FConexaoServidor,
                                                        QStringLiteral("COFINS") + lado, data));
    }
}

// Qt sends this event each time the window is shown, so FormShowItem has to give the same result
// when it is repeated.
void TF_CadDoctoFiscalItemServico::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    FuncoesVisuais::Protegido([this] { FormShowItem(); });
}

void TF_CadDoctoFiscalItemServico::FormShowItem() {
    const TDoctoFiscal* d = Documento();
    if (d == nullptr)
        return;
    // Confirming is allowed as soon as one of the two bookkeepings accepts writes. The columns of
    // the other one are then locked separately below.
    BB_Confirmar()->setEnabled(d->flgEscreveFiscal() || d->flgEscreveContrib());
    if (E_Produto->isEnabled())
        E_Produto->setFocus();
    // A new item keeps its columns open; the locks below apply to existing items only.
    if (FTipoOperacao != toAlteracao)
        return;
    // Both column lists end in a semicolon, so they can be joined directly when both locks apply.
    // A list added here must end the same way, or two column names would run together.
    QString campos;
    if (!d->flgEscritaAtiva())
        campos += kCamposServicoEscritaAtiva;
    if (!d->flgEscreveContrib())
        campos += kCamposServicoContribuicoes;
    HabilitarCampos(campos, false, false);
}

// Copies the description of the chosen service into the item row, because the grid of items shows
// DES_PRODUTO from that row and not from the lookup. It does nothing when no lookup row is
// available.
void TF_CadDoctoFiscalItemServico::E_ProdutoCloseUp() {
    TClientDataSet* ds = Linha();
    TClientDataSet* servico = LinhaDoLookup(E_Produto);
    if (ds == nullptr || !ds->Active() || servico == nullptr)
        return;
    if (TField* f = ds->FindField(QStringLiteral("DES_PRODUTO"))) {
        // The column may only be written while the row is being edited. A row already in dsEdit or
        // dsInsert stays in its state; only a row at rest is put into edit.
        if (ds->State() != dsEdit && ds->State() != dsInsert)
            ds->Edit();
        f->SetAsString(TextoDaLinha(servico, "DES_PRODUTO"));
    }
}

// CompletarTributo receives the row and the names of its base, rate and value columns and works on
// them in place. The ISS is chained from here because it has no watched editor of its own.
void TF_CadDoctoFiscalItemServico::CalcularAliqValorPIS() {
    TClientDataSet* ds = Linha();
    if (ds == nullptr || !ds->Active())
        return;
    Calculos::CompletarTributo(*ds, QStringLiteral("VLR_BASE_CALC_PIS"), QStringLiteral("ALQ_PIS"),
                               QStringLiteral("VLR_PIS"), kBaseServico);
    CalcularAliqValorISS();
}

// Same steps as for PIS, but without going on to the ISS, so leaving a COFINS editor does not
// touch the ISS columns.
void TF_CadDoctoFiscalItemServico::CalcularAliqValorCOFINS() {
    TClientDataSet* ds = Linha();
    if (ds == nullptr || !ds->Active())
        return;
    Calculos::CompletarTributo(*ds, QStringLiteral("VLR_BASE_CALC_COFINS"),
                               QStringLiteral("ALQ_COFINS"), QStringLiteral("VLR_COFINS"),
                               kBaseServico);
}

// The document must not be null; CalcularAliqValorISS tests it before calling. The code comes from
// the selected lookup row as text, and toLongLong turns an empty or non-numeric text into 0, the
// same result as for a kind not handled here.
qint64 TF_CadDoctoFiscalItemServico::MunicipioDoServico() const {
    const QString tipo = Documento()->flg_docto_fiscal().left(1);
    if (tipo == QLatin1String("1"))
        return TextoDaLinha(LinhaDoLookup(E_Estabelecimento), "COD_FMUNICIPIO").toLongLong();
    if (tipo.isEmpty() || tipo == QLatin1String("0"))
        return TextoDaLinha(LinhaDoLookup(cb_Participante), "COD_FMUNICIPIO").toLongLong();
    return 0;
}

void TF_CadDoctoFiscalItemServico::CalcularAliqValorISS() {
    TClientDataSet* ds = Linha();
    TDoctoFiscal* d = Documento();
    if (ds == nullptr || !ds->Active() || d == nullptr)
        return;
    Calculos::CompletarTributo(*ds, QStringLiteral("VLR_BASE_CALC_ISS"), QStringLiteral("ALQ_ISS"),
                               QStringLiteral("VLR_ISS"), kBaseServico);
    const qint64 municipio = MunicipioDoServico();
    // An empty execution date is filled with the database server's date, so the rate does not
    // depend on the workstation's clock. The date is stored in the parent document and stays there
    // after this call.
    if (d->dta_ent_sai_exec_serv.Vazia())
        d->dta_ent_sai_exec_serv = TDateTime::FromQDate(FConexaoServidor->PegarDataServidorBD());
    // The service type comes from the row selected in the service lookup, not from the item row;
    // an empty text gives 0.
    const qint64 tipoServico =
        TextoDaLinha(LinhaDoLookup(E_Produto), "COD_FTP_SERVICO").toLongLong();
    // The rate is searched by licence, municipality, service type and date, unlike the PIS and
    // COFINS rates, which go by taxpayer and date.
    const double aliquota =
        TParamISS::RetornarAliquotaISS(LicencaLogada(), municipio, tipoServico, FConexaoServidor,
                                       d->dta_ent_sai_exec_serv.ToQDate());
    ds->FieldByName(QStringLiteral("ALQ_ISS"))->SetAsFloat(aliquota);
}

bool TF_CadDoctoFiscalItemServico::eventFilter(QObject* Objeto, QEvent* Evento) {
    const auto* editor = qobject_cast<const TDBEditVorstal*>(Objeto);
    // The event type is tested first, which makes the cast to QFocusEvent valid. Opening a popup,
    // such as a context menu, does not count as leaving the editor. An editor with pending text is
    // skipped too, since the calculation reads the row and not what is on the screen.
    if (Evento->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(Evento)->reason() != Qt::PopupFocusReason &&
        (editor == nullptr || !editor->TextoPendente())) {
        if (Objeto == E_BaseCalcPis || Objeto == E_ValorPis)
            FuncoesVisuais::Protegido([this] { CalcularAliqValorPIS(); });
        else if (Objeto == E_BaseCalculoCofins || Objeto == E_ValorCofins)
            FuncoesVisuais::Protegido([this] { CalcularAliqValorCOFINS(); });
    }
    // The event is always passed on, so the editor still gets its own focus handling after the
    // calculation.
    return TF_CadastroFilhoPadrao::eventFilter(Objeto, Evento);
}
