/*
 * Builds and runs the window that edits a Z reduction and shows its coupons and their items. The
 * edits are bound to the window's dataset. ParametrizarListaObjetosFilhos copies the record into
 * the business object and loads the coupons, then the items; after that, a move in the coupon list
 * sets num_coo_sel and reads the items again. LigarListaItens switches that link, and it is off
 * while coupons are filled in or scanned. When the inconsistency viewer opens the window, it also
 * holds the viewer's dataset and marks the coupons and items named there.
 */
#include "U_CadDoctoECF.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "U_CadMovtoECF.h"
#include "U_ClientDataSet.h"
#include "U_CupomECF.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBGridVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_ECF.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesVisuais.h"
#include "U_JanelaECF.h"
#include "U_JanelaMdi.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_MensagemPadrao.h"
#include "U_MovtoECF.h"
#include "U_ReducaoZ.h"

namespace {

// BB_IncluirClick stores this in COD_FSISTEMA of a reduction entered by hand.
const QString kSistemaReducaoZ = QStringLiteral("LEDRAVON01");

// The window the inconsistency viewer opened, while it is open.
QPointer<TF_CadDoctoECF> JanelaAcertoECF;

// The coupon frame: its buttons and grid answer through the window.
class TFrameCupomECF : public TF_FrameBase {
  public:
    // The frame sits inside the window that creates it, so it keeps a plain pointer and does not
    // own the window.
    TFrameCupomECF(TF_CadDoctoECF* Janela, QWidget* parent)
        : TF_FrameBase(parent), janela_(Janela) {}
    // Both clicks replace the base frame's handling altogether: the window numbers a new coupon
    // itself, and deletion works on the coupon's items.
    void TB_IncluirClick() override { janela_->CupomIncluirClick(); }
    void TB_ExcluirClick() override { janela_->CupomExcluirClick(); }
    // A coupon has no editor of its own.
    void DBG_FilhoDblClick() override {}

  private:
    TF_CadDoctoECF* janela_;
};

// Compares key texts without regard to blanks at either end. Case and leading zeros still count:
// "7 " equals "7", but "007" does not.
bool MesmoTextoECF(const QString& a, const QString& b) {
    return a.trimmed() == b.trimmed();
}

}  // namespace

TF_CadDoctoECF::TF_CadDoctoECF(QWidget* parent) : TF_CadastroPadrao(parent) {
    setObjectName(QStringLiteral("F_CadDoctoECF"));
    setWindowTitle(QStringLiteral("Documentos ECF"));
    PC_Dados()->setTabText(PC_Dados()->indexOf(TS_DadosPrincipais()),
                           QStringLiteral("Dados Principais"));
    MontarDadosPrincipais();
    MontarCupons();
}

// Differs from the other constructor only in the record limit passed to the base. The building
// steps are written out in both, so a change to one belongs in the other as well.
// AcertaInconsistencia uses this one with a limit of 1.
TF_CadDoctoECF::TF_CadDoctoECF(QWidget* parent, int ANumMaximoRegistros)
    : TF_CadastroPadrao(parent, ANumMaximoRegistros) {
    setObjectName(QStringLiteral("F_CadDoctoECF"));
    setWindowTitle(QStringLiteral("Documentos ECF"));
    PC_Dados()->setTabText(PC_Dados()->indexOf(TS_DadosPrincipais()),
                           QStringLiteral("Dados Principais"));
    MontarDadosPrincipais();
    MontarCupons();
}

// Qt drops the connections of this object only in the QObject destructor, after this class's part
// is gone. A DataChange raised in between would run ListaItens on a half-destroyed window, so the
// link is cut here.
TF_CadDoctoECF::~TF_CadDoctoECF() {
    LigarListaItens(false);
}

// Creates an edit bound to one column and adds it as the next row of the form, so the order of the
// calls is the order on screen. P_Dados owns the edit; the returned pointer is only for reaching
// it later.
TDBEditVorstal* TF_CadDoctoECF::NovoEdit(QFormLayout* Layout, const QString& Nome,
                                         const QString& Campo, const QString& Rotulo) {
    auto* e = new TDBEditVorstal(P_Dados());
    e->setObjectName(Nome);
    e->SetDataSource(DS_Dados());
    e->SetDataField(Campo);
    Layout->addRow(Rotulo, e);
    return e;
}

