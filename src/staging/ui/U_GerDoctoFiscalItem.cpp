/*
 * Runs the form in which the entry taxes of one document item are corrected, recalculated or taken
 * over from an earlier entry. The editors are bound to the current row; closing a list or moving
 * the focus calls a handler, which fetches the row through Linha and either hands it to a
 * RecalculoItem calculation or writes the fields itself. PIS leads COFINS: its code is copied to
 * the COFINS column and the COFINS handler runs after it. Confirming goes in a fixed order: base
 * confirmation, validation, new product data, posting and finally replication to other items.
 */
#include "U_GerDoctoFiscalItem.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>

#include "U_CFOP.h"
#include "U_CST_COFINS.h"
#include "U_CST_ICMS.h"
#include "U_CST_IPI.h"
#include "U_CST_PIS.h"
#include "U_CalculoIPI.h"
#include "U_CalculoImposto.h"
#include "U_CalculoPISCOFINS.h"
#include "U_CamposCadastro.h"
#include "U_ClasseNegocioFilho.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DBEditVorstal.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_EDoctoFilhoJanela.h"
#include "U_EDoctoFiscal.h"
#include "U_EDoctoFiscalItem.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemPadrao.h"
#include "U_RecalculoItem.h"
#include "U_ReplicaItem.h"
#include "U_RetornaUltimaTransacao.h"
#include "U_TIPI.h"

using DoctoFiscalFilhoJanela::ContribuinteLogado;

namespace {

// The column of the lookup row whose key is the one the combo shows; empty when none.
QString ColunaDaEscolha(const TLookupComboVorstal* Lista, const QString& Coluna) {
    // Empty is the answer for a closed or empty list, an unknown column and a key that is not
    // found, so callers cannot tell these from a column that is really empty.
    TClientDataSet* linhas = Lista->DataSetLookup();
    if (linhas == nullptr || !linhas->Active() || linhas->IsEmpty())
        return QString();
    const TField* chave = linhas->FindField(QStringLiteral("CHAVE_COMBO"));
    const TField* coluna = linhas->FindField(Coluna);
    if (chave == nullptr || coluna == nullptr)
        return QString();
    // The current row is tried first; Locate runs only when it holds another key, and then moves
    // the list's cursor.
    if (chave->AsString() != Lista->Value() &&
        !linhas->Locate(QStringLiteral("CHAVE_COMBO"), Lista->Value()))
        return QString();
    return coluna->AsString();
}

// The margin-bearing ICMS codes (read as integers).
bool CstComIVA(qint64 Codigo) {
    // Leading zeros do not matter because the code arrives as a number: "010" is 10 and matches,
    // "102" falls in the first range, while "060" is 60 and does not match.
    return Codigo == 10 || Codigo == 30 || (Codigo >= 101 && Codigo <= 103) ||
           (Codigo >= 201 && Codigo <= 203) || Codigo == 300 || Codigo == 400 || Codigo == 500 ||
           Codigo == 900;
}

}  // namespace

