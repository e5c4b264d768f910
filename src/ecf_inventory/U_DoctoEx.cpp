/*
 * Carries an other document and its three child lists through creation, loading from a dataset,
 * storing or deleting, and a lookup by access key. CriarObjetosFilhos must run before children are
 * processed, since ProcessarFilhos uses the lists without a null check. Loading fills the
 * attributes by column name and sets the kind last through its setter, which also sets how many
 * items the document may have. Ler then loads the period flags for the date just read.
 */
#include "U_DoctoEx.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoExAjICMS.h"
#include "U_DoctoExItem.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_NotasCTe.h"

const QString TDoctoEx::kSistemaProprio = QStringLiteral("LEDRAVON01");

TDoctoEx::TDoctoEx(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {
    // An empty fiscal-information code and a cleared credit type would break their keys; an
    // unknown municipality stays null rather than a code of none.
    FCamposSetNULL = QStringLiteral(
        "cod_informacao_fiscal;cod_ftipo_credito;cod_fmunicipio_orig;cod_fmunicipio_dest;");
    // Header and lists are stored together or not at all.
    FFlgControlaTransacao = true;
}

// Inside a destructor the virtual call resolves to this class's own version, so the lists go while
// the document's members still exist.
TDoctoEx::~TDoctoEx() {
    DestruirObjetosFilhos();
}

// Each list receives its child class as a meta-object, together with this document. A second call
// without DestruirObjetosFilhos in between would overwrite the pointers.
void TDoctoEx::CriarObjetosFilhos() {
    const auto lista = [this](const QMetaObject* classe) {
        return new TListaFilhos(FConexaoServidor, nullptr, classe, this, this);
    };
    FListaITEM = lista(&TDoctoExItem::staticMetaObject);
    FListaAjustesICMS = lista(&TDoctoExAjICMS::staticMetaObject);
    FListaNotasCTe = lista(&TNotasCTe::staticMetaObject);
}

// Walks over the addresses of the members so that each pointer can be reset; deleting null does
// nothing, so the call can be repeated.
void TDoctoEx::DestruirObjetosFilhos() {
    for (TListaFilhos** l : {&FListaITEM, &FListaAjustesICMS, &FListaNotasCTe}) {
        delete *l;
        *l = nullptr;
    }
}

void TDoctoEx::Setflg_docto_ex(const QString& Value) {
    Fflg_docto_ex = Value;
    // The kind is already stored at this point; only the item limits are skipped, also while the
    // lists do not exist yet.
    if (FFlgIntegracao || FflgReprocessamentoLog || FListaITEM == nullptr)
        return;
    if (Value == QLatin1String("1")) {
        FListaITEM->SetNumMinItens(1);
        // A maximum of 0 stands for no upper limit.
        FListaITEM->SetNumMaxItens(0);
    } else if (Value.size() == 1 && Value >= QLatin1String("0") && Value <= QLatin1String("6")) {
        // The length test above matters because strings compare character by character: "10" lies
        // between "0" and "6". An empty or unknown kind leaves the earlier limits in place.
        FListaITEM->SetNumMinItens(1);
        FListaITEM->SetNumMaxItens(1);
    }
}

void TDoctoEx::ProcessarFilhos() {
    TClasseNegocioEscrita::ProcessarFilhos();
    const std::initializer_list<TListaFilhos*> listas = {FListaITEM, FListaAjustesICMS,
                                                         FListaNotasCTe};
    for (TListaFilhos* l : listas) {
        if (FTipoOperacao == toExclusao)
            l->ExcluirFilhos();
        else
            l->GravarFilhos();
    }
}

void TDoctoEx::DepoisDeGravar() {
    TClasseNegocioEscrita::DepoisDeGravar();
    // Only inserted documents are counted; updates, deletions and objects flagged FIsLogIntegracao
    // add no line to the statistics.
    if (FTipoOperacao == toInclusao && !FIsLogIntegracao)
        FEstatisticasCarga.RegistrarLinha(FConexaoServidor);
}

void TDoctoEx::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioEscrita::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // A column absent from the dataset leaves its attribute as it was, so a narrower query can
    // load part of a document.
    for (const char* c : {"cod_fcontribuinte",
                          "cod_festabelecimento",
                          "cod_fdocto_ex",
                          "cod_fparticipante",
                          "flg_ind_oper",
                          "flg_emitente",
                          "cod_fmodelo",
                          "cod_fsituacao",
                          "num_serie",
                          "num_sub_serie",
                          "num_docto_ex",
                          "chv_nfe",
                          "dta_docto_ex",
                          "dta_ent_sai_aquis_serv",
                          "vlr_docto_ex",
                          "des_docto_ex",
                          "vlr_servico",
                          "vlr_servico_nt",
                          "vlr_outras_despesas",
                          "vlr_base_calc_icms",
                          "vlr_icms",
                          "vlr_pis",
                          "vlr_cofins",
                          "vlr_pis_st_ret",
                          "vlr_cofins_st_ret",
                          "vlr_iss",
                          "flg_status_reg",
                          "cod_fsistema",
                          "flg_docto_extemporaneo",
                          "dta_docto_extemporaneo",
                          "flg_tp_cte",
                          "chv_cte_ref",
                          "flg_ind_fret",
                          "cod_fmunicipio_orig",
                          "cod_fmunicipio_dest",
                          "cod_fccontabil",
                          "vlr_desconto_ex",
                          "vlr_terceiros_ex",
                          "cod_ftipo_credito",
                          "vlr_docto_ext_nt",
                          "flg_tipo_consumo",
                          "vlr_base_calc_icms_st",
                          "vlr_icms_st",
                          "flg_tipo_ligacao",
                          "flg_grupo_tensao",
                          "flg_tipo_assinante",
                          "cod_informacao_fiscal",
                          "dta_vigencia_if",
                          "chv_escrita"})
        if (const TField* f = DataSet->FindField(QLatin1String(c)))
            SetarValorAtributo(QLatin1String(c), f->Value());
    // Goes through the setter so that the item limits follow the loaded kind.
    if (const TField* f = DataSet->FindField(QStringLiteral("flg_docto_ex")))
        Setflg_docto_ex(f->AsString());
}