void TF_CadDoctoECF::MontarDadosPrincipais() {
    auto* f = new QFormLayout(P_Dados());
    const auto lookup = [this, f](const QString& nome, const QString& campo,
                                  const QString& rotulo) {
        auto* combo = new TLookupComboVorstal(P_Dados());
        combo->setObjectName(nome);
        combo->SetDataSource(DS_Dados());
        combo->SetDataField(campo);
        // Without the data module the combo is built all the same, just with no connector.
        if (DM_Dados != nullptr)
            combo->SetZQConector(DM_Dados->ZQC_Dados());
        combo->SetNumMinCaracteres(0);
        combo->SetCodOpcaoNenhumDefault(QStringLiteral("0"));
        f->addRow(rotulo, combo);
        return combo;
    };
    lccEstabelecimento =
        lookup(QStringLiteral("lccEstabelecimento"), QStringLiteral("COD_FESTABELECIMENTO"),
               QStringLiteral("Estabelecimento"));
    // Serves both the normal and the editing load of the options. The taxpayer is asked for each
    // time the SQL is needed, not once when the window is built.
    const auto estabelecimentos = [](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(
            DoctoFiscalFilhoJanela::ContribuinteLogado(), Valor);
    };
    lccEstabelecimento->SetOnCarregarListaOpcoes(estabelecimentos);
    lccEstabelecimento->SetOnCarregarListaOpcoesEdit(estabelecimentos);
    lccECF =
        lookup(QStringLiteral("lccECF"), QStringLiteral("NUM_ECF"), QStringLiteral("Caixa ECF"));
    // Reads the establishment from the current record on each call, so the boxes offered are those
    // of the establishment chosen at that moment.
    const auto ecfs = [this](QString& SQL, const QString& Valor) {
        SQL = TECF::SQLComboECF(DoctoFiscalFilhoJanela::ContribuinteLogado(),
                                JanelaECF::TextoCampo(CDS_Dados(), "COD_FESTABELECIMENTO"), Valor,
                                bdOracle);
    };
    lccECF->SetOnCarregarListaOpcoes(ecfs);
    lccECF->SetOnCarregarListaOpcoesEdit(ecfs);
    // The units come keyed "007"; the column holds the number 7.
    connect(lccECF->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int Primeira, int Ultima) {
                // Runs over the inserted rows, both ends included. setItemData changes existing
                // rows and inserts none, so the handler does not set itself off again.
                for (int i = Primeira; i <= Ultima; ++i) {
                    bool ok = false;
                    // Without this the key "007" would not equal the column's text "7" and the
                    // combo would not find its option. A key that is not a number clears ok and
                    // keeps its text.
                    const qint64 numero = lccECF->itemData(i).toString().toLongLong(&ok);
                    if (ok)
                        lccECF->setItemData(i, QString::number(numero));
                }
            });

    E_Data = new TDBDateTimeEditVorstal(P_Dados());
    E_Data->setObjectName(QStringLiteral("E_Data"));
    E_Data->SetDataSource(DS_Dados());
    E_Data->SetDataField(QStringLiteral("DTA_REDUCAOZ"));
    f->addRow(QStringLiteral("Data "), E_Data);
    E_ReducaoZ = NovoEdit(f, QStringLiteral("E_ReducaoZ"), QStringLiteral("MAPA_ID"),
                          QStringLiteral("Redução Z"));
    E_CRO = NovoEdit(
        f, QStringLiteral("E_CRO"), QStringLiteral("NUM_CRO"),
        QStringLiteral("Posição do contador de Reinício de operação (CRO)..............:"));
    E_CRZ =
        NovoEdit(f, QStringLiteral("E_CRZ"), QStringLiteral("NUM_CRZ"),
                 QStringLiteral("Posição do Contador Redução Z  (CRZ)..........................:"));
    E_COOIni =
        NovoEdit(f, QStringLiteral("E_COOIni"), QStringLiteral("NUM_COO_INI"),
                 QStringLiteral("Número do Contador de Ordem de Operação Inicial  (COO Ini)...:"));
    E_COOFin =
        NovoEdit(f, QStringLiteral("E_COOFin"), QStringLiteral("NUM_COO_FIN"),
                 QStringLiteral("Número do Contador de Ordem de Operação Final  (COO Fin)......:"));
    const QList<std::pair<const char*, const char*>> valores = {
        {"VLR_GT_INI", "Valor do Grande Total Inicial (GT INI)......................:"},
        {"VLR_GT_FIN", "Valor do Grande Total Final  (GT FIN)........................:"},
        {"VLR_BRUTO", "Valor da Venda Bruta (VL BRT)..................................:"},
        {"VLR_CANCELADO", "Valor dos Cancelamentos (VL CANC)........................:"},
        {"VLR_CONTABIL", "Valor Contábil (Venda líquida)...............................:"},
        {"VLR_ICMS_ISENTO", "Valor das Saídas Isentas de ICMS (VL ISEN)...............:"},
        {"VLR_ICMS_ST",
         "Valor das saídas de mercadorias adquiridas com substituição "
         "tributária (VL ICMS ST).:"},
    };
    // These edits are not kept in members; each gets an object name made from its column, such as
    // E_VLR_GT_INI, by which it can be found. The captions have accents and are read as UTF-8, the
    // column names are plain ASCII.
    for (const auto& [campo, rotulo] : valores)
        NovoEdit(f, QStringLiteral("E_") + QString::fromLatin1(campo), QString::fromLatin1(campo),
                 QString::fromUtf8(rotulo));

    // The taxable bases per rate, side by side under their rates.
    auto* grade = new QGridLayout();
    grade->addWidget(new QLabel(QStringLiteral("Alíquota ICMS"), P_Dados()), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Valor Base Cálculo ICMS"), P_Dados()), 1, 0);
    int coluna = 1;
    // The rate text makes the caption, the object name and the column name: "7" gives "7%",
    // E_ICMS_7 and VLR_ICMS_7. A new rate therefore needs a column named in the same way.
    for (const char* aliquota : {"7", "12", "18", "25"}) {
        const QString a = QString::fromLatin1(aliquota);
        grade->addWidget(new QLabel(a + QLatin1Char('%'), P_Dados()), 0, coluna);
        auto* e = new TDBEditVorstal(P_Dados());
        e->setObjectName(QStringLiteral("E_ICMS_") + a);
        e->SetDataSource(DS_Dados());
        e->SetDataField(QStringLiteral("VLR_ICMS_") + a);
        // The column number goes up only after the edit is placed, which keeps each edit under its
        // own rate.
        grade->addWidget(e, 1, coluna++);
    }
    f->addRow(grade);
    NovoEdit(f, QStringLiteral("E_VLR_IMPOSTO"), QStringLiteral("VLR_IMPOSTO"),
             QStringLiteral("Valor do Imposto (VL ICMS)....................................:"));
}