TF_GerDoctoFiscalItem::TF_GerDoctoFiscalItem(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                             TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai),
      FEntradas(std::make_unique<TClientDataSet>()) {
    setObjectName(QStringLiteral("F_GerDoctoFiscalItem"));
    TDataSource* ds = DS_Dados();
    auto* raiz = new QVBoxLayout(P_Dados());
    PC_Tributos = new QTabWidget(P_Dados());
    PC_Tributos->setObjectName(QStringLiteral("PC_Tributos"));
    raiz->addWidget(PC_Tributos);

    auto* item = new QWidget(PC_Tributos);
    auto* li = new QFormLayout(item);
    // These editors only show the item, so each is disabled on creation and its pointer is not
    // kept.
    for (const auto& [nome, campo, rotulo] :
         {std::tuple{"E_Item", "COD_EDOCTO_FISCAL_ITEM", "Item"},
          std::tuple{"E_Produto", "COD_FPRODUTO", "Produto"},
          std::tuple{"E_DescricaoCompl", "DES_COMPLEMENTAR", "Descrição"},
          std::tuple{"E_Unidade", "UND_ITEM", "Unidade"},
          std::tuple{"E_Quantidade", "QTD_ITEM", "Quantidade"},
          std::tuple{"E_ValorItem", "VLR_ITEM", "$ Total Item"},
          std::tuple{"E_ValorDesconto", "VLR_DESCONTO", "Desconto"}})
        CamposCadastro::Edit(li, ds, QLatin1String(nome), QLatin1String(campo),
                             QString::fromUtf8(rotulo))
            ->setEnabled(false);
    PC_Tributos->addTab(item, QStringLiteral("Dados do Item do Documento Fiscal"));

    TS_TribEntrada = new QWidget(PC_Tributos);
    auto* lt = new QFormLayout(TS_TribEntrada);
    CB_OperPrest =
        LookupItem(lt, ds, QStringLiteral("CB_OperPrest"), QStringLiteral("COD_FCFOP"),
                   QStringLiteral("CFOP"), [](const QString& Valor) {
                       // The same "2" goes into flg_docto_fiscal in BB_TributarClick, so the list
                       // and the search for earlier entries use one document type.
                       return TCFOP::SQLComboCfopPorTipoDocto(QStringLiteral("2"), Valor);
                   });
    // Passes a second query for the search by value; the other lookups built here leave it out and
    // LookupItem reuses their list query.
    CB_CSTICMS = LookupItem(
        lt, ds, QStringLiteral("CB_CSTICMS"), QStringLiteral("COD_FCST_ICMS"),
        QStringLiteral("CST ICMS"),
        [](const QString& Valor) { return TCST_ICMS::SQLCombocst_icms(Valor); },
        [](const QString& Valor) { return TCST_ICMS::SQLCombocst_icms_edit(Valor); });
    const auto edit = [lt, ds](const char* Nome, const char* Campo, const char* Rotulo) {
        return CamposCadastro::Edit(lt, ds, QLatin1String(Nome), QLatin1String(Campo),
                                    QString::fromUtf8(Rotulo));
    };
    E_BaseCalcIcms = edit("E_BaseCalcIcms", "VLR_BASE_CALC_ICMS", "Base ICMS");
    E_AliqICMS = edit("E_AliqICMS", "ALQ_ICMS", "Alíquota ICMS");
    E_ValorIcms = edit("E_ValorIcms", "VLR_ICMS", "Valor ICMS");
    E_BaseCalcIcmsSt = edit("E_BaseCalcIcmsSt", "VLR_BASE_CALC_ICMS_ST", "Base ICMS ST");
    E_AliquotaIcmsSt = edit("E_AliquotaIcmsSt", "ALQ_ICMS_ST", "Alíquota ICMS ST");
    E_ValorIcmsSt = edit("E_ValorIcmsSt", "VLR_ICMS_ST", "Valor ICMS ST");
    E_AliqIVA = edit("E_AliqIVA", "IVA", "IVA");
    // Starts disabled; CB_CSTICMSChange enables it for the ICMS codes that carry a margin.
    E_AliqIVA->setEnabled(false);
    lcc_CodSitTrib =
        LookupItem(lt, ds, QStringLiteral("lcc_CodSitTrib"), QStringLiteral("COD_FCST_IPI"),
                   QStringLiteral("CST IPI"),
                   [](const QString& Valor) { return TCST_IPI::SQLCombocst_ipi(Valor); });
    E_BaseCalculoIpi = edit("E_BaseCalculoIpi", "VLR_BASE_CALC_IPI", "Base IPI");
    E_AliqIpi = edit("E_AliqIpi", "ALQ_IPI", "Alíquota IPI");
    E_ValorIpi = edit("E_ValorIpi", "VLR_IPI", "Valor IPI");
    // The issuer flag is read from the parent document whenever the query is built, and an empty
    // flag stands in when there is no document.
    const auto cstPis = [this](const QString& Valor) {
        const TEDoctoFiscal* d = EDoctoFilhoJanela::Documento(FObjetoNegocioPai);
        return TCST_PIS::SQLComboCSTPisPorTipoDoctoFiscal(
            QStringLiteral("2"), d != nullptr ? d->flg_emitente : QString(), Valor,
            ContribuinteLogado());
    };
    const auto cstCofins = [this](const QString& Valor) {
        const TEDoctoFiscal* d = EDoctoFilhoJanela::Documento(FObjetoNegocioPai);
        return TCST_COFINS::SQLComboCSTcofinsPorTipoDoctoFiscal(
            QStringLiteral("2"), d != nullptr ? d->flg_emitente : QString(), Valor,
            ContribuinteLogado());
    };
    lcc_CodSitTribPis =
        LookupItem(lt, ds, QStringLiteral("lcc_CodSitTribPis"), QStringLiteral("COD_FCST_PIS"),
                   QStringLiteral("CST PIS"), cstPis);
    E_BaseCalcPis = edit("E_BaseCalcPis", "VLR_BASE_CALC_PIS", "Base PIS");
    E_AliqPis = edit("E_AliqPis", "ALQ_PIS", "Alíquota PIS");
    E_ValorPis = edit("E_ValorPis", "VLR_PIS", "Valor PIS");
    E_QtdBaseCalculoPis = edit("E_QtdBaseCalculoPis", "QTD_BASE_CALC_PIS", "Qtd. Base PIS");
    E_QtdAliPis = edit("E_QtdAliPis", "ALQ_PIS_QTD", "Alíquota PIS (qtd.)");
    E_Nat_Rec_Pis = edit("E_Nat_Rec_Pis", "COD_FNAT_REC_PIS", "Nat.Rec.");
    lcc_CodSitTribCofins =
        LookupItem(lt, ds, QStringLiteral("lcc_CodSitTribCofins"),
                   QStringLiteral("COD_FCST_COFINS"), QStringLiteral("CST COFINS"), cstCofins);
    // The user does not choose this code: lcc_CodSitTribPisExit copies it from the PIS list.
    lcc_CodSitTribCofins->setEnabled(false);
    E_BaseCalcCofins = edit("E_BaseCalcCofins", "VLR_BASE_CALC_COFINS", "Base COFINS");
    E_AliqCofins = edit("E_AliqCofins", "ALQ_COFINS", "Alíquota COFINS");
    E_ValorCofins = edit("E_ValorCofins", "VLR_COFINS", "Valor COFINS");
    E_QtdBaseCalculoCofins =
        edit("E_QtdBaseCalculoCofins", "QTD_BASE_CALC_COFINS", "Qtd. Base COFINS");
    E_QtdAliCofins = edit("E_QtdAliCofins", "ALQ_COFINS_QTD", "Alíquota COFINS (qtd.)");
    E_Nat_Rec_Cofins = edit("E_Nat_Rec_Cofins", "COD_FNAT_REC_COFINS", "Nat.Rec.");
    PC_Tributos->addTab(TS_TribEntrada, QStringLiteral("Trib. Entrada"));

    // These two calls stay above the connects, which need RB_Associar and RB_NovoProduto to exist.
    // With a null sender Qt only prints a warning and the button would do nothing.
    MontarTributosNFe();
    MontarProduto();

    BB_Tributar = new QPushButton(QStringLiteral("&Ler Tributação"), P_Dados());
    BB_Tributar->setObjectName(QStringLiteral("BB_Tributar"));
    raiz->addWidget(BB_Tributar);

    // Turns a handler into a slot that runs inside FuncoesVisuais::Protegido. The returned lambda
    // copies the member pointer, so it stays valid after the constructor has ended.
    const auto protegido = [this](void (TF_GerDoctoFiscalItem::*Acao)()) {
        return [this, Acao] { FuncoesVisuais::Protegido([this, Acao] { (this->*Acao)(); }); };
    };
    connect(CB_CSTICMS, &TComboValores::CloseUp, this,
            protegido(&TF_GerDoctoFiscalItem::CB_CSTICMSChange));
    connect(lcc_CodSitTribPis, &TComboValores::CloseUp, this,
            protegido(&TF_GerDoctoFiscalItem::lcc_CodSitTribPisCloseUp));
    connect(lcc_CodSitTribCofins, &TComboValores::CloseUp, this,
            protegido(&TF_GerDoctoFiscalItem::lcc_CodSitTribCofinsCloseUp));
    connect(RB_Associar, &QRadioButton::clicked, this,
            protegido(&TF_GerDoctoFiscalItem::AssociarOuCadastrar));
    connect(RB_NovoProduto, &QRadioButton::clicked, this,
            protegido(&TF_GerDoctoFiscalItem::AssociarOuCadastrar));
    connect(BB_Tributar, &QPushButton::clicked, this,
            protegido(&TF_GerDoctoFiscalItem::BB_TributarClick));
    // eventFilter hears only from the widgets listed here, so a new branch there also needs its
    // widget in this list. The explicit element type brings edits and combos together as QWidget
    // pointers.
    for (QWidget* w : std::initializer_list<QWidget*>{
             CB_CSTICMS, E_AliqICMS, E_AliquotaIcmsSt, E_AliqIVA, E_BaseCalcPis, E_AliqPis,
             E_ValorPis, E_BaseCalcCofins, E_AliqCofins, E_ValorCofins, E_BaseCalculoIpi,
             E_ValorIpi, E_AliqIpi, lcc_CodSitTrib, lcc_CodSitTribPis})
        w->installEventFilter(this);
}

