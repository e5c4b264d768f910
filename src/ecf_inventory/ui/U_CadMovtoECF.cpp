/*
 * Builds the editor of one receipt item and keeps its dependent fields in step. The widgets are
 * bound to the row behind DS_Dados, and each lookup gets callbacks that write the SQL of its list.
 * Focus changes reach the form through one event filter, which finds the action registered for the
 * editor in saidas_ or entradas_ and runs it when a row is active. Those actions and the lookups'
 * CloseUp signals copy product data, rates and tax situations into the row and complete the tax
 * values. The keys of a new row come from the parent object, either a summary map or a Z
 * reduction.
 */
#include "U_CadMovtoECF.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "U_CFOP.h"
#include "U_CST_COFINS.h"
#include "U_CST_ICMS.h"
#include "U_CST_PIS.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ContaContabil.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalItemCalculos.h"
#include "U_DoctoFiscalItemJanela.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_MovtoECF.h"
#include "U_Produto.h"
#include "U_TIPI.h"
#include "U_UndMedida.h"

using DoctoFiscalItemJanela::ContribuinteLogado;
using DoctoFiscalItemJanela::LinhaDoLookup;
using DoctoFiscalItemJanela::TextoDaLinha;

namespace {

// The summary map names its number and day differently from the Z reduction.
const char* const kClasseMapaResumoECF = "TMRCAB";

// The box joins Layout at once, and the returned form layout belongs to the box, so callers only
// add rows to it.
QFormLayout* GrupoMovtoECF(QWidget* Pai, QBoxLayout* Layout, const QString& Nome,
                           const QString& Titulo) {
    auto* g = new QGroupBox(Titulo, Pai);
    g->setObjectName(Nome);
    Layout->addWidget(g);
    return new QFormLayout(g);
}

}  // namespace

// LigarLookups must come last: it dereferences lookups that the four preceding calls create.
TF_CadMovtoECF::TF_CadMovtoECF(QWidget* owner, TConexaoServidor* ConexaoServidor,
                               TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadMovtoECF"));
    setWindowTitle(QStringLiteral("Cadastro de Movimentos de ECF (Itens do Cupom)"));
    MontarPrincipal();
    MontarPisCofins();
    MontarIcms();
    MontarContabil();
    LigarLookups();
}

TF_CadMovtoECF::~TF_CadMovtoECF() = default;