// Builds the Cupons page with the coupons above their items. The frames stay unbound here; they
// get their lists in ParametrizarListaObjetosFilhos, which is why ListaCupons checks the binding
// first.
void TF_CadDoctoECF::MontarCupons() {
    TS_Cupons = new QWidget(PC_Dados());
    TS_Cupons->setObjectName(QStringLiteral("TS_Cupons"));
    auto* l = new QVBoxLayout(TS_Cupons);
    FM_Cupom = new TFrameCupomECF(this, TS_Cupons);
    FM_Cupom->setObjectName(QStringLiteral("FM_Cupom"));
    FM_Cupom->L_TituloFilho()->setText(QStringLiteral("Cupom ECF"));
    // TB_Alterar is hidden because there is no form in which to change a coupon.
    FM_Cupom->TB_Alterar()->hide();
    l->addWidget(FM_Cupom, 1);
    // The items use the plain frame, so their buttons keep the base behaviour. The stretch factors
    // 1 and 2 give them twice the share of the height that the coupons get.
    FM_ItensCupom = new TF_FrameBase(TS_Cupons);
    FM_ItensCupom->setObjectName(QStringLiteral("FM_ItensCupom"));
    FM_ItensCupom->L_TituloFilho()->setText(QStringLiteral("Itens do Cupom"));
    l->addWidget(FM_ItensCupom, 2);
    PC_Dados()->addTab(TS_Cupons, QStringLiteral("Cupons"));
}

// The base is configured first, so the values set below are the ones that remain. FClasseObjeto
// names the business class this window works on, the same one ReducaoZ() casts to, and the
// automatic period filter is pointed at the date of the reduction.
void TF_CadDoctoECF::ConfigurarFormulario() {
    TF_CadastroPadrao::ConfigurarFormulario();
    FClasseObjeto = &TReducaoZ::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Documentos ECF [Redução Z]");
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
    FHelpContext = QStringLiteral("DoctoECF");
    E_NomeCampoFiltroPeriodoAutomatico()->setText(QStringLiteral("DTA_REDUCAOZ"));
}

// Null when the form has no business object yet or holds one of another class.
TReducaoZ* TF_CadDoctoECF::ReducaoZ() const {
    return qobject_cast<TReducaoZ*>(ObjetoNegocioFormulario());
}

// Hides each list column that is not named below. The hidden ones, such as FLG_STATUS_REG and
// DES_ECF, stay in the dataset and can still be read by code. A column added to the list query
// needs its name here to be seen.
void TF_CadDoctoECF::FormatarCamposLista(TField* Campo) {
    TF_CadastroPadrao::FormatarCamposLista(Campo);
    if (Campo == nullptr)
        return;
    static const QStringList visiveis = {QStringLiteral("COD_FESTABELECIMENTO"),
                                         QStringLiteral("NUM_ECF"),
                                         QStringLiteral("NUM_FAB_ECF"),
                                         QStringLiteral("MAPA_ID"),
                                         QStringLiteral("DTA_REDUCAOZ"),
                                         QStringLiteral("NUM_CRO"),
                                         QStringLiteral("NUM_CRZ"),
                                         QStringLiteral("NUM_COO_INI"),
                                         QStringLiteral("NUM_COO_FIN"),
                                         QStringLiteral("VLR_GT_INI"),
                                         QStringLiteral("VLR_GT_FIN"),
                                         QStringLiteral("VLR_BRUTO"),
                                         QStringLiteral("VLR_CONTABIL"),
                                         QStringLiteral("VLR_ICMS_7"),
                                         QStringLiteral("VLR_ICMS_12"),
                                         QStringLiteral("VLR_ICMS_18"),
                                         QStringLiteral("VLR_ICMS_25"),
                                         QStringLiteral("VLR_ICMS_ST"),
                                         QStringLiteral("VLR_ICMS_ISENTO"),
                                         QStringLiteral("VLR_IMPOSTO"),
                                         QStringLiteral("VLR_CANCELADO")};
    const QString n = Campo->FieldName().toUpper();
    Campo->SetVisible(visiveis.contains(n));
    if (n == QLatin1String("NUM_ECF") || n == QLatin1String("NUM_FAB_ECF"))
        Campo->SetDisplayWidth(4);
    else if (n == QLatin1String("DTA_REDUCAOZ"))
        Campo->SetDisplayWidth(10);
}

