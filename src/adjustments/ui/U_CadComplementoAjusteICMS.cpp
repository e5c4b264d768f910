/*
 * Builds the form that edits one document of an ICMS adjustment and ties its record to the parent
 * entry. The constructor creates the editors and binds each to a column through DS_Dados();
 * ConfigurarFormulario then tells the base class which business class the form serves. On include,
 * AcertarChaveObjetoFilho copies the parent's key into the new row, and picking a product runs
 * ProdutoEscolhido, which copies the activity type from the lookup's rows. Both put the dataset
 * into edit state first when it is in neither insert nor edit.
 */
#include "U_CadComplementoAjusteICMS.h"

#include <QFormLayout>

#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ComplementoAjusteICMS.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_LookupComboVorstal.h"
#include "U_ModeloNF.h"
#include "U_MovAjusteICMS.h"
#include "U_Participante.h"
#include "U_Produto.h"
#include "U_SessaoAjustes.h"

// The header marks this constructor Q_INVOKABLE, so it can be reached through the meta-object; a
// caller that does so has to pass exactly these three argument types, in this order.
TF_CadComplementoAjusteICMS::TF_CadComplementoAjusteICMS(QWidget* owner,
                                                         TConexaoServidor* ConexaoServidor,
                                                         TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadComplementoAjusteICMS"));
    setWindowTitle(QStringLiteral("Cadastro de Complemento de Ajuste de ICMS"));
    auto* l = new QFormLayout(P_Dados());
    // The 4 is the minimum number of characters and is repeated in words in the row label below,
    // so the two change together. The taxpayer is read inside the handlers, at each load of the
    // list, and not fixed when the form is built.
    LC_Participante =
        NovoLookup(QStringLiteral("LC_Participante"), QStringLiteral("COD_FPARTICIPANTE"), 4);
    LC_Participante->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipante(Valor, SessaoAjustes::ContribuinteLogado());
    });
    LC_Participante->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipante(Valor, SessaoAjustes::ContribuinteLogado());
    });
    l->addRow(QStringLiteral("Participante (Informe no mínimo quatro dígitos para pesquisa)"),
              LC_Participante);
    LC_Produto = NovoLookup(QStringLiteral("LC_Produto"), QStringLiteral("COD_FPRODUTO"), 4);
    LC_Produto->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TProduto::SQLComboProduto(Valor, SessaoAjustes::ContribuinteLogado());
    });
    LC_Produto->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TProduto::SQLComboProduto(Valor, SessaoAjustes::ContribuinteLogado());
    });
    // The lookup itself is bound to COD_FPRODUTO alone, so the activity type needs this extra step
    // once the list closes.
    connect(LC_Produto, &TComboValores::CloseUp, this, [this] { ProdutoEscolhido(); });
    l->addRow(QStringLiteral("Produto (Informe no mínimo quatro dígitos para pesquisa)"),
              LC_Produto);
    // Unlike the two lookups above, this one has a minimum of 0, and its list handler ignores the
    // typed text; only the edit handler passes the value on.
    LC_Modelo = NovoLookup(QStringLiteral("LC_Modelo"), QStringLiteral("COD_FMODELO"), 0);
    LC_Modelo->SetOnCarregarListaOpcoes(
        [](QString& SQL, const QString&) { SQL = TModeloNF::SQLCombomodelo(QString()); });
    LC_Modelo->SetOnCarregarListaOpcoesEdit(
        [](QString& SQL, const QString& Valor) { SQL = TModeloNF::SQLCombomodelo(Valor); });
    l->addRow(QStringLiteral("Modelo"), LC_Modelo);
    E_NumeroDocto = NovoEdit(QStringLiteral("E_NumeroDocto"), QStringLiteral("NUM_DOCTO_FISCAL"));
    l->addRow(QStringLiteral("Nº Docto."), E_NumeroDocto);
    E_Serie = NovoEdit(QStringLiteral("E_Serie"), QStringLiteral("NUM_SERIE"));
    l->addRow(QStringLiteral("Série"), E_Serie);
    E_SubSerie = NovoEdit(QStringLiteral("E_SubSerie"), QStringLiteral("NUM_SUB_SERIE"));
    l->addRow(QStringLiteral("SubSérie"), E_SubSerie);
    DTE_DataDocto = new TDBDateTimeEditVorstal(P_Dados());
    DTE_DataDocto->setObjectName(QStringLiteral("DTE_DataDocto"));
    DTE_DataDocto->SetDataSource(DS_Dados());
    DTE_DataDocto->SetDataField(QStringLiteral("DTA_DOCTO_FISCAL"));
    l->addRow(QStringLiteral("Data do Docto."), DTE_DataDocto);
    E_Valor = NovoEdit(QStringLiteral("E_Valor"), QStringLiteral("VLR_AJUSTE"));
    l->addRow(QStringLiteral("Valor do ICMS"), E_Valor);
}