void TF_CadMovtoECF::MontarPrincipal() {
    auto* f = new QFormLayout(P_Dados());
    // The parent widget and the target layout are parameters because the same helper also fills
    // the group boxes further down.
    const auto edit = [this](QWidget* pai, QFormLayout* l, const char* nome, const char* campo,
                             const QString& legenda) {
        TDBEditVorstal* e = DoctoFiscalItemJanela::NovoEdit(
            pai, DS_Dados(), QString::fromLatin1(nome), QString::fromLatin1(campo));
        l->addRow(legenda, e);
        return e;
    };
    const auto lookup = [this](QWidget* pai, QFormLayout* l, const char* nome, const char* campo,
                               const QString& legenda) {
        TLookupComboVorstal* c = DoctoFiscalItemJanela::NovoLookup(
            pai, DS_Dados(), QString::fromLatin1(nome), QString::fromLatin1(campo));
        l->addRow(legenda, c);
        return c;
    };
    QWidget* p = P_Dados();
    E_Produto = lookup(p, f, "E_Produto", "COD_FPRODUTO",
                       QStringLiteral("Produto (Informe no mínimo quatro dígitos para pesquisa)"));
    // A product search needs at least four typed characters, as the label tells the user.
    E_Produto->SetNumMinCaracteres(4);
    E_GTIN = edit(p, f, "E_GTIN", "COD_FBARRAS", QStringLiteral("GTIN"));
    LC_NCM = lookup(p, f, "LC_NCM", "cod_fncm",
                    QStringLiteral("&NCM.EX - Nomeclatura Comum do Mercosul (TIPI)"));
    // The user cannot pick the NCM here: it follows the product in E_ProdutoCloseUp, or the stored
    // row in AcertarChaveObjetoFilho.
    LC_NCM->setEnabled(false);
    MC_NCM_EX = new QPlainTextEdit(p);
    MC_NCM_EX->setObjectName(QStringLiteral("MC_NCM_EX"));
    MC_NCM_EX->setReadOnly(true);
    MC_NCM_EX->setMaximumHeight(48);
    f->addRow(QString(), MC_NCM_EX);
    LC_Unidade = lookup(p, f, "LC_Unidade", "UND_MVTO_ECF", QStringLiteral("Unidade"));
    E_Quantidade = edit(p, f, "E_Quantidade", "QTD_ITEM", QStringLiteral("Quantidade"));
    E_ValorItem = edit(p, f, "E_ValorItem", "VLR_ITEM", QStringLiteral("$ Total Item"));
    E_Desconto = edit(p, f, "E_Desconto", "VLR_DESCONTO", QStringLiteral("$ Desconto"));
    E_Acrescimo = edit(p, f, "E_Acrescimo", "VLR_ACRESCIMO", QStringLiteral("$ Acréscimo"));
    CB_OperPrest =
        lookup(p, f, "CB_OperPrest", "COD_FCFOP", QStringLiteral("Operação e Prestação (CFOP)"));
    E_TTZ = edit(p, f, "E_TTZ", "NUM_TOT_ECF", QStringLiteral("TTZ"));
    E_Trib = edit(p, f, "E_Trib", "FLG_IND_TRIB", QStringLiteral("Trib."));
    E_Cupom = edit(p, f, "E_Cupom", "NR_SEQ_OPER", QStringLiteral("Cupom"));
    E_Estabelecimento =
        edit(p, f, "E_Estabelecimento", "COD_FESTABELECIMENTO", QStringLiteral("Estabelecimento"));
    E_Data = edit(p, f, "E_Data", "DTA_MOVTO_ECF", QStringLiteral("Data"));
    E_Caixa = edit(p, f, "E_Caixa", "NUM_ECF", QStringLiteral("Caixa"));
    E_Sistema = edit(p, f, "E_Sistema", "COD_FSISTEMA", QStringLiteral("Sistema Origem"));
    // A plain line edit with no data field. AcertarChaveObjetoFilho sets its text from the parent,
    // so nothing typed or shown here reaches the row.
    edtRDZ = new QLineEdit(p);
    edtRDZ->setObjectName(QStringLiteral("edtRDZ"));
    f->addRow(QStringLiteral("Redução Z"), edtRDZ);
    // Display only: these values identify the movement and are not for typing.
    for (QWidget* w : std::initializer_list<QWidget*>{E_Cupom, E_Estabelecimento, E_Data, E_Caixa,
                                                      E_Sistema, edtRDZ})
        w->setEnabled(false);

    auto* grupos = new QHBoxLayout();
    f->addRow(grupos);
    QFormLayout* adquirente =
        GrupoMovtoECF(p, grupos, QStringLiteral("GB_Adquirente"), QStringLiteral("Adquirente"));
    E_CpfCnpj = edit(p, adquirente, "E_CpfCnpj", "COD_FPARTICIPANTE", QStringLiteral("CPF/CNPJ"));
    E_Nome = edit(p, adquirente, "E_Nome", "NOM_PARTICIPANTE", QStringLiteral("Nome"));
    QFormLayout* cancelamentos = GrupoMovtoECF(p, grupos, QStringLiteral("GB_Cancelamentos"),
                                               QStringLiteral("Cancelamentos"));
    E_QtdCancelada =
        edit(p, cancelamentos, "E_QtdCancelada", "QTD_CANCELADO", QStringLiteral("Quant."));
    E_VlrCancelado =
        edit(p, cancelamentos, "E_VlrCancelado", "VLR_CANCELADO", QStringLiteral("$ Tot. Item"));
    QFormLayout* natureza =
        GrupoMovtoECF(p, grupos, QStringLiteral("GB_NatRec"), QStringLiteral("Nat. Rec."));
    E_Nat_Rec = edit(p, natureza, "E_Nat_Rec", "COD_FNAT_REC", QStringLiteral("Código"));

    // The product is applied both on leaving the editor and on closing its list, so
    // E_ProdutoCloseUp can run twice for one choice. It must therefore give the same result when
    // repeated.
    AoSair(E_Produto, [this] { E_ProdutoCloseUp(); });
    connect(E_Produto, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { E_ProdutoCloseUp(); }); });
}