// Adapts functions that return a query to the list events, which expect it in a reference
// parameter. The functions are captured by value because the events fire long after the arguments
// are gone.
TLookupComboVorstal* TF_GerDoctoFiscalItem::LookupItem(
    QFormLayout* l, TDataSource* Fonte, const QString& Nome, const QString& Campo,
    const QString& Rotulo, std::function<QString(const QString&)> Lista,
    std::function<QString(const QString&)> Busca) {
    TLookupComboVorstal* c = CamposCadastro::Lookup(l, Fonte, Nome, Campo, Rotulo, 0);
    c->SetOnCarregarListaOpcoes(
        [Lista](QString& SQL, const QString& Valor) { SQL = Lista(Valor); });
    // An empty std::function converts to false, so a lookup without its own search query uses the
    // list query for both events.
    const auto busca = Busca ? Busca : Lista;
    c->SetOnCarregarListaOpcoesEdit(
        [busca](QString& SQL, const QString& Valor) { SQL = busca(Valor); });
    return c;
}

// Defined here, where TClientDataSet is a complete type, as the unique_ptr member needs in order
// to delete it.
TF_GerDoctoFiscalItem::~TF_GerDoctoFiscalItem() = default;

void TF_GerDoctoFiscalItem::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TEDoctoFiscalItem::staticMetaObject;
    FTituloFormulario = QStringLiteral("Itens NF-e");
    FHelpContext = QStringLiteral("GerDoctoFiscalItem");
    // The form starts in browse mode, and the number column is cleared because
    // AcertarChaveObjetoFilho assigns the item number itself.
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
}

