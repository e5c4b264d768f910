/*
 * Builds the form for manual ICMS adjustment entries and binds each editor to a column of the
 * entry's dataset. The adjustment code is the pivot: picking one copies the validity date of its
 * lookup row into the entry, and that date later tells the same row apart from others with the
 * same code. The row's FLG_REQUER_COMPLEMENTO then decides whether the documents tab is shown. The
 * include and alter clicks run the base class first and go on only if FTipoOperacao holds the
 * matching operation afterwards.
 */
#include "U_CadMovAjusteICMS.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "U_CadComplementoAjusteICMS.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ComplementoAjusteICMS.h"
#include "U_ConexaoServidor.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DBMemoVorstal.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FrameBase.h"
#include "U_FuncoesJanelasAjustes.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"
#include "U_MovAjusteICMS.h"
#include "U_PROCESSO_REF.h"
#include "U_SessaoAjustes.h"
#include "U_TipoAjusteICMS.h"

TF_CadMovAjusteICMS::TF_CadMovAjusteICMS(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadMovAjusteICMS"));
    LC_Estabelecimento =
        NovoLookup(QStringLiteral("LC_Estabelecimento"), QStringLiteral("COD_FESTABELECIMENTO"),
                   QStringLiteral("Estabelecimento"), 0);
    // The handlers answer through SQL, passed by reference. This one builds the query for the list
    // of options, the Edit one below the query by key. Both ask for the logged taxpayer when they
    // run, not when the form is built.
    LC_Estabelecimento->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(SessaoAjustes::ContribuinteLogado(), Valor);
    });
    LC_Estabelecimento->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimentoChave(SessaoAjustes::ContribuinteLogado(),
                                                             Valor);
    });
    DTE_Competencia = NovaData(QStringLiteral("DTE_Competencia"), QStringLiteral("dta_ajuste"),
                               QStringLiteral("Competência"));
    E_Valor = NovoEdit(QStringLiteral("E_Valor"), QStringLiteral("VLR_AJUSTE"),
                       QStringLiteral("Valor do ICMS"));
    // Codes for separate entries, ICMS and ICMS-ST alike; the stored key is the code row of
    // the entry's validity.
    LC_CodigoAjuste =
        NovoLookup(QStringLiteral("LC_CodigoAjuste"), QStringLiteral("cod_ajuste_icms"),
                   QStringLiteral("Código do Ajuste"), 0);
    LC_CodigoAjuste->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TTipoAjusteICMS::SQLComboTipoAjusteICMS(Valor, SessaoAjustes::ContribuinteLogado(),
                                                      true, false);
    });
    // Captures this because the query depends on the entry itself: when DTA_VIGENCIA_ICMS is
    // filled, its date goes into the key query along with the code, as the code alone may match
    // several validity rows.
    LC_CodigoAjuste->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
        // An entry stored without the validity of its code (loaded from elsewhere) shows the
        // code's rows for separate entries.
        const TField* f = CDS_Dados()->FindField(QStringLiteral("DTA_VIGENCIA_ICMS"));
        if (f == nullptr || f->IsNull())
            SQL = TTipoAjusteICMS::SQLComboTipoAjusteICMS(
                Valor, SessaoAjustes::ContribuinteLogado(), true, false);
        else
            SQL = TTipoAjusteICMS::SQLComboTipoAjusteICMSChave(
                Valor, SessaoAjustes::ContribuinteLogado(), ConexaoServidor()->TipoBD(),
                f->AsTDateTime(), true);
    });
    // CodigoAjusteEscolhido finds the chosen row through the combo's current index, so the items
    // and the lookup rows must still be in the same order when the list closes.
    connect(LC_CodigoAjuste, &TComboValores::CloseUp, this, [this] { CodigoAjusteEscolhido(); });
    M_TextoComplementar =
        JanelasAjustes::NovoMemo(P_Dados(), DS_Dados(), QStringLiteral("M_TextoComplementar"),
                                 QStringLiteral("des_complemento"));
    AdicionarEditor(M_TextoComplementar, QStringLiteral("Texto Complementar"));
    LC_ProcessoRef =
        NovoLookup(QStringLiteral("LC_ProcessoRef"), QStringLiteral("IDT_PROCESSO_REF"),
                   QStringLiteral("Processo Referenciado"), 0);
    LC_ProcessoRef->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TPROCESSO_REF::SQLComboProcessoRef(Valor, SessaoAjustes::ContribuinteLogado(),
                                                 SessaoAjustes::LicencaLogada());
    });
    LC_ProcessoRef->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TPROCESSO_REF::SQLComboProcessoRefChave(Valor, SessaoAjustes::ContribuinteLogado(),
                                                      SessaoAjustes::LicencaLogada());
    });

    TS_Complemento = new QWidget(PC_Dados());
    TS_Complemento->setObjectName(QStringLiteral("TS_Complemento"));
    auto* c = new QVBoxLayout(TS_Complemento);
    FM_Complemento = new TF_FrameBase(TS_Complemento);
    FM_Complemento->setObjectName(QStringLiteral("FM_Complemento"));
    FM_Complemento->L_TituloFilho()->setText(QStringLiteral("Complementos do Ajuste (E113)"));
    c->addWidget(FM_Complemento);
    PC_Dados()->addTab(TS_Complemento, QStringLiteral("Dados Complementares"));
    // Starts hidden until a code row asks for documents. The page has to be added first, because
    // indexOf gives -1 for a widget that is not a page.
    PC_Dados()->setTabVisible(PC_Dados()->indexOf(TS_Complemento), false);

    FColunasLista = {QStringLiteral("COD_FESTABELECIMENTO"), QStringLiteral("DTA_AJUSTE"),
                     QStringLiteral("COD_AJUSTE_ICMS"),      QStringLiteral("DTA_VIGENCIA_ICMS"),
                     QStringLiteral("DES_COMPLEMENTO"),      QStringLiteral("VLR_AJUSTE"),
                     QStringLiteral("IDT_PROCESSO_REF")};
    // The establishment lookup and the value editor fill the code and description roles of the
    // base class.
    FEditCodigo = LC_Estabelecimento;
    FEditDescricao = E_Valor;
}