void TF_CadMovtoECF::MontarPisCofins() {
    TS_PisCofins = new QWidget(PC_Dados());
    TS_PisCofins->setObjectName(QStringLiteral("TS_PisCofins"));
    PC_Dados()->addTab(TS_PisCofins, QStringLiteral("PIS/COFINS"));
    auto* l = new QHBoxLayout(TS_PisCofins);
    // Builds one tax group; the object and column names are put together from the two spellings of
    // the tax. For COFINS, "VLR_BC_" + t gives VLR_BC_COFINS and "E_Aliq" + s gives E_AliqCofins.
    // The column names must match the literals passed to Calcular by the two PIS and COFINS
    // methods.
    const auto montar = [&](bool pis) {
        const QString t = pis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
        const QString s = pis ? QStringLiteral("Pis") : QStringLiteral("Cofins");
        QFormLayout* f = GrupoMovtoECF(TS_PisCofins, l, QStringLiteral("GB_") + t, t);
        const auto edit = [&](const QString& nome, const QString& campo, const QString& legenda) {
            TDBEditVorstal* e =
                DoctoFiscalItemJanela::NovoEdit(TS_PisCofins, DS_Dados(), nome, campo);
            f->addRow(legenda, e);
            return e;
        };
        TDBEditVorstal* base = edit(QStringLiteral("E_BaseCalc") + s, QStringLiteral("VLR_BC_") + t,
                                    QStringLiteral("Base Cálculo ") + t + QStringLiteral("(=)"));
        TDBEditVorstal* aliq = edit(QStringLiteral("E_Aliq") + s, QStringLiteral("ALQ_") + t,
                                    QStringLiteral("% ") + t);
        TDBEditVorstal* valor = edit(QStringLiteral("E_Valor") + s, QStringLiteral("VLR_") + t,
                                     QStringLiteral("$ ") + t + QStringLiteral(" (*)"));
        TLookupComboVorstal* cst = DoctoFiscalItemJanela::NovoLookup(
            TS_PisCofins, DS_Dados(), QStringLiteral("lcc_CodSitTrib") + s,
            QStringLiteral("COD_FCST_") + t);
        f->addRow(QStringLiteral("Código da Situação Tributária "), cst);
        if (pis) {
            E_BaseCalcPis = base;
            E_AliqPis = aliq;
            E_ValorPis = valor;
            lcc_CodSitTribPis = cst;
        } else {
            E_BaseCalcCofins = base;
            E_AliqCofins = aliq;
            E_ValorCofins = valor;
            lcc_CodSitTribCofins = cst;
            // The button that leads on to the ICMS page exists once, so it is made only in the
            // COFINS pass.
            btbICMS = new QToolButton(TS_PisCofins);
            btbICMS->setObjectName(QStringLiteral("btbICMS"));
            btbICMS->setText(QStringLiteral(">>"));
            f->addRow(QString(), btbICMS);
        }
    };
    montar(true);
    montar(false);
    // Entering the base already completes the tax, so the user meets a filled value. Leaving the
    // rate passes true, which lets a zero rate clear the tax value; see Calcular.
    AoEntrar(E_BaseCalcPis, [this] { CalcularAliqValorPIS(); });
    AoSair(E_AliqPis, [this] { CalcularAliqValorPIS(true); });
    AoSair(E_ValorPis, [this] { CalcularAliqValorPIS(); });
    AoEntrar(E_BaseCalcCofins, [this] { CalcularAlqValorCOFINS(); });
    AoSair(E_AliqCofins, [this] { CalcularAlqValorCOFINS(true); });
    AoSair(E_ValorCofins, [this] { CalcularAlqValorCOFINS(); });
    // The rate editors select their whole text on entry.
    for (TDBEditVorstal* e : {E_AliqPis, E_AliqCofins})
        AoEntrar(e, [e] { e->selectAll(); });
    connect(lcc_CodSitTribPis, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { lcc_CodSitTribPisCloseUp(); }); });
    connect(lcc_CodSitTribCofins, &TComboValores::CloseUp, this,
            [this] { FuncoesVisuais::Protegido([this] { lcc_CodSitTribCofinsCloseUp(); }); });
    // Called without Protegido, unlike the lookup handlers: it only switches the page and moves
    // the focus.
    connect(btbICMS, &QToolButton::clicked, this, [this] { btbICMSClick(); });
}