void TF_GerDoctoFiscalItem::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                    TClientDataSet* DataSet) {
    if (FTipoOperacao != toInclusao || DataSet == nullptr)
        return;
    EDoctoFilhoJanela::CopiarChave(ObjetoPai, DataSet);
    // The number is the record count plus one, so a count of three gives item 4. The original
    // number starts out equal to it.
    const int numero = DataSet->RecordCount() + 1;
    EDoctoFilhoJanela::Gravar(DataSet, QStringLiteral("COD_EDOCTO_FISCAL_ITEM"), numero);
    EDoctoFilhoJanela::Gravar(DataSet, QStringLiteral("NUM_ITEM_ORIGINAL"), numero);
}

// Gives the current row ready for writing, or null when the data set is missing, closed or empty.
// Asking for it has a side effect: a row that is only being browsed enters edit mode. Code that
// merely reads should use Valor instead.
TClientDataSet* TF_GerDoctoFiscalItem::Linha() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    if (ds == nullptr || !ds->Active() || ds->IsEmpty())
        return nullptr;
    // A row being inserted must stay in that state, so Edit is called only when neither state is
    // active.
    if (ds->State() != dsInsert && ds->State() != dsEdit)
        ds->Edit();
    return ds;
}

QString TF_GerDoctoFiscalItem::Valor(const QString& Campo) {
    const TClientDataSet* ds = DS_Dados()->DataSet();
    // Reads without entering edit mode. An unknown column gives an empty string, the same as a
    // column without a value.
    const TField* f = ds != nullptr && ds->Active() ? ds->FindField(Campo) : nullptr;
    return f != nullptr ? f->AsString() : QString();
}

bool TF_GerDoctoFiscalItem::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Evento->type() == QEvent::FocusOut) {
        // Leaving an editor recalculates the tax it belongs to. For PIS and COFINS the flag tells
        // which side was left: true after the rate, false after the amount.
        FuncoesVisuais::Protegido([this, Objeto] {
            if (Objeto == CB_CSTICMS || Objeto == E_AliqICMS || Objeto == E_AliquotaIcmsSt ||
                Objeto == E_AliqIVA)
                RecalcularICMS();
            else if (Objeto == E_AliqPis || Objeto == E_ValorPis)
                CalcularAliqValorPIS(Objeto == E_AliqPis);
            else if (Objeto == E_AliqCofins || Objeto == E_ValorCofins)
                CalcularAlqValorCOFINS(Objeto == E_AliqCofins);
            else if (Objeto == E_BaseCalculoIpi || Objeto == E_ValorIpi || Objeto == lcc_CodSitTrib)
                CalcularAlqValorIPI();
            else if (Objeto == E_AliqIpi)
                E_AliqIpiExit();
            else if (Objeto == lcc_CodSitTribPis)
                lcc_CodSitTribPisExit();
        });
    } else if (Evento->type() == QEvent::FocusIn) {
        // Entering the PIS or COFINS base triggers the same calculation as leaving the amount,
        // before the user types a new base.
        FuncoesVisuais::Protegido([this, Objeto] {
            if (Objeto == E_BaseCalcPis)
                CalcularAliqValorPIS(false);
            else if (Objeto == E_BaseCalcCofins)
                CalcularAlqValorCOFINS(false);
        });
    }
    // The base decides whether the event is consumed; the branches above only react to it, so the
    // editors still get their focus events.
    return TF_CadastroFilhoPadrao::eventFilter(Objeto, Evento);
}