// Sets a column of the current record and passes over a name the dataset does not have, so the
// defaults may name columns that a given query leaves out.
void TF_CadDoctoECF::Definir(const char* Campo, const QVariant& Valor) {
    if (TField* f = CDS_Dados()->FindField(QString::fromLatin1(Campo)))
        f->SetValue(Valor);
}

void TF_CadDoctoECF::BB_IncluirClick() {
    TF_CadastroPadrao::BB_IncluirClick();
    // The base decides whether an insertion really starts. If it did not, the defaults below would
    // overwrite the values of an existing record.
    if (FTipoOperacao != toInclusao)
        return;
    const QString contribuinte = DoctoFiscalFilhoJanela::ContribuinteLogado();
    Definir("COD_FCONTRIBUINTE", contribuinte);
    Definir("COD_FSISTEMA", kSistemaReducaoZ);
    // Status 1 is what the list query shows as "1. Inserido".
    Definir("FLG_STATUS_REG", 1);
    for (const char* campo :
         {"NUM_ECF", "LJ_ASSOCIACAO", "LJ_CODIG", "MAPA_ID", "NUM_COO_INI", "VLR_GT_INI",
          "VLR_GT_FIN", "VLR_BRUTO", "VLR_CONTABIL", "VLR_ICMS_7", "VLR_ICMS_12", "VLR_ICMS_18",
          "VLR_ICMS_25", "VLR_ICMS_ST", "VLR_ICMS_ISENTO", "VLR_IMPOSTO", "VLR_CANCELADO"})
        Definir(campo, 0);
    // If the new record already has an establishment, the combo is given the query for that single
    // key so that it can show it.
    const QString estabelecimento = JanelaECF::TextoCampo(CDS_Dados(), "COD_FESTABELECIMENTO");
    if (!estabelecimento.isEmpty())
        lccEstabelecimento->SetarValorPadrao(
            TEstabelecimento::SQLComboEstabelecimentoChave(contribuinte, estabelecimento));
    // A disabled combo cannot take the focus, so it stays where the base left it.
    if (lccEstabelecimento->isEnabled())
        lccEstabelecimento->setFocus();
}

// Switches the link from the coupon list to the item list. The old connection is always dropped
// first, so switching on twice still leaves one reload per move, and switching off twice does no
// harm.
void TF_CadDoctoECF::LigarListaItens(bool Ligar) {
    if (ligacaoListaItens_)
        disconnect(ligacaoListaItens_);
    ligacaoListaItens_ = {};
    if (Ligar && FM_Cupom != nullptr)
        ligacaoListaItens_ =
            connect(FM_Cupom->DS_Dados(), &TDataSource::DataChange, this, [this](TField* Campo) {
                // A coupon's values changing leaves the selected coupon as it was.
                if (Campo == nullptr)
                    FuncoesVisuais::Protegido([this] { ListaItens(); });
            });
}