void TF_CadMovtoECF::MontarIcms() {
    TS_ICMS = new QWidget(PC_Dados());
    TS_ICMS->setObjectName(QStringLiteral("TS_ICMS"));
    PC_Dados()->addTab(TS_ICMS, QStringLiteral("ICMS"));
    auto* l = new QVBoxLayout(TS_ICMS);
    const auto edit = [this](QFormLayout* f, const char* nome, const char* campo,
                             const QString& legenda) {
        TDBEditVorstal* e = DoctoFiscalItemJanela::NovoEdit(
            TS_ICMS, DS_Dados(), QString::fromLatin1(nome), QString::fromLatin1(campo));
        f->addRow(legenda, e);
        return e;
    };
    QFormLayout* st =
        GrupoMovtoECF(TS_ICMS, l, QStringLiteral("GB_IcmsSt"), QStringLiteral("ICMS ST"));
    E_ValorIcmsSt = edit(st, "E_ValorIcmsSt", "VLR_ICMS_ST", QStringLiteral("Valor"));
    QFormLayout* f = GrupoMovtoECF(TS_ICMS, l, QStringLiteral("GB_Icms"), QStringLiteral("ICMS"));
    E_BaseCalcIcms = edit(f, "E_BaseCalcIcms", "VLR_BC_ICMS", QStringLiteral("Base Cálculo"));
    E_AliqIcms = edit(f, "E_AliqIcms", "ALQ_ICMS", QStringLiteral("Alíquota"));
    E_ValorIcms = edit(f, "E_ValorIcms", "VLR_ICMS", QStringLiteral("Valor"));
    E_ValorIcmsOutras =
        edit(f, "E_ValorIcmsOutras", "VLR_ICMS_NT_NI", QStringLiteral("Valor Outras"));
    E_ValorIcmsIsento =
        edit(f, "E_ValorIcmsIsento", "VLR_ICMS_ISENTO", QStringLiteral("Valor Isento"));
    CB_CSTICMS = DoctoFiscalItemJanela::NovoLookup(
        TS_ICMS, DS_Dados(), QStringLiteral("CB_CSTICMS"), QStringLiteral("COD_FCST_ICMS"));
    f->addRow(QStringLiteral("Código da Situação Tributária "), CB_CSTICMS);
    // Selecting the whole text lets the first key typed replace the old rate.
    AoEntrar(E_AliqIcms, [this] { E_AliqIcms->selectAll(); });
    AoSair(E_BaseCalcIcms, [this] { CalcularAlqValorICMS(); });
    AoSair(E_ValorIcms, [this] { CalcularAlqValorICMS(); });
}

void TF_CadMovtoECF::MontarContabil() {
    TS_Contabil = new QWidget(PC_Dados());
    TS_Contabil->setObjectName(QStringLiteral("TS_Contabil"));
    PC_Dados()->addTab(TS_Contabil, QStringLiteral("Contábil"));
    auto* f = new QFormLayout(TS_Contabil);
    LC_ContaContabil = DoctoFiscalItemJanela::NovoLookup(TS_Contabil, DS_Dados(),
                                                         QStringLiteral("LC_ContaContabil"),
                                                         QStringLiteral("COD_FCONTABIL"));
    f->addRow(QStringLiteral("Plano de Contas"), LC_ContaContabil);
}

// Each lookup takes two callbacks that fill SQL by reference from the given text. Where the second
// differs, it mostly builds a query from a key instead of a search text. The lambdas run later,
// when a list is loaded, so they see the row, the parent and the editors as they are at that
// moment.
void TF_CadMovtoECF::LigarLookups() {
    const auto ambos = [](TLookupComboVorstal* c, const TOnCarregarListaOpcoes& sql) {
        c->SetOnCarregarListaOpcoes(sql);
        c->SetOnCarregarListaOpcoesEdit(sql);
    };
    ambos(E_Produto, [](QString& SQL, const QString& Valor) {
        SQL = TProduto::SQLComboProduto(Valor, ContribuinteLogado());
    });
    LC_NCM->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        // The list is narrowed by the two-digit genre of the chosen product. Without a product
        // genre, the first two characters of the row's own NCM serve instead.
        QString genero = TextoDaLinha(LinhaDoLookup(E_Produto), "COD_FGENERO");
        if (genero.isEmpty())
            genero = Campo("COD_FNCM")->AsString().left(2);
        // Padding restores a lost leading zero: "4" becomes "04". With neither source filled, the
        // genre is "00".
        SQL = TTIPI::SQLComboNCM(genero.rightJustified(2, QLatin1Char('0')), Valor);
    });
    // Here the row's stored TIPI key and NCM prefix select the entry, not the product lookup.
    LC_NCM->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
        SQL = TTIPI::SQLComboNCM(Campo("COD_FTIPI")->AsInteger(),
                                 Campo("COD_FNCM")->AsString().left(2), Valor);
    });
    ambos(LC_Unidade, [](QString& SQL, const QString& Valor) {
        SQL = TUndMedida::SQLComboUnidade(Valor, ContribuinteLogado());
    });
    CB_OperPrest->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TCFOP::SQLComboCfopPorTipoDocto(QStringLiteral("3"), Valor);
    });
    // The text is taken as a numeric key; toLongLong gives 0 when it is not a number.
    CB_OperPrest->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TCFOP::SQLComboCfop(Valor.toLongLong()); });
    // The contributor comes from the parent object here, while the product, unit and account lists
    // use the logged-in one.
    lcc_CodSitTribPis->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        SQL = TCST_PIS::SQLComboCSTPisPorTipoDoctoFiscal(QStringLiteral("3"), QStringLiteral("0"),
                                                         Valor, ContribuintePai());
    });
    lcc_CodSitTribPis->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TCST_PIS::SQLCombocst_pis(Valor.toLongLong());
    });
    lcc_CodSitTribCofins->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        SQL = TCST_COFINS::SQLComboCSTcofinsPorTipoDoctoFiscal(
            QStringLiteral("3"), QStringLiteral("0"), Valor, ContribuintePai());
    });
    lcc_CodSitTribCofins->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TCST_COFINS::SQLCombocst_cofins(Valor.toLongLong());
    });
    CB_CSTICMS->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString& Valor) { SQL = TCST_ICMS::SQLCombocst_icms(Valor); });
    CB_CSTICMS->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TCST_ICMS::SQLCombocst_icms_edit(Valor); });
    // The accounts depend on the fiscal year, which is worked out from the date text shown in
    // E_Data. That editor must therefore already hold the row's date when the list loads.
    LC_ContaContabil->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        const QString contribuinte = ContribuinteLogado();
        SQL = TContaContabil::SQLComboContaContabil(
            Valor, contribuinte,
            TMovtoECF::RetornaExercicio(contribuinte, E_Data->text(), FConexaoServidor)
                .toLongLong());
    });
    LC_ContaContabil->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TContaContabil::SQLComboContaContabilChave(Valor, ContribuinteLogado());
    });
}