void TF_GerDoctoFiscalItem::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    FuncoesVisuais::Protegido([this] {
        const TEDoctoFiscal* d = EDoctoFilhoJanela::Documento(FObjetoNegocioPai);
        // Either of the two write permissions is enough to confirm. Without a document the button
        // keeps the state the base gave it.
        if (d != nullptr)
            BB_Confirmar()->setEnabled(d->flgEscreveContrib() || d->flgEscreveFiscal());
        // The rest prepares a row that is being altered and does not apply to the other modes.
        if (FTipoOperacao != toAlteracao)
            return;
        HabilitarCampos(
            QStringLiteral("COD_EDOCTO_FISCAL_ITEM;DES_COMPLEMENTAR;UND_ITEM;QTD_ITEM;VLR_ITEM;"
                           "VLR_DESCONTO;VLR_FRETE;VLR_OUTRAS_DESPESAS;FLG_MOVTO;"
                           "COD_FPLANO_CONTAS;COD_ICPROD;"),
            false, false);
        const bool novo = !Valor(QStringLiteral("COD_FPRODUTO_NOVO")).trimmed().isEmpty();
        // A filled COD_FPRODUTO_NOVO marks the item as a new product. setChecked does not emit
        // clicked, so AssociarOuCadastrar does not run and no field is cleared on opening; the
        // new-product editors must therefore be switched by the direct call below.
        RB_NovoProduto->setChecked(novo);
        RB_Associar->setChecked(!novo);
        HabilitarNovoProduto(novo);
        MostrarNCM(Valor(QStringLiteral("COD_FNCM")));
    });
}

void TF_GerDoctoFiscalItem::CB_CSTICMSChange() {
    const QString cst = CB_CSTICMS->Value();
    if (!RecalculoItem::CstInformado(cst))
        return;
    // Text that is not a number leaves ok false, which disables the margin editor whatever the
    // converted value is.
    bool ok = false;
    const qint64 codigo = cst.trimmed().toLongLong(&ok);
    E_AliqIVA->setEnabled(ok && CstComIVA(codigo));
    // A null margin becomes 0 so that the column holds a number. A margin already present is kept,
    // even when the new code disables its editor.
    if (TClientDataSet* ds = Linha())
        if (ds->FieldByName(QStringLiteral("IVA"))->IsNull())
            ds->FieldByName(QStringLiteral("IVA"))->SetAsFloat(0);
}

void TF_GerDoctoFiscalItem::RecalcularICMS() {
    TClientDataSet* ds = Linha();
    if (ds == nullptr || !RecalculoItem::CstInformado(CB_CSTICMS->Value()))
        return;
    const QString iva = E_AliqIVA->text().trimmed();
    // The margin is taken from the editor's text and stored before the calculation, which receives
    // the row and not the widget. Empty text counts as 0, and the value is rounded to four
    // decimals: 40.12346 is stored as 40.1235.
    ds->FieldByName(QStringLiteral("IVA"))
        ->SetAsFloat(iva.isEmpty() ? 0 : FuncoesBasicas::Arredondar(StrToFloat(iva), 4));
    TCalculoImposto calculo(FConexaoServidor);
    RecalculoItem::ICMS(calculo, *ds, Valor(QStringLiteral("COD_FSISTEMA")));
}

// DaAliquota is true when the user leaves the rate, and false when the call comes from the amount,
// the base or the CST; it is passed on to RecalculoItem::PIS unchanged.
void TF_GerDoctoFiscalItem::CalcularAliqValorPIS(bool DaAliquota) {
    TClientDataSet* ds = DS_Dados()->DataSet();
    if (ds == nullptr || !ds->Active())
        return;
    if (!E_BaseCalcPis->text().trimmed().isEmpty() && !E_ValorPis->text().trimmed().isEmpty())
        return;
    TCalculoPISCOFINS calculo(FConexaoServidor);
    RecalculoItem::PIS(calculo, *Linha(), Valor(QStringLiteral("COD_FSISTEMA")), DaAliquota);
}

void TF_GerDoctoFiscalItem::CalcularAlqValorCOFINS(bool DaAliquota) {
    // An empty data set ends the method here, before a calculation object is created.
    TClientDataSet* ds = Linha();
    if (ds == nullptr)
        return;
    TCalculoPISCOFINS calculo(FConexaoServidor);
    RecalculoItem::COFINS(calculo, *ds, Valor(QStringLiteral("COD_FSISTEMA")), DaAliquota);
}

void TF_GerDoctoFiscalItem::CalcularAlqValorIPI() {
    // E_AliqIpiExit makes the opposite test, so for a given code just one of the two methods acts.
    // Testing before Linha keeps an untaxed row out of edit mode.
    if (!RecalculoItem::IpiTributado(lcc_CodSitTrib->Value()))
        return;
    TClientDataSet* ds = Linha();
    if (ds == nullptr)
        return;
    TCalculoIPI calculo(FConexaoServidor);
    RecalculoItem::IPIEditor(calculo, *ds, Valor(QStringLiteral("COD_FSISTEMA")));
}