void TF_CadComplementoAjusteICMS::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TComplementoAjusteICMS::staticMetaObject;
    FTituloFormulario = QStringLiteral("Cadastro de Complemento de Ajuste de ICMS");
    FHelpContext = QStringLiteral("ComplementoAjusteICMS");
    // Cleared after the base call, so no auto-increment column is named for this class whatever
    // the base has set.
    FNomeCampoAutoInc.clear();
}

void TF_CadComplementoAjusteICMS::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai,
                                                          TClientDataSet* DataSet) {
    const auto* entrada = qobject_cast<const TMovAjusteICMS*>(ObjetoPai);
    // Only a new row takes the parent's key; in the other modes the stored key stays as it is. A
    // parent of another class gives null in the cast and changes nothing.
    if (entrada == nullptr || DataSet == nullptr || FTipoOperacao != toInclusao)
        return;
    if (DataSet->State() != dsInsert && DataSet->State() != dsEdit)
        DataSet->Edit();
    const auto definir = [DataSet](const char* campo, const QVariant& valor) {
        // A column the dataset lacks is skipped, and the remaining ones are still filled.
        if (TField* f = DataSet->FindField(QString::fromLatin1(campo)))
            f->SetValue(valor);
    };
    definir("COD_FCONTRIBUINTE", entrada->cod_fcontribuinte);
    definir("COD_FESTABELECIMENTO", entrada->cod_festabelecimento);
    definir("COD_AJUSTE_ICMS", entrada->cod_ajuste_icms);
    definir("DTA_AJUSTE", entrada->dta_ajuste.ToQDate());
}

void TF_CadComplementoAjusteICMS::ProdutoEscolhido() {
    TClientDataSet* linhas = LC_Produto->DataSetLookup();
    TClientDataSet* ds = FDataSetFilho;
    const QString produto = LC_Produto->Value();
    if (linhas == nullptr || !linhas->Active() || ds == nullptr || produto.isEmpty())
        return;
    // The field belongs to the lookup's dataset, so its value follows the cursor: it is fetched
    // once here and read in the loop on the matching row.
    const TField* tipo = linhas->FindField(QStringLiteral("COD_FTIPO_ATIV_ITEM"));
    if (tipo == nullptr)
        return;
    // Scans for the row whose CHAVE_COMBO equals the chosen value and stops at the first match.
    // With rows 120 and 123 and the value 123, the first is passed over and the type of the second
    // is copied. Without a match the record is neither changed nor put into edit state.
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
        if (linhas->FieldByName(QStringLiteral("CHAVE_COMBO"))->AsString() != produto)
            continue;
        if (ds->State() != dsInsert && ds->State() != dsEdit)
            ds->Edit();
        if (TField* f = ds->FindField(QStringLiteral("COD_FTIPO_ATIV_ITEM")))
            f->SetValue(tipo->Value());
        return;
    }
}

TLookupComboVorstal* TF_CadComplementoAjusteICMS::NovoLookup(const QString& Nome,
                                                             const QString& Campo, int Minimo) {
    auto* combo = new TLookupComboVorstal(P_Dados());
    combo->setObjectName(Nome);
    combo->SetDataSource(DS_Dados());
    combo->SetDataField(Campo);
    // Without the data module the lookup is still built and bound, only with no connector set
    // here.
    if (DM_Dados != nullptr)
        combo->SetZQConector(DM_Dados->ZQC_Dados());
    combo->SetNumMinCaracteres(Minimo);
    return combo;
}

TDBEditVorstal* TF_CadComplementoAjusteICMS::NovoEdit(const QString& Nome, const QString& Campo) {
    auto* e = new TDBEditVorstal(P_Dados());
    e->setObjectName(Nome);
    e->SetDataSource(DS_Dados());
    e->SetDataField(Campo);
    return e;
}