void TF_CadMovAjusteICMS::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TMovAjusteICMS::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Ajustes para Apuração do ICMS"),
                     QStringLiteral("MovAjusteICMS"), QStringLiteral("dta_ajuste"));
    CB_PeriodoAuto()->setChecked(true);
}

// Gives null when the form's business object is missing or of another class, so the result must be
// tested before use.
TMovAjusteICMS* TF_CadMovAjusteICMS::Entrada() const {
    return qobject_cast<TMovAjusteICMS*>(ObjetoNegocioFormulario());
}

// Gives the column's text trimmed, and the same empty string for an absent field, a closed dataset
// or a null value; callers cannot tell these cases apart.
QString TF_CadMovAjusteICMS::Texto(const char* Campo) const {
    const TField* f = CDS_Dados()->FindField(QString::fromLatin1(Campo));
    return f != nullptr && CDS_Dados()->Active() && !f->IsNull() ? f->AsString().trimmed()
                                                                 : QString();
}

void TF_CadMovAjusteICMS::ParametrizarListaObjetosFilhos() {
    TMovAjusteICMS* entrada = Entrada();
    if (entrada == nullptr || entrada->ListaComplementoAjusteICMS() == nullptr)
        return;
    TClientDataSet* ds = CDS_Dados();
    // The stored row's values go into the object before its children are read below, so that the
    // list belongs to the row on screen. A new entry has no stored row to copy.
    if (FTipoOperacao != toInclusao && ds->Active() && !ds->IsEmpty())
        entrada->DataSetToAtributo(ds);
    TListaFilhos* lista = entrada->ListaComplementoAjusteICMS();
    // A new entry starts with an empty list; without the clearing, documents of the entry shown
    // before could stay in the frame.
    if (FTipoOperacao == toInclusao)
        lista->LimparFilho();
    else
        lista->LerFilhos();
    // The frame gets the parent, the list and the two classes before AtualizarFrame, which
    // refreshes it with them.
    FM_Complemento->SetObjetoNegocioPai(entrada);
    FM_Complemento->SetListaFilhos(lista);
    FM_Complemento->SetClasseObjetoFilho(&TComplementoAjusteICMS::staticMetaObject);
    FM_Complemento->SetClasseFormularioFilho(&TF_CadComplementoAjusteICMS::staticMetaObject);
    FM_Complemento->AtualizarFrame();
}

void TF_CadMovAjusteICMS::MostrarAbaComplemento(bool Mostrar) {
    PC_Dados()->setTabVisible(PC_Dados()->indexOf(TS_Complemento), Mostrar);
}

bool TF_CadMovAjusteICMS::AbaComplementoVisivel() const {
    return PC_Dados()->isTabVisible(PC_Dados()->indexOf(TS_Complemento));
}