void TF_GerDoctoFiscalItem::E_AliqIpiExit() {
    if (RecalculoItem::IpiTributado(lcc_CodSitTrib->Value()))
        return;
    TClientDataSet* ds = Linha();
    if (ds == nullptr)
        return;
    // The rate is a percentage: 5 on a base of 200.00 gives 10.00, and 10 on 33.33 gives 3.333,
    // stored as 3.33.
    const double valor = ds->FieldByName(QStringLiteral("ALQ_IPI"))->AsFloat() / 100.0 *
                         ds->FieldByName(QStringLiteral("VLR_BASE_CALC_IPI"))->AsFloat();
    ds->FieldByName(QStringLiteral("VLR_IPI"))->SetAsFloat(FuncoesBasicas::Arredondar(valor, 2));
}

// Shared by PIS and COFINS. Sufixo completes the column names, so "PIS" addresses ALQ_PIS and
// VLR_PIS, and the caller passes the editors that belong to the same tax.
void TF_GerDoctoFiscalItem::CstCloseUp(TLookupComboVorstal* Lista, const QString& Sufixo,
                                       TDBEditVorstal* Aliquota, TDBEditVorstal* ValorEdit,
                                       TDBEditVorstal* QtdBase, TDBEditVorstal* QtdAliq,
                                       TDBEditVorstal* NatRec) {
    if (Lista->Value().trimmed().isEmpty())
        return;
    const QString aliquota = ColunaDaEscolha(Lista, QStringLiteral("ALIQUOTA"));
    const QString porQuantidade = ColunaDaEscolha(Lista, QStringLiteral("flg_und_qtd"));
    const QString natureza = ColunaDaEscolha(Lista, QStringLiteral("flg_nat_rec"));
    // Three empty answers mean that the list gave nothing for this code, so the row and the
    // editors stay as they were.
    if (aliquota.isEmpty() && porQuantidade.isEmpty() && natureza.isEmpty())
        return;
    TClientDataSet* ds = Linha();
    if (ds == nullptr)
        return;
    // A code without a rate stores null, which keeps "no rate" apart from a rate of 0.
    ds->FieldByName(QStringLiteral("ALQ_") + Sufixo)
        ->SetValue(aliquota.isEmpty() ? QVariant() : QVariant(aliquota));
    // "S" switches the tax to calculation by quantity. The two pairs of editors are set to
    // opposite states, so percentage and quantity cannot both be typed.
    const bool quantidade = porQuantidade == QLatin1String("S");
    Aliquota->setEnabled(!quantidade);
    ValorEdit->setEnabled(!quantidade);
    QtdBase->setEnabled(quantidade);
    QtdAliq->setEnabled(quantidade);
    // Clears what the percentage calculation left behind and also overrides the rate stored above:
    // a list rate of 1.65 with "S" ends as 0.
    if (quantidade) {
        ds->FieldByName(QStringLiteral("ALQ_") + Sufixo)->SetAsFloat(0);
        ds->FieldByName(QStringLiteral("VLR_") + Sufixo)->SetAsFloat(0);
    }
    NatRec->setEnabled(natureza == QLatin1String("S"));
}

// The order matters. The PIS columns are settled first, then the exit handler copies the code to
// COFINS, and only then can the COFINS handler run, since it stops when the COFINS code is empty.
void TF_GerDoctoFiscalItem::lcc_CodSitTribPisCloseUp() {
    if (Valor(QStringLiteral("COD_FCST_PIS")).trimmed().isEmpty())
        return;
    CstCloseUp(lcc_CodSitTribPis, QStringLiteral("PIS"), E_AliqPis, E_ValorPis, E_QtdBaseCalculoPis,
               E_QtdAliPis, E_Nat_Rec_Pis);
    lcc_CodSitTribPisExit();
    lcc_CodSitTribCofinsCloseUp();
}

// Runs both when the PIS list closes and when the focus leaves it, so a code that was typed
// reaches COFINS as well.
void TF_GerDoctoFiscalItem::lcc_CodSitTribPisExit() {
    const QString cst = lcc_CodSitTribPis->Value();
    TClientDataSet* ds = Linha();
    if (ds == nullptr)
        return;
    // An emptied PIS code empties the COFINS code too, as null and not as an empty string.
    ds->FieldByName(QStringLiteral("COD_FCST_COFINS"))
        ->SetValue(cst.isEmpty() ? QVariant() : QVariant(cst));
    // The COFINS list is loaded for the copied code, because CstCloseUp takes the rate and the
    // flags from that list's rows.
    lcc_CodSitTribCofins->SetarValorPadrao(TCST_COFINS::SQLComboCSTcofinsPorTipoDoctoFiscal(
        QStringLiteral("2"), Valor(QStringLiteral("FLG_EMITENTE")), cst, ContribuinteLogado()));
    if (RecalculoItem::CstInformado(cst))
        CalcularAliqValorPIS(false);
}