// Binds the record's coupons and items to the two frames. The order matters: the object is loaded
// first because the lists hang from it, then the coupons, then the choice of the first coupon, and
// last the items, which depend on that choice.
void TF_CadDoctoECF::ParametrizarListaObjetosFilhos() {
    TReducaoZ* reducao = ReducaoZ();
    if (reducao == nullptr)
        return;
    TClientDataSet* ds = CDS_Dados();
    // On insertion, or when there is no current row, the object is not loaded from the dataset.
    if (FTipoOperacao != toInclusao && ds->Active() && !ds->IsEmpty())
        reducao->DataSetToAtributo(ds);
    // Forgets the coupon selected in the previous record. If this record has no coupons, the zero
    // stays and the items are read for no coupon.
    reducao->num_coo_sel = 0;

    // Loading the list and moving its cursor would raise DataChange and read items while the
    // frames are only partly bound.
    LigarListaItens(false);
    TListaFilhos* cupons = reducao->ListaDoctoECFCupom();
    // A record being inserted has nothing stored yet, so its list is emptied instead of read. The
    // items below follow the same rule.
    if (FTipoOperacao == toInclusao)
        cupons->LimparFilho();
    else
        cupons->LerFilhos();
    FM_Cupom->SetObjetoNegocioPai(reducao);
    FM_Cupom->SetListaFilhos(cupons);
    FM_Cupom->SetClasseObjetoFilho(&TCupomECF::staticMetaObject);
    // No form class, in keeping with the empty double click of TFrameCupomECF.
    FM_Cupom->SetClasseFormularioFilho(nullptr);
    FM_Cupom->AtualizarFrame();
    JanelaECF::Colunas(cupons->DataSetControle(),
                       {{"COD_FESTABELECIMENTO", "Estabelecimento"},
                        {"NUM_ECF", "ECF"},
                        {"NR_SEQ_OPER", "Cupom"},
                        {"DTA_MOVTO_ECF", "Data"},
                        {"NUM_ITENS", "Itens"},
                        {"VLR_ITEM", "$ Cupom"},
                        {"VLR_PIS", "$ PIS"},
                        {"VLR_COFINS", "$ COFINS"},
                        {"VLR_ICMS", "$ ICMS"},
                        {"VLR_CANCELADO", "$ Cancelado"}},
                       FCDS_ItensInconsistencia != nullptr);
    TClientDataSet* linhasCupom = cupons->DataSetControle();
    linhasCupom->First();
    // Selects the first coupon by hand, because the link that normally does so is still off.
    if (linhasCupom->Active() && !linhasCupom->Eof())
        reducao->num_coo_sel =
            JanelaECF::NumeroDoTexto(JanelaECF::TextoCampo(linhasCupom, "NR_SEQ_OPER"));
    LigarListaItens(true);

    // Read only after num_coo_sel is set, so that the items are those of the coupon shown as
    // current.
    TListaFilhos* itens = reducao->ListaDoctoECFCupomItens();
    if (FTipoOperacao == toInclusao)
        itens->LimparFilho();
    else
        itens->LerFilhos();
    FM_ItensCupom->SetObjetoNegocioPai(reducao);
    FM_ItensCupom->SetListaFilhos(itens);
    FM_ItensCupom->SetClasseObjetoFilho(&TMovtoECF::staticMetaObject);
    FM_ItensCupom->SetClasseFormularioFilho(&TF_CadMovtoECF::staticMetaObject);
    FM_ItensCupom->AtualizarFrame();
    JanelaECF::Colunas(itens->DataSetControle(),
                       {{"NUM_ITEM", "Item"},
                        {"COD_FPRODUTO", "Produto"},
                        {"DES_PRODUTO", "Descrição"},
                        {"COD_FCFOP", "CFOP"},
                        {"QTD_ITEM", "Quant."},
                        {"UND_MVTO_ECF", "Unid."},
                        {"VLR_ITEM", "Valor"},
                        {"COD_FBARRAS", "GTIN"},
                        {"COD_FNCM", "NCM"},
                        {"COD_FTIPI", "EX"},
                        {"NUM_TOT_ECF", "TTZ"},
                        {"FLG_IND_TRIB", "TTB"}},
                       true);
    itens->DataSetControle()->First();
    // Marks come last, once the item rows are loaded and the frame is bound.
    MarcarItensInconsistentes();
}

// Gives the coupon list, or null while it is not ready to use. A non-null answer also proves that
// ReducaoZ() is not null, and ListaItens and BB_GravarClick rely on that.
TListaFilhos* TF_CadDoctoECF::ListaCupons() const {
    TReducaoZ* reducao = ReducaoZ();
    // Only once the record's lists are bound to the frames.
    if (reducao == nullptr || FM_Cupom->ListaFilhos() != reducao->ListaDoctoECFCupom())
        return nullptr;
    return reducao->ListaDoctoECFCupom();
}

// Shows the items of the current coupon. It leaves the coupon cursor where it is, so it does not
// set off the link that calls it.
void TF_CadDoctoECF::ListaItens() {
    TReducaoZ* reducao = ReducaoZ();
    TListaFilhos* lista = ListaCupons();
    if (lista == nullptr)
        return;
    TClientDataSet* cupons = lista->DataSetControle();
    // With no current coupon the items already shown are left alone.
    if (cupons == nullptr || !cupons->Active() || cupons->Eof())
        return;
    // Has to come before LerFilhos, which reads the items for the coupon selected in the object.
    reducao->num_coo_sel = JanelaECF::NumeroDoTexto(JanelaECF::TextoCampo(cupons, "NR_SEQ_OPER"));
    TListaFilhos* itens = reducao->ListaDoctoECFCupomItens();
    itens->LerFilhos();
    itens->DataSetControle()->First();
    MarcarItensInconsistentes();
}