void TF_CadMovtoECF::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TMovtoECF::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Movimentos de ECF (Itens do Cupom)");
    // Sets the starting mode. AcertarChaveObjetoFilho fills the row's keys only once the mode is
    // toInclusao.
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
    FHelpContext = QStringLiteral("MovtoECF");
}

// Compares the exact class name from the meta-object, so a class derived from TMRCAB would not
// count as a map. No parent gives false.
bool TF_CadMovtoECF::PaiEhMapaResumo() const {
    return FObjetoNegocioPai != nullptr &&
           qstrcmp(FObjetoNegocioPai->metaObject()->className(), kClasseMapaResumoECF) == 0;
}

// Without a parent the result is an invalid QVariant, which callers turn into an empty text or 0.
QVariant TF_CadMovtoECF::DoPai(const char* Coluna) const {
    if (FObjetoNegocioPai == nullptr)
        return QVariant();
    return FObjetoNegocioPai->RetornaValorAtributo(QString::fromLatin1(Coluna));
}

QString TF_CadMovtoECF::ContribuintePai() const {
    return DoPai("cod_fcontribuinte").toString();
}

// Can be null when no dataset is attached, which is why the handlers test it before use.
TClientDataSet* TF_CadMovtoECF::Linha() const {
    return DS_Dados()->DataSet();
}

// Dereferences Linha() without a test, so a dataset must be attached before this is called.
TField* TF_CadMovtoECF::Campo(const char* Nome) const {
    return Linha()->FieldByName(QString::fromLatin1(Nome));
}

// Puts the row in edit state only if it is neither edited nor being inserted, so a pending insert
// stays an insert. Needs a dataset, like Campo.
void TF_CadMovtoECF::Editar() {
    TClientDataSet* ds = Linha();
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
}