void TF_GerDoctoFiscalItem::lcc_CodSitTribCofinsCloseUp() {
    // Reads the row's column, not the combo, because the code may just have been copied there from
    // PIS.
    if (Valor(QStringLiteral("COD_FCST_COFINS")).trimmed().isEmpty())
        return;
    CstCloseUp(lcc_CodSitTribCofins, QStringLiteral("COFINS"), E_AliqCofins, E_ValorCofins,
               E_QtdBaseCalculoCofins, E_QtdAliCofins, E_Nat_Rec_Cofins);
}

void TF_GerDoctoFiscalItem::AssociarOuCadastrar() {
    const bool novo = RB_NovoProduto->isChecked();
    HabilitarNovoProduto(novo);
    TClientDataSet* ds = Linha();
    if (ds == nullptr)
        return;
    // Clearing the new code is what makes showEvent select RB_Associar when the item is opened
    // again.
    if (!novo) {
        ds->FieldByName(QStringLiteral("COD_FPRODUTO_NOVO"))->Clear();
        return;
    }
    // The link to an existing product is dropped, and COD_FPRODUTO stays empty until
    // BB_ConfirmarClick fills it.
    ds->FieldByName(QStringLiteral("COD_FPRODUTO"))->Clear();
    ds->FieldByName(QStringLiteral("DES_PRODUTO"))->Clear();
    // A new code that is already there is kept; an empty one is proposed from COD_ICPROD.
    if (ds->FieldByName(QStringLiteral("COD_FPRODUTO_NOVO"))->AsString().isEmpty())
        ds->FieldByName(QStringLiteral("COD_FPRODUTO_NOVO"))
            ->SetValue(ds->FieldByName(QStringLiteral("COD_ICPROD"))->Value());
}

void TF_GerDoctoFiscalItem::MostrarNCM(const QString& NCM) {
    const QString ncm = NCM.trimmed();
    // The list is reloaded only when it does not already stand on this code, which saves a query
    // when the user has just picked it.
    if (!ncm.isEmpty() && ColunaDaEscolha(LC_NCM, QStringLiteral("CHAVE_COMBO")) != ncm)
        LC_NCM->SetarValorPadrao(TTIPI::SQLComboNCM(ncm));
    // Read after the possible reload, so the description belongs to the code now shown. A code the
    // list does not know leaves the memo empty.
    M_NCM->setPlainText(ncm.isEmpty() ? QString()
                                      : ColunaDaEscolha(LC_NCM, QStringLiteral("Desc_Completa")));
}

void TF_GerDoctoFiscalItem::LC_NCMCloseUp() {
    MostrarNCM(LC_NCM->Value());
    const QString tipi = ColunaDaEscolha(LC_NCM, QStringLiteral("COD_FTIPI"));
    // Linha is asked for only when the list supplied a TIPI code; otherwise the row is not put
    // into edit mode and its COD_FTIPI stays.
    TClientDataSet* ds = tipi.isEmpty() ? nullptr : Linha();
    if (ds != nullptr)
        ds->FieldByName(QStringLiteral("COD_FTIPI"))->SetValue(tipi);
}