// Searches the loaded lookup rows for the entry's code and validity. If a code has rows valid from
// 01/01/2020 and 01/01/2022 and the entry holds 01/01/2022, the first row is skipped and the
// second one's flag is returned. Without a validity in the entry, the first row of the code
// decides. No rows or no match gives false. The search moves the lookup's cursor.
bool TF_CadMovAjusteICMS::CodigoRequerComplemento() const {
    TClientDataSet* linhas = LC_CodigoAjuste->DataSetLookup();
    if (linhas == nullptr || !linhas->Active() || linhas->IsEmpty())
        return false;
    const QString codigo = LC_CodigoAjuste->Value();
    const TField* vigencia = CDS_Dados()->FindField(QStringLiteral("DTA_VIGENCIA_ICMS"));
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
        if (linhas->FieldByName(QStringLiteral("CHAVE_COMBO"))->AsString() != codigo)
            continue;
        // Two validity rows of one code: the row of the entry's validity.
        if (vigencia != nullptr && !vigencia->IsNull() &&
            linhas->FieldByName(QStringLiteral("DTA_VIGENCIA"))->AsDateTime().date() !=
                vigencia->AsDateTime().date())
            continue;
        return linhas->FieldByName(QStringLiteral("FLG_REQUER_COMPLEMENTO"))->AsString() ==
               QLatin1String("S");
    }
    return false;
}

// An empty process and "0" both count as none. The items are then replaced by the single item
// "Nenhum", which is added before its value is selected. An entry with a process keeps its items
// untouched.
void TF_CadMovAjusteICMS::AcertarProcessoNenhum() {
    const QString processo = Texto("IDT_PROCESSO_REF");
    if (processo.isEmpty() || processo == QLatin1String("0")) {
        LC_ProcessoRef->LimparItensValores();
        LC_ProcessoRef->AddItemValue(QStringLiteral("Nenhum"),
                                     LC_ProcessoRef->CodOpcaoNenhumDefault());
        LC_ProcessoRef->SetValue(LC_ProcessoRef->CodOpcaoNenhumDefault());
    }
}

void TF_CadMovAjusteICMS::BB_IncluirClick() {
    TF_CadTabelaCodigo::BB_IncluirClick();
    if (FTipoOperacao != toInclusao)
        return;
    // The taxpayer has no editor on this form, so a new entry gets it here from the session.
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("COD_FCONTRIBUINTE")))
        f->SetAsString(SessaoAjustes::ContribuinteLogado());
    // Hides the tab that an entry shown before may have left visible; a new entry has no code
    // chosen yet.
    MostrarAbaComplemento(false);
    AcertarProcessoNenhum();
    const QString estabelecimento = Texto("COD_FESTABELECIMENTO");
    // When the new record already carries an establishment, the lookup is given the query by key
    // for it.
    if (!estabelecimento.isEmpty())
        LC_Estabelecimento->SetarValorPadrao(TEstabelecimento::SQLComboEstabelecimentoChave(
            SessaoAjustes::ContribuinteLogado(), estabelecimento));
}

void TF_CadMovAjusteICMS::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    if (FTipoOperacao != toAlteracao)
        return;
    // Depends on the rows of the code lookup: if they are not loaded, CodigoRequerComplemento
    // gives false and the tab is hidden.
    MostrarAbaComplemento(CodigoRequerComplemento());
    AcertarProcessoNenhum();
}

void TF_CadMovAjusteICMS::CodigoAjusteEscolhido() {
    TClientDataSet* linhas = LC_CodigoAjuste->DataSetLookup();
    const QString codigo = LC_CodigoAjuste->Value();
    if (linhas == nullptr || !linhas->Active() || codigo.isEmpty() ||
        codigo == LC_CodigoAjuste->CodOpcaoNenhumDefault()) {
        MostrarAbaComplemento(false);
        return;
    }
    // The item chosen: its row of the lookup, found by its place among the items ("Nenhum"
    // first), since one code may have several validity rows.
    const int linha = LC_CodigoAjuste->currentIndex() - (LC_CodigoAjuste->IncluirNenhum() ? 1 : 0);
    // Counts rows up to the chosen one. With "Nenhum" among the items, item 3 gives linha 2 and
    // the loop stops at the third row, where i is 2; without it, item 3 is the fourth row. With no
    // current item the index is -1, no row matches and nothing changes.
    int i = 0;
    for (linhas->First(); !linhas->Eof(); linhas->Next(), ++i) {
        if (i != linha)
            continue;
        TClientDataSet* ds = CDS_Dados();
        // The dataset must be in insert or edit state before the validity is written to its field.
        if (ds->State() != dsInsert && ds->State() != dsEdit)
            ds->Edit();
        if (TField* f = ds->FindField(QStringLiteral("DTA_VIGENCIA_ICMS")))
            f->SetValue(linhas->FieldByName(QStringLiteral("DTA_VIGENCIA"))->Value());
        MostrarAbaComplemento(
            linhas->FieldByName(QStringLiteral("FLG_REQUER_COMPLEMENTO"))->AsString() ==
            QLatin1String("S"));
        return;
    }
}
