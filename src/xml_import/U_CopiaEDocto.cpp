#include "U_CopiaEDocto.h"

#include "U_ClientDataSet.h"
#include "U_DoctoEx.h"
#include "U_DoctoFiscal.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"
#include "U_ListaFilhos.h"

namespace {

// Every row of the staged list appended to the target list as a new row.
void AnexarLista(TClasseNegocio& Destino, TListaFilhos* Alvo, TListaFilhos* Origem) {
    Destino.ImportarDadosObjFilho(Alvo->DataSetControle(), Origem->DataSetControle());
}

// The other document's items are keyed by their number, which the staged service items keep
// under another name: each copied row without one takes its position.
void NumerarItens(TClientDataSet& Itens) {
    TField* numero = Itens.FindField(QStringLiteral("cod_fdocto_ex_item"));
    if (numero == nullptr)
        return;
    qint64 n = 0;
    for (Itens.First(); !Itens.Eof(); Itens.Next()) {
        ++n;
        if (!numero->IsNull() && numero->AsInteger() != 0)
            continue;
        Itens.Edit();
        numero->SetAsInteger(n);
        Itens.Post();
    }
}

// The staged row into the document's attributes. The row's columns the document lacks (the
// staged copy's own) are left out, with no alert for each.
void CopiarLinha(TClasseNegocio& Destino, TClientDataSet* Linha) {
    if (Linha == nullptr)
        return;
    for (int i = 0; i < Linha->FieldCount(); ++i) {
        const TField* f = Linha->Fields(i);
        if (Destino.AtributoExiste(f->FieldName()))
            Destino.SetarValorAtributo(f->FieldName(), f->Value());
    }
}

}  // namespace

void CopiaEDocto::ParaDoctoFiscal(TEDoctoFiscal& Origem, TDoctoFiscal& Destino,
                                  const QString& Licenca) {
    Destino.Setcnpj_licenca(Licenca);
    CopiarLinha(Destino, Origem.DataSetLido());
    Destino.Setcnpj_licenca(Licenca);
    Destino.cod_fdocto_fiscal = Destino.ProximoSequencialAdiantado();
    AnexarLista(Destino, Destino.ListaDoctoFiscalItem(), Origem.ListaEDoctoFiscalItem());
    AnexarLista(Destino, Destino.ListaDoctoImportacao(), Origem.ListaEDoctoImportacao());
    AnexarLista(Destino, Destino.ListaProcessoReferenciado(), Origem.ListaEProcessoReferenciado());
    AnexarLista(Destino, Destino.ListaInformacaoComplementar(),
                Origem.ListaEInformacaoComplementar());
    AnexarLista(Destino, Destino.ListaAjustesICMS(), Origem.ListaEAjustesICMS());
}

void CopiaEDocto::ParaDoctoEx(TEDoctoFiscal& Origem, TDoctoEx& Destino, const QString& Licenca) {
    Destino.Setcnpj_licenca(Licenca);
    CopiarLinha(Destino, Origem.DataSetLido());
    Destino.Setcnpj_licenca(Licenca);
    Destino.cod_fdocto_ex = Destino.PegarProximoSequencial();
    Destino.dta_docto_ex = Origem.dta_docto_fiscal;
    Destino.dta_ent_sai_aquis_serv = Origem.dta_ent_sai_exec_serv;
    Destino.Setflg_docto_ex(Origem.flg_docto_fiscal());
    Destino.flg_tp_cte = Origem.flg_tp_cte;
    Destino.flg_ind_fret = Origem.flg_ind_fret;
    Destino.cod_fmunicipio_orig = Origem.cod_fmunicipio_orig;
    Destino.cod_fmunicipio_dest = Origem.cod_fmunicipio_dest;
    Destino.flg_ind_oper = QStringLiteral("0");
    Destino.chv_nfe = Origem.chv_nfe;
    Destino.vlr_docto_ex = Origem.vlr_docto_fiscal;
    // A freight document's service is the whole of its value (the CT-e's vTPrest, staged as
    // the goods and services value).
    if (Destino.flg_docto_ex() == QLatin1String("6"))
        Destino.vlr_servico = Origem.vlr_merc_serv;
    Destino.num_docto_ex = Origem.num_docto_fiscal;
    for (const char* nome : {"vlr_base_calc_icms", "vlr_icms", "vlr_base_calc_icms_st", "vlr_pis",
                             "vlr_cofins", "vlr_pis_st_ret", "vlr_cofins_st_ret"})
        Destino.setProperty(nome, Origem.property(nome));
    AnexarLista(Destino, Destino.ListaITEM(), Origem.ListaEDoctoFiscalItemServico());
    NumerarItens(*Destino.ListaITEM()->DataSetControle());
    AnexarLista(Destino, Destino.ListaAjustesICMS(), Origem.ListaEAjustesICMS());
    AnexarLista(Destino, Destino.ListaNotasCTe(), Origem.ListaCteNFe());
}