// Has two paths. A new row takes its keys, date and sequence number from the parent and returns
// early. An existing row keeps its keys and only has its NCM lookup and description restored. The
// Z reduction box is filled on both paths.
void TF_CadMovtoECF::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) {
    if (ObjetoPai == nullptr || DataSet == nullptr || !DataSet->Active())
        return;
    // The two parent kinds name the same facts differently: NUM_ID and DTA_MOVIMENTO on the map,
    // MAPA_ID and DTA_REDUCAOZ on the other. Reading the wrong name would leave the row without
    // its date.
    const bool mapa = PaiEhMapaResumo();
    edtRDZ->setText(DoPai(mapa ? "NUM_ID" : "MAPA_ID").toString());
    const QVariant data = DoPai(mapa ? "DTA_MOVIMENTO" : "DTA_REDUCAOZ");
    // FindField lets a column that the dataset lacks be skipped instead of stopping the whole
    // fill.
    const auto definir = [DataSet](const char* campo, const QVariant& valor) {
        if (TField* f = DataSet->FindField(QString::fromLatin1(campo)))
            f->SetValue(valor);
    };
    if (FTipoOperacao == toInclusao) {
        if (DataSet->State() != dsEdit && DataSet->State() != dsInsert)
            DataSet->Edit();
        definir("COD_FCONTRIBUINTE", DoPai("cod_fcontribuinte"));
        definir("COD_FESTABELECIMENTO", DoPai("cod_festabelecimento"));
        definir("COD_FSISTEMA", DoPai("cod_fsistema"));
        // Converting first means that an absent number is stored as 0, not as a null.
        definir("NUM_ECF", DoPai("num_ecf").toLongLong());
        definir("DTA_MOVTO_ECF", data);
        definir("NR_SEQ_OPER", DoPai("num_coo_sel").toString());
        // The sequence number is asked from the child business object; without one, the column is
        // left untouched.
        if (FObjetoNegocioFilho != nullptr)
            definir("NUM_FMOVTO_ECF", FObjetoNegocioFilho->PegarProximoSequencial());
        return;
    }
    // Both values are taken before the lookup is set and written back afterwards if the row is
    // being edited. The stored codes thus survive whatever the lookup does to its bound field. For
    // NCM "22021000" the genre passed is "22".
    const QString ncm = Campo("COD_FNCM")->AsString();
    const qint64 tipi = Campo("COD_FTIPI")->AsInteger();
    LC_NCM->SetarValorPadrao(TTIPI::SQLComboNCM(tipi, ncm.left(2), ncm));
    if (DataSet->State() == dsEdit || DataSet->State() == dsInsert) {
        definir("COD_FNCM", ncm);
        definir("COD_FTIPI", tipi);
    }
    // Must follow SetarValorPadrao, because it searches the lookup's dataset by the text the
    // lookup shows.
    Atualiza_MC_NCM_EX();
}

// Copies the chosen product's barcode, NCM, TIPI key, activity type, description and unit into the
// row. It returns without touching the row when the row or the product list is not active, or when
// no product row is found.
void TF_CadMovtoECF::E_ProdutoCloseUp() {
    TClientDataSet* ds = Linha();
    TClientDataSet* produtos = E_Produto->DataSetLookup();
    if (ds == nullptr || !ds->Active() || produtos == nullptr || !produtos->Active())
        return;
    TClientDataSet* produto = LinhaDoLookup(E_Produto);
    if (produto == nullptr)
        return;
    // The values are copied into local strings before the row enters edit state and the other
    // lookups are loaded.
    const QString tipi = TextoDaLinha(produto, "COD_FTIPI");
    // The genre is always at least two characters long: "9" becomes "09" and an empty one "00".
    const QString genero = TextoDaLinha(produto, "COD_FGENERO").rightJustified(2, QLatin1Char('0'));
    const QString ncm = TextoDaLinha(produto, "COD_FNCM");
    const QString unidade = TextoDaLinha(produto, "UND_PRODUTO");
    Editar();
    Campo("COD_FBARRAS")->SetAsString(TextoDaLinha(produto, "COD_GTIN"));
    // The lookup is loaded first; the explicit writes after it fix the NCM and TIPI key to the
    // product's own values.
    LC_NCM->SetarValorPadrao(TTIPI::SQLComboNCM(tipi.toLongLong(), genero, ncm));
    Campo("COD_FNCM")->SetAsString(ncm);
    Campo("COD_FTIPI")->SetAsInteger(tipi.toLongLong());
    // Read only after the lookup was loaded above; earlier it would still hold the entry of the
    // previous product.
    TClientDataSet* ncmLinha = LC_NCM->DataSetLookup();
    // With no matching entry the description is emptied, so the text of the former product does
    // not linger.
    MC_NCM_EX->setPlainText(ncmLinha != nullptr && ncmLinha->Active() && !ncmLinha->IsEmpty()
                                ? TextoDaLinha(ncmLinha, "Desc_Completa")
                                : QString());
    Campo("COD_FTIPO_ATIV_ITEM")
        ->SetAsInteger(TextoDaLinha(produto, "COD_FTIPO_ATIV_ITEM").toLongLong());
    // The description column is optional in the row, while the other columns are expected to
    // exist.
    if (TField* f = ds->FindField(QStringLiteral("DES_PRODUTO")))
        f->SetAsString(TextoDaLinha(produto, "DES_PRODUTO"));
    // The unit follows the same order as the NCM: load the lookup by key, then write the field.
    LC_Unidade->SetarValorPadrao(TUndMedida::SQLComboUnidadeChave(unidade, ContribuintePai()));
    Campo("UND_MVTO_ECF")->SetAsString(unidade);
}