// Adds a coupon numbered after the last one, with the keys of the reduction and zero totals. The
// totals are filled by BB_GravarClick, and the items are entered in the lower frame.
void TF_CadDoctoECF::CupomIncluirClick() {
    TListaFilhos* cupons = ListaCupons();
    if (cupons == nullptr)
        return;
    TClientDataSet* linhas = cupons->DataSetControle();
    qint64 numero = 0;
    if (linhas->Active() && !linhas->IsEmpty()) {
        linhas->Last();
        // Takes the last row in the order of the dataset: if it is coupon 152, the new one is 153.
        numero = JanelaECF::NumeroDoTexto(JanelaECF::TextoCampo(linhas, "NR_SEQ_OPER")) + 1;
    } else {
        const TField* inicial = CDS_Dados()->FindField(QStringLiteral("NUM_COO_INI"));
        // For the first coupon the count starts from the reduction's initial COO: 100 gives 101.
        // An absent column counts as 0 and gives 1.
        numero = (inicial != nullptr ? inicial->AsInteger() : 0) + 1;
    }
    const TClientDataSet* registro = CDS_Dados();
    // The new row is selected only once it carries its number.
    LigarListaItens(false);
    try {
        cupons->IncluirFilho();
        // Does what Definir does, but on the coupon list, not on the record.
        const auto definir = [linhas](const char* campo, const QVariant& valor) {
            if (TField* f = linhas->FindField(QString::fromLatin1(campo)))
                f->SetValue(valor);
        };
        definir("COD_FCONTRIBUINTE", JanelaECF::TextoCampo(registro, "COD_FCONTRIBUINTE"));
        definir("COD_FESTABELECIMENTO", JanelaECF::TextoCampo(registro, "COD_FESTABELECIMENTO"));
        const TField* ecf = registro->FindField(QStringLiteral("NUM_ECF"));
        definir("NUM_ECF", ecf != nullptr ? ecf->AsInteger() : 0);
        // The coupon number is kept as text, so the computed number is converted back.
        definir("NR_SEQ_OPER", QString::number(numero));
        const TField* data = registro->FindField(QStringLiteral("DTA_REDUCAOZ"));
        definir("DTA_MOVTO_ECF", data != nullptr ? data->Value() : QVariant());
        definir("NUM_ITENS", 0);
        for (const char* soma : {"VLR_ITEM", "VLR_DESCONTO", "VLR_ACRESCIMO", "VLR_PIS",
                                 "VLR_COFINS", "VLR_ICMS", "VLR_CANCELADO"})
            definir(soma, 0);
        linhas->Post();
    } catch (...) {
        // Cancels only a row that is still being inserted, so that no half-filled coupon stays in
        // the list. The link is then restored before the error goes on to the caller.
        if (linhas->State() == dsInsert)
            linhas->Cancel();
        LigarListaItens(true);
        throw;
    }
    LigarListaItens(true);
    // The link was off while the row was added, so the items are refreshed here to match the new
    // coupon.
    ListaItens();
}

// Deletes the items of the selected coupon through the item frame's own delete button, so each
// item follows the usual rules of that frame. The coupon row itself is not touched here.
void TF_CadDoctoECF::CupomExcluirClick() {
    TListaFilhos* itens = FM_ItensCupom->ListaFilhos();
    if (itens == nullptr || ListaCupons() == nullptr)
        return;
    if (TMensagemPadrao::mensagem(QStringLiteral("Confirma a exclusão do Cupom selecionado?"),
                                  QString(), tmpConfirmacao) != trmConfirmar)
        return;
    TClientDataSet* linhas = itens->DataSetControle();
    if (!linhas->Active())
        return;
    // A stored item stays, marked, where it was; an item not yet stored leaves the list.
    int restantes = linhas->RecordCount();
    // The row count taken before the walk limits the number of passes, so the loop ends even when
    // rows stay in place.
    linhas->First();
    while (!linhas->Eof() && restantes-- > 0) {
        // An item already marked "E" for deletion is passed over and not deleted a second time.
        if (JanelaECF::TextoCampo(linhas, "FLG_STATUS_MANUTENCAO") == QLatin1String("E")) {
            linhas->Next();
            continue;
        }
        // The count tells what the deletion did. If it is unchanged, the item stayed and the
        // cursor must move on; if it fell, the loop goes on with the row that is now current,
        // since another step would skip one. With A stored, B new and C stored, A stays, B leaves
        // (3 to 2 rows), and C is handled in the third pass.
        const int antes = linhas->RecordCount();
        FM_ItensCupom->TB_ExcluirClick();
        if (linhas->RecordCount() == antes)
            linhas->Next();
    }
}