void TDoctoEx::Ler() {
    TClasseNegocioEscrita::Ler();
    // Must follow the base read, which brings in the document date used here.
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_docto_ex.ToQDate());
}

void TDoctoEx::CarregarFiltroInconsistencia(
    const TFiltroInconsistenciaFiscal& AFiltroInconsistenciaFiscal) {
    TClasseNegocioEscrita::CarregarFiltroInconsistencia(AFiltroInconsistenciaFiscal);
    cod_fcontribuinte = AFiltroInconsistenciaFiscal.CodFcontribuinte;
    cod_festabelecimento = AFiltroInconsistenciaFiscal.CodFestabelecimento;
    Setflg_docto_ex(AFiltroInconsistenciaFiscal.FlgDoctoFiscal);
    cod_fparticipante = AFiltroInconsistenciaFiscal.CodFParticipante;
    cod_fsistema = AFiltroInconsistenciaFiscal.CodFsistema;
    chv_escrita = AFiltroInconsistenciaFiscal.ChvEscrita;
    cod_fdocto_ex = AFiltroInconsistenciaFiscal.CodFDoctoFiscal;
    // The seven key attributes assigned above have to be in place before the row is read; reading
    // earlier would look for the key the object held before.
    Ler();
}

// The condition leaves out the document number, so the object's own stored row also counts as a
// hit. A blank key returns false without a query, and a dataset that does not open gives false as
// well.
bool TDoctoEx::NFeIDExiste(const QString& chvnfe) {
    if (chvnfe.trimmed().isEmpty())
        return false;
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select 1 from tab_fdocto_ex where cod_fcontribuinte = ") +
            TConexaoServidor::Texto(cod_fcontribuinte) +
            QStringLiteral(" and cod_festabelecimento = ") +
            TConexaoServidor::Texto(cod_festabelecimento) + QStringLiteral(" and chv_nfe = ") +
            TConexaoServidor::Texto(chvnfe.trimmed()) + FiltroLicenca(cnpj_licenca()) +
            QStringLiteral(" limit 1"),
        ds);
    return ds.Active() && !ds.IsEmpty();
}