// Shows the full description of the NCM entry that the lookup displays. When an entry is found,
// its TIPI key is also written to the row, which puts an active row in edit state even if it was
// only being browsed.
void TF_CadMovtoECF::Atualiza_MC_NCM_EX() {
    TClientDataSet* ncm = LC_NCM->DataSetLookup();
    if (ncm == nullptr || !ncm->Active())
        return;
    const QString texto = LC_NCM->currentText();
    // The first 11 characters of the shown text are the search key, so the lookup's text must
    // begin with the cod_fncm_ex value.
    if (ncm->Locate(QStringLiteral("cod_fncm_ex"), texto.left(11))) {
        MC_NCM_EX->setPlainText(TextoDaLinha(ncm, "Desc_Completa"));
        if (Linha() != nullptr && Linha()->Active()) {
            Editar();
            Campo("COD_FTIPI")->SetValue(ncm->FieldByName(QStringLiteral("COD_FTIPI"))->Value());
        }
    } else {
        // With no entry found, the lookup's own text stands in for the description, in capitals.
        MC_NCM_EX->setPlainText(texto.toUpper());
    }
}

// The shared path of the PIS, COFINS and ICMS calculations: it makes the row editable, then lets
// CompletarTributo work directly on the named columns. BaseSeZero is passed on as text and may be
// a column or an expression over columns. Nothing happens without an active row.
void TF_CadMovtoECF::Calcular(const char* Base, const char* Aliquota, const char* Valor,
                              const char* BaseSeZero, bool DaAliquota) {
    TClientDataSet* ds = Linha();
    if (ds == nullptr || !ds->Active())
        return;
    Editar();
    // A zero rate just left by the user means no tax. If the row held 1.65 as value, it is set to
    // 0 before CompletarTributo runs, so the old amount cannot take part in the completion.
    if (DaAliquota && Campo(Aliquota)->AsCurrency() == Currency())
        Campo(Valor)->SetAsCurrency(Currency());
    DoctoFiscalItemCalculos::CompletarTributo(
        *ds, QString::fromLatin1(Base), QString::fromLatin1(Aliquota), QString::fromLatin1(Valor),
        QString::fromLatin1(BaseSeZero));
}

void TF_CadMovtoECF::CalcularAliqValorPIS(bool DaAliquota) {
    Calcular("VLR_BC_PIS", "ALQ_PIS", "VLR_PIS", "VLR_ITEM", DaAliquota);
}

void TF_CadMovtoECF::CalcularAlqValorCOFINS(bool DaAliquota) {
    Calcular("VLR_BC_COFINS", "ALQ_COFINS", "VLR_COFINS", "VLR_ITEM", DaAliquota);
}

void TF_CadMovtoECF::CalcularAlqValorICMS() {
    // The fallback base is an expression, not a column: an item of 100.00 with 20.00 in
    // VLR_ICMS_NT_NI and 10.00 in VLR_ICMS_ISENTO stands for 70.00.
    Calcular("VLR_BC_ICMS", "ALQ_ICMS", "VLR_ICMS", "VLR_ITEM-VLR_ICMS_NT_NI-VLR_ICMS_ISENTO",
             false);
}

// Applies the chosen PIS situation: its rate, which editors are open, and the same situation for
// COFINS. Without an active row or a selected entry nothing changes.
void TF_CadMovtoECF::lcc_CodSitTribPisCloseUp() {
    TClientDataSet* ds = Linha();
    if (ds == nullptr || !ds->Active())
        return;
    TClientDataSet* situacao = LinhaDoLookup(lcc_CodSitTribPis);
    if (situacao == nullptr)
        return;
    Editar();
    Campo("ALQ_PIS")->SetValue(situacao->FieldByName(QStringLiteral("ALIQUOTA"))->Value());
    // A situation charged by quantity has no percentage: the rate copied just above is overwritten
    // with 0, the value is cleared and both editors are locked. Any other situation unlocks them
    // again.
    const bool quantidade = TextoDaLinha(situacao, "FLG_UND_QTD") == QLatin1String("S");
    E_AliqPis->setEnabled(!quantidade);
    E_ValorPis->setEnabled(!quantidade);
    if (quantidade) {
        Campo("ALQ_PIS")->SetAsFloat(0);
        Campo("VLR_PIS")->SetAsFloat(0);
    }
    // The revenue nature code can be typed only for situations that carry this flag; the code
    // already in the row is not cleared.
    const bool natureza = TextoDaLinha(situacao, "FLG_NAT_REC") == QLatin1String("S");
    E_Nat_Rec->setEnabled(natureza);
    E_Nat_Rec->setReadOnly(!natureza);

    // The COFINS situation follows the PIS one.
    const QString chave = TextoDaLinha(situacao, "CHAVE_COMBO");
    // The order matters. The COFINS lookup is loaded with the PIS key, the field is written and
    // the display refreshed; only then can the close-up handler find the new entry and copy its
    // rate, which the calculation at the end needs.
    lcc_CodSitTribCofins->SetarValorPadrao(TCST_COFINS::SQLComboCSTcofinsPorTipoDoctoFiscal(
        QStringLiteral("3"), QStringLiteral("0"), chave, ContribuintePai()));
    Campo("COD_FCST_COFINS")->SetAsString(chave);
    lcc_CodSitTribCofins->MostrarCampo();
    lcc_CodSitTribCofinsCloseUp();
    CalcularAlqValorCOFINS();
}