// After the base has saved, brings the totals of the current coupon up to date in the list. With
// no coupon list or no current coupon there is nothing to refresh.
void TF_CadDoctoECF::BB_GravarClick() {
    TF_CadastroPadrao::BB_GravarClick();
    TReducaoZ* reducao = ReducaoZ();
    TListaFilhos* cupons = ListaCupons();
    if (cupons == nullptr || cupons->DataSetControle() == nullptr)
        return;
    TClientDataSet* linhas = cupons->DataSetControle();
    if (!linhas->Active() || linhas->IsEmpty() || linhas->Eof())
        return;
    FuncoesVisuais::Protegido([&] {
        // Fills the T members of the reduction that are copied to the row below, so it has to run
        // before the edit.
        reducao->TotalizarCupom();
        // Writing and posting the row would otherwise raise DataChange and read the items again in
        // the middle of the update.
        LigarListaItens(false);
        try {
            linhas->Edit();
            linhas->FieldByName(QStringLiteral("NUM_ITENS"))->SetAsInteger(reducao->Tnum_itens);
            const QList<std::pair<const char*, double>> totais = {
                {"VLR_ITEM", reducao->Tvlr_item},
                {"VLR_DESCONTO", reducao->Tvlr_desconto},
                {"VLR_ACRESCIMO", reducao->Tvlr_acrescimo},
                {"VLR_PIS", reducao->Tvlr_pis},
                {"VLR_COFINS", reducao->Tvlr_cofins},
                {"VLR_ICMS", reducao->Tvlr_icms},
                {"VLR_CANCELADO", reducao->Tvlr_cancelado}};
            for (const auto& [campo, valor] : totais)
                linhas->FieldByName(QString::fromLatin1(campo))->SetAsFloat(valor);
            linhas->Post();
        } catch (...) {
            // After a failure the row is given back its old values if it is still being edited;
            // then the link is restored and the error passed on.
            if (linhas->State() == dsEdit)
                linhas->Cancel();
            LigarListaItens(true);
            throw;
        }
        LigarListaItens(true);
    });
}

// Marks the coupons that the viewer's dataset names. For each of its rows the coupon list is
// searched from the top and the first match on establishment, box and coupon number is marked. It
// does nothing unless the viewer opened the window and both lists have rows.
void TF_CadDoctoECF::MarcarCuponsInconsistentes() {
    TClientDataSet* marcados = FCDS_ItensInconsistencia;
    TListaFilhos* cupons = ListaCupons();
    if (marcados == nullptr || !marcados->Active() || marcados->IsEmpty() || cupons == nullptr)
        return;
    TClientDataSet* linhas = cupons->DataSetControle();
    if (!linhas->Active() || linhas->IsEmpty())
        return;
    // With the link on, each move would read items and call MarcarItensInconsistentes, which scans
    // this same viewer dataset and would leave the loop below at its end after the first row.
    LigarListaItens(false);
    linhas->DisableControls();
    try {
        for (marcados->First(); !marcados->Eof(); marcados->Next()) {
            const QString estabelecimento = JanelaECF::TextoCampo(marcados, "CodFestabelecimento");
            const qint64 ecf =
                JanelaECF::NumeroDoTexto(JanelaECF::TextoCampo(marcados, "FlgDoctoFiscal"));
            // The coupon is compared as text, unlike the box number in FlgDoctoFiscal: box "007"
            // matches 7, but coupon "0153" does not match "153".
            const QString cupom = JanelaECF::TextoCampo(marcados, "NroCupom");
            for (linhas->First(); !linhas->Eof(); linhas->Next())
                if (MesmoTextoECF(JanelaECF::TextoCampo(linhas, "COD_FESTABELECIMENTO"),
                                  estabelecimento) &&
                    JanelaECF::NumeroDoTexto(JanelaECF::TextoCampo(linhas, "NUM_ECF")) == ecf &&
                    MesmoTextoECF(JanelaECF::TextoCampo(linhas, "NR_SEQ_OPER"), cupom)) {
                    cupons->MarcarInconsistencia();
                    break;
                }
        }
        linhas->First();
    } catch (...) {
        // The controls and the link must come back on failure too, or the grid would stay frozen
        // and the items would no longer follow the coupon.
        linhas->EnableControls();
        LigarListaItens(true);
        throw;
    }
    linhas->EnableControls();
    LigarListaItens(true);
}