void TF_GerDoctoFiscalItem::BB_TributarClick() {
    // Asks first because the copy below overwrites the entry taxes in the row, including
    // corrections made by hand.
    if (TMensagemPadrao::mensagem(
            QStringLiteral("Esta operação recuperará a mais recente tributação de entrada para "
                           "este produto.  \r\n>>> Confirma a atualização dos tributos de "
                           "entrada?"),
            QString(), tmpConfirmacao) != trmConfirmar)
        return;
    // The page is shown before the search so that CB_OperPrest can take the focus if nothing is
    // found.
    PC_Tributos->setCurrentWidget(TS_TribEntrada);
    TRetornaUltimaTransacao ultima(FConexaoServidor);
    // The reference date comes from the database server, so a wrong clock on the workstation does
    // not shift the search.
    ultima.dta_mov_atual = TDateTime::FromQDate(FConexaoServidor->PegarDataServidorBD());
    ultima.cod_fcontribuinte = ContribuinteLogado();
    ultima.cod_festabelecimento = Valor(QStringLiteral("COD_FESTABELECIMENTO"));
    ultima.cod_fparticipante = Valor(QStringLiteral("COD_FPARTICIPANTE"));
    ultima.cod_ftipo_ativ_item = Valor(QStringLiteral("COD_FTIPO_ATIV_ITEM"));
    ultima.cod_fproduto = Valor(QStringLiteral("COD_FPRODUTO"));
    // The search uses the _DIF columns, the issuer's side of the item, because the entry columns
    // are the ones about to be replaced.
    ultima.cfop = Valor(QStringLiteral("COD_FCFOP_DIF"));
    ultima.csticms = Valor(QStringLiteral("COD_FCST_ICMS_DIF"));
    // Limits the search to a base of 360 days and asks for a single movement.
    ultima.num_dias_base_consulta = 360;
    ultima.num_registros_retornados = 1;
    ultima.flg_docto_fiscal = QStringLiteral("2");
    FConexaoServidor->AbrirSQL(ultima.SQLUltimosMovimentos(), *FEntradas, false, 1);
    // Nothing found leaves the row untouched: the user is told and placed on the CFOP to enter the
    // taxes by hand.
    if (FEntradas->IsEmpty()) {
        TMensagemPadrao::mensagem(
            QStringLiteral("Não existem tributações de entrada para este produto!\r\n >> É "
                           "necessário informar! <<"),
            QString(), tmpAlerta);
        CB_OperPrest->setFocus();
        return;
    }
    FEntradas->First();
    // Fetched after the search, so a search without result does not put the row into edit mode.
    TClientDataSet* ds = Linha();
    if (ds == nullptr)
        return;
    for (const char* c : {"cod_fcfop",
                          "cod_fcst_icms",
                          "cod_fcst_ipi",
                          "cod_fcst_pis",
                          "cod_fcst_cofins",
                          "cod_fnatureza_operacao",
                          "vlr_base_calc_icms",
                          "alq_icms",
                          "vlr_icms",
                          "vlr_base_calc_icms_st",
                          "alq_icms_st",
                          "vlr_icms_st",
                          "flg_apur_ipi",
                          "cod_fenquadramento",
                          "vlr_base_calc_ipi",
                          "alq_ipi",
                          "vlr_ipi",
                          "vlr_base_calc_pis",
                          "alq_pis",
                          "qtd_base_calc_pis",
                          "alq_pis_qtd",
                          "vlr_pis",
                          "vlr_base_calc_cofins",
                          "alq_cofins",
                          "qtd_base_calc_cofins",
                          "alq_cofins_qtd",
                          "vlr_cofins",
                          "vlr_icms_outros",
                          "vlr_icms_isentos",
                          "cod_fplano_contas",
                          "cod_fcentro_custo"}) {
        // Source and target share the column name. A column missing on either side is skipped and
        // the remaining ones are still copied, so the list may name columns that one of the data
        // sets lacks.
        const TField* origem = FEntradas->FindField(QLatin1String(c));
        TField* destino = ds->FindField(QLatin1String(c));
        if (origem != nullptr && destino != nullptr)
            destino->SetValue(origem->Value());
    }
}

void TF_GerDoctoFiscalItem::BB_ConfirmarClick() {
    // The base confirmation comes first; the steps below complete the row it leaves behind, and an
    // exception there skips them all.
    TF_CadastroFilhoPadrao::BB_ConfirmarClick();
    TClientDataSet* ds = DS_Dados()->DataSet();
    if (ds == nullptr || !ds->Active() || ds->IsEmpty())
        return;
    if (TClasseNegocioFilho* item = ObjetoNegocioFilho()) {
        // The business object must receive the row's values before it validates, or it would judge
        // older ones. Its message is read after the validation and stored in the row.
        item->DataSetToAtributo(ds);
        item->EfetuarValidacao();
        EDoctoFilhoJanela::Gravar(ds, QStringLiteral("des_log_msg"),
                                  item->property("des_log_msg").toString());
    }
    // For a new product the code, description and unit are taken from the row's own incoming
    // columns, filling the product fields that AssociarOuCadastrar cleared.
    if (RB_NovoProduto->isChecked()) {
        EDoctoFilhoJanela::Gravar(ds, QStringLiteral("COD_FPRODUTO"),
                                  Valor(QStringLiteral("cod_icprod")));
        EDoctoFilhoJanela::Gravar(ds, QStringLiteral("DES_PRODUTO"),
                                  Valor(QStringLiteral("des_ixprod")));
        EDoctoFilhoJanela::Gravar(ds, QStringLiteral("UND_ITEM"),
                                  Valor(QStringLiteral("cod_iucom")));
    }
    // Post applies only to a row in insert or edit mode; the row may already be posted if nothing
    // above changed it.
    if (ds->State() == dsInsert || ds->State() == dsEdit)
        ds->Post();
    // Comes last so that the replication starts from the posted row, with the message and the
    // product data in place.
    ReplicaItem::Replicar(*ds, FConexaoServidor);
}