// Runs when the user closes the COFINS list and also from the PIS handler. It copies only the
// rate; the tax value is completed by the PIS handler or by the editors' focus actions.
void TF_CadMovtoECF::lcc_CodSitTribCofinsCloseUp() {
    TClientDataSet* ds = Linha();
    if (ds == nullptr || !ds->Active())
        return;
    TClientDataSet* situacao = LinhaDoLookup(lcc_CodSitTribCofins);
    if (situacao == nullptr)
        return;
    Editar();
    Campo("ALQ_COFINS")->SetValue(situacao->FieldByName(QStringLiteral("ALIQUOTA"))->Value());
}

void TF_CadMovtoECF::btbICMSClick() {
    // The page is switched first because a widget on a hidden tab page is not visible, and the
    // test below would then skip the focus.
    PC_Dados()->setCurrentWidget(TS_ICMS);
    if (CB_CSTICMS->isEnabled() && CB_CSTICMS->isVisible())
        CB_CSTICMS->setFocus();
}

// Keeps one leaving action per editor: a second registration replaces the first, unlike in
// AoEntrar. Editor must be a widget of this form, since its events are filtered here.
void TF_CadMovtoECF::AoSair(QWidget* Editor, std::function<void()> Acao) {
    saidas_.insert(Editor, std::move(Acao));
    Editor->installEventFilter(this);
}

void TF_CadMovtoECF::AoEntrar(QWidget* Editor, std::function<void()> Acao) {
    // Looks for an earlier action first, because a plain insert would replace it.
    if (auto i = entradas_.find(Editor); i != entradas_.end()) {
        // A second action on the same editor runs after the first.
        std::function<void()> antes = i.value();
        // The earlier action is captured by value, since the map entry that held it is overwritten
        // by this very assignment.
        i.value() = [antes, Acao] {
            antes();
            Acao();
        };
    } else {
        entradas_.insert(Editor, std::move(Acao));
    }
    // Installing the same filter object again does not make it run twice: Qt keeps a single entry
    // for it.
    Editor->installEventFilter(this);
}

// Leaving an editor while no row is loaded does nothing, so the actions can count on an active
// dataset.
void TF_CadMovtoECF::EditorDeixado(QWidget* Editor) {
    const auto i = saidas_.constFind(Editor);
    if (i != saidas_.constEnd() && Linha() != nullptr && Linha()->Active())
        i.value()();
}

// The same guard applies on entry, so even selecting the text waits for an active row.
void TF_CadMovtoECF::EditorEntrou(QWidget* Editor) {
    const auto i = entradas_.constFind(Editor);
    if (i != entradas_.constEnd() && Linha() != nullptr && Linha()->Active())
        i.value()();
}

// Turns focus events into the registered actions. A filter runs before the widget handles the
// event itself, and since the result is that of the base class, the event is not swallowed here.
// The casts to QWidget hold because only widgets are registered as keys.
bool TF_CadMovtoECF::eventFilter(QObject* Objeto, QEvent* Evento) {
    // Opening a lookup's list takes the focus for a moment: that is no leaving.
    if (Evento->type() == QEvent::FocusOut && saidas_.contains(Objeto) &&
        static_cast<QFocusEvent*>(Evento)->reason() != Qt::PopupFocusReason)
        FuncoesVisuais::Protegido([this, Objeto] { EditorDeixado(static_cast<QWidget*>(Objeto)); });
    else if (Evento->type() == QEvent::FocusIn && entradas_.contains(Objeto))
        FuncoesVisuais::Protegido([this, Objeto] { EditorEntrou(static_cast<QWidget*>(Objeto)); });
    return TF_CadastroFilhoPadrao::eventFilter(Objeto, Evento);
}