// Does the same for the items of the current coupon, matching taxpayer, establishment and the
// item's own number. It runs again after each reload, because newly read rows have not been marked
// yet. The link may stay on, since it listens to the coupon list and only the item list moves
// here.
void TF_CadDoctoECF::MarcarItensInconsistentes() {
    TClientDataSet* marcados = FCDS_ItensInconsistencia;
    TReducaoZ* reducao = ReducaoZ();
    if (marcados == nullptr || reducao == nullptr || !marcados->Active() || marcados->IsEmpty())
        return;
    TListaFilhos* itens = reducao->ListaDoctoECFCupomItens();
    TClientDataSet* linhas = itens->DataSetControle();
    if (!linhas->Active() || linhas->IsEmpty())
        return;
    linhas->DisableControls();
    try {
        for (marcados->First(); !marcados->Eof(); marcados->Next()) {
            const QString contribuinte = JanelaECF::TextoCampo(marcados, "CodFcontribuinte");
            const QString estabelecimento = JanelaECF::TextoCampo(marcados, "CodFestabelecimento");
            const qint64 item =
                JanelaECF::NumeroDoTexto(JanelaECF::TextoCampo(marcados, "CodFDoctoFiscalItem"));
            for (linhas->First(); !linhas->Eof(); linhas->Next())
                if (MesmoTextoECF(JanelaECF::TextoCampo(linhas, "COD_FCONTRIBUINTE"),
                                  contribuinte) &&
                    MesmoTextoECF(JanelaECF::TextoCampo(linhas, "COD_FESTABELECIMENTO"),
                                  estabelecimento) &&
                    JanelaECF::NumeroDoTexto(JanelaECF::TextoCampo(linhas, "NUM_FMOVTO_ECF")) ==
                        item) {
                    itens->MarcarInconsistencia();
                    break;
                }
        }
        // Goes back to the first item, so the user does not find the grid at the last row
        // searched.
        linhas->First();
    } catch (...) {
        linhas->EnableControls();
        throw;
    }
    linhas->EnableControls();
}

// Null when the viewer has no window open. The pointer also turns null by itself if the window is
// deleted.
TF_CadDoctoECF* TF_CadDoctoECF::JanelaInconsistencia() {
    return JanelaAcertoECF.data();
}

// Opens the reduction named by the viewer's filter for correction. One window serves repeated
// calls: it is reused while open and otherwise created beside the caller. A filter that is not
// valid changes nothing. The caller keeps ownership of ACDS_ItensInconsistencia, which must stay
// alive while the window uses it.
void TF_CadDoctoECF::AcertaInconsistencia(QObject* Sender,
                                          TFiltroInconsistenciaFiscal& AFiltroInconsistenciaFiscal,
                                          TClientDataSet* ACDS_ItensInconsistencia) {
    if (!AFiltroInconsistenciaFiscal.FiltroValido())
        return;
    TF_CadDoctoECF* janela = JanelaAcertoECF.data();
    if (janela != nullptr) {
        janela->CDS_Dados()->EmptyDataSet();
    } else {
        janela = TF_CadastroPadrao::Criar<TF_CadDoctoECF>(nullptr, 1);
        JanelaAcertoECF = janela;
        // Beside the caller among the main window's children; a window of its own otherwise.
        QMdiSubWindow* sub = nullptr;
        // Climbs from the sender through its parents to the nearest MDI subwindow. A sender that
        // is null or not a widget ends the search at once, and the window is shown on its own.
        for (auto* w = qobject_cast<QWidget*>(Sender); w != nullptr && sub == nullptr;
             w = w->parentWidget())
            sub = qobject_cast<QMdiSubWindow*>(w);
        if (sub != nullptr && sub->mdiArea() != nullptr) {
            QMdiSubWindow* novo = JanelaMdi::Adicionar(sub->mdiArea(), janela);
            janela->show();
            novo->show();
        } else {
            janela->show();
        }
        // The caller owns the window: it goes with it.
        if (Sender != nullptr)
            connect(Sender, &QObject::destroyed, janela, [janela] { janela->close(); });
    }
    janela->show();
    janela->raise();
    // Set before BB_AlterarClick, so that the marks are available when the child lists are bound.
    janela->FCDS_ItensInconsistencia = ACDS_ItensInconsistencia;
    janela->CB_PeriodoAuto()->setChecked(false);

    TReducaoZ* reducao = janela->ReducaoZ();
    // Turns the filter into a record: the object takes the filter's values, and they are posted as
    // the only row of the emptied dataset. That row is the current record when BB_AlterarClick
    // runs.
    reducao->CarregarFiltroInconsistencia(AFiltroInconsistenciaFiscal);
    TClientDataSet* ds = janela->CDS_Dados();
    ds->EmptyDataSet();
    ds->Append();
    reducao->AtributoToDataSet(ds);
    ds->Post();
    janela->BB_AlterarClick();
    // Needs the coupon list bound to its frame, so it comes after the record has been opened for
    // editing.
    janela->MarcarCuponsInconsistentes();
    // The reduction is open: the caller's filter has done its work.
    AFiltroInconsistenciaFiscal.Clear();
}

// The base decides first whether the window may close; if it refuses, the viewer's window keeps
// its state. Once closed, the window is forgotten even if the object still exists, so the next
// call of AcertaInconsistencia creates a new one, and the borrowed dataset is no longer used.
void TF_CadDoctoECF::closeEvent(QCloseEvent* event) {
    TF_CadastroPadrao::closeEvent(event);
    if (event->isAccepted() && JanelaAcertoECF.data() == this) {
        JanelaAcertoECF.clear();
        FCDS_ItensInconsistencia = nullptr;
    }
}
